/*
 * Builds a file URL from a path, percent-encoding byte by byte, so a space becomes %20 and a UTF-8
 * "é" becomes %C3%A9.
 */
#include "platform/url.h"

#include <cctype>
#include <cstdio>

namespace mac {

std::string NSURL::absoluteString() const {
  std::string text = "file://";
  for (unsigned char c : path_) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      text += static_cast<char>(c);
    } else {
      // Room for "%", two digits and the terminator.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      text += escaped;
    }
  }
  if (directory_ && !path_.ends_with('/')) text += '/';
  return text;
}

}  // namespace mac
