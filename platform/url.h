#pragma once

#include <string>

namespace mac {

// A file URL ("file:///path"), made from a path and giving its path back. A directory URL
// prints with a trailing slash and differs from the plain URL of the same path.
class NSURL {
 public:
  static NSURL fileURLWithPath(const std::string& path) { return NSURL(path, false); }
  static NSURL fileURLWithPath(const std::string& path, bool isDirectory) {
    return NSURL(path, isDirectory);
  }
  const std::string& path() const { return path_; }
  std::string absoluteString() const;
  bool operator==(const NSURL&) const = default;

 private:
  NSURL(std::string path, bool directory) : path_(std::move(path)), directory_(directory) {}
  std::string path_;
  bool directory_;
};

}  // namespace mac
