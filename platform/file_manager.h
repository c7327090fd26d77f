#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/ns_object.h"
#include "platform/url.h"
#include "platform/value.h"

namespace mac {

// The file calls the app makes for files of its own.
class NSFileManager : public NSObject {
 public:
  static std::shared_ptr<NSFileManager> defaultManager();

  // The app's own folder for the files it keeps (on a Mac, its folder in the user's
  // Application Support; beside the user defaults on the other hosts).
  NSURL applicationSupportDirectory() const;
  bool fileExistsAtPath(const std::string& path) const;
  // Nothing on success, else the error (a missing item is an error too).
  std::shared_ptr<NSError> removeItemAtURL(const NSURL& url) const;
  // Fails when `destination` exists: nothing is ever replaced.
  std::shared_ptr<NSError> moveItemAtURL(const NSURL& source, const NSURL& destination) const;
};

// NSDictionary's property-list file calls. The write is atomic and lasts: a crash or a power
// loss leaves the old file or the new one, never half of one. Nothing on success, else the
// error.
std::shared_ptr<NSError> NSDictionaryWriteToURL(const Value::Dictionary& dictionary,
                                                const NSURL& url);
// The dictionary the file holds; nothing with `error` set when the file is missing
// (NSFileReadNoSuchFileError) or is no property list of a dictionary.
std::optional<Value::Dictionary> NSDictionaryWithContentsOfURL(const NSURL& url,
                                                               std::shared_ptr<NSError>& error);

inline constexpr long NSFileReadNoSuchFileError = 260;
inline constexpr long NSFileReadCorruptFileError = 259;

}  // namespace mac
