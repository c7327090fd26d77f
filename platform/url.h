#pragma once

#include <string>

// A file URL ("file:///path"), made from a path and giving its path back.
class NSURL {
 public:
  static NSURL fileURLWithPath(const std::string& path) { return NSURL(path); }
  const std::string& path() const { return path_; }
  std::string absoluteString() const;
  bool operator==(const NSURL&) const = default;

 private:
  explicit NSURL(std::string path) : path_(std::move(path)) {}
  std::string path_;
};
