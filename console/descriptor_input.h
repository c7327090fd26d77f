#pragma once

#include <memory>
#include <string>

#include "console/line_input.h"

// Lines read from a file descriptor: a script file, or standard input when it is no terminal.
class DescriptorInput : public LineInput {
 public:
  // Reads `fd` without taking it over.
  explicit DescriptorInput(int fd) : fd_(fd) {}
  ~DescriptorInput() override;
  DescriptorInput(const DescriptorInput&) = delete;
  DescriptorInput& operator=(const DescriptorInput&) = delete;

  // The script at `path`; nothing, with `fault` naming the file and the reason, when it
  // cannot be opened.
  static std::unique_ptr<DescriptorInput> openFile(const std::string& path, std::string& fault);

  Next next(std::string& line, std::optional<std::chrono::milliseconds> timeout) override;

 private:
  int fd_;
  bool owned_ = false;
  bool ended_ = false;
  std::string buffer_;
};
