/*
 * Builds the Cocoa-domain error for a file that can't be opened, keeping the full path but naming
 * only its last component in the message.
 */
#include "platform/foundation/file_error.h"

#include <filesystem>

#include "platform/value.h"

using namespace mac;

std::shared_ptr<NSError> model::fileError(long code, const std::string& path,
                                          const std::string& reason) {
  // "/a/b.plist" gives "b.plist"; a path ending in a slash gives an empty name.
  const std::string name = std::filesystem::path(path).filename().string();
  return std::make_shared<NSError>(
      "NSCocoaErrorDomain", code,
      Value::Dictionary{
          {"NSFilePath", Value(path)},
          {"NSLocalizedDescription",
           Value("The file \u201c" + name + "\u201d couldn\u2019t be opened because " + reason +
                 ".")},
      });
}
