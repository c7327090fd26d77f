/*
 * Does the file operations behind NSFileManager, and reads and writes dictionaries as property
 * lists. Removing, moving and writing return nullptr for success or an NSError; the first two
 * carry the errno text, while the dictionary functions build theirs with fileError. A write checks
 * for NUL characters, tells the observer, replaces the file, then tells the observer again. The
 * observer is a single slot shared by the whole process.
 */
#include "platform/file_manager.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/foundation/durable_file.h"
#include "platform/foundation/file_error.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/property_list.h"

using namespace mac;

namespace model {
namespace {

// Built on first use, so a call made during another file's static initialization still finds a
// constructed observer.
DictionaryWriteObserver& writeObserver() {
  static DictionaryWriteObserver observer;
  return observer;
}

void tellWriteObserver(const std::string& path, bool written) {
  // Calling an empty std::function throws, so the slot is tested first.
  if (writeObserver()) writeObserver()(path, written);
}

std::shared_ptr<NSError> posixError(const std::string& path, int error) {
  return std::make_shared<NSError>(
      "NSPOSIXErrorDomain", error,
      Value::Dictionary{{"NSFilePath", Value(path)},
                        {"NSLocalizedDescription", Value(std::string(std::strerror(error)))}});
}

}  // namespace

void setDictionaryWriteObserver(DictionaryWriteObserver observer) {
  writeObserver() = std::move(observer);
}

}  // namespace model

std::shared_ptr<NSFileManager> NSFileManager::defaultManager() {
  static const auto manager = std::make_shared<NSFileManager>();
  return manager;
}

bool NSFileManager::fileExistsAtPath(const std::string& path) const {
  // With an error_code the lookup doesn't throw; one that fails, for instance for lack of
  // permission, reads as false.
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

std::shared_ptr<NSError> NSFileManager::removeItemAtURL(const NSURL& url) const {
  if (std::remove(url.path().c_str()) != 0) return ::model::posixError(url.path(), errno);
  return nullptr;
}

std::shared_ptr<NSError> NSFileManager::moveItemAtURL(const NSURL& source,
                                                      const NSURL& destination) const {
  // RENAME_NOREPLACE makes the kernel itself refuse with EEXIST when the destination exists, so
  // nothing can slip in between a check and the move.
  if (::renameat2(AT_FDCWD, source.path().c_str(), AT_FDCWD, destination.path().c_str(),
                  RENAME_NOREPLACE) != 0) {
    return ::model::posixError(source.path(), errno);
  }
  return nullptr;
}

std::shared_ptr<NSError> mac::NSDictionaryWriteToURL(const Value::Dictionary& dictionary,
                                                     const NSURL& url) {
  // Checked before the observer is told, so a refused dictionary causes no notification and leaves
  // the file alone.
  if (::model::holdsTextWithNul(Value(dictionary))) {
    return ::model::fileError(::model::kFileWriteUnknown, url.path(), "it holds a NUL character");
  }
  ::model::tellWriteObserver(url.path(), false);
  const auto fault =
      ::model::replaceFileDurably(url.path(), ::model::propertyListXmlFromDictionary(dictionary));
  // After a failed replacement the observer has heard false with no true to follow.
  if (fault) return ::model::fileError(::model::kFileWriteUnknown, url.path(), *fault);
  ::model::tellWriteObserver(url.path(), true);
  return nullptr;
}

// Sets `error` only on failure; a successful read leaves whatever the caller had in it.
std::optional<Value::Dictionary> mac::NSDictionaryWithContentsOfURL(
    const NSURL& url, std::shared_ptr<NSError>& error) {
  const ::model::FileContents contents = ::model::readWholeFile(url.path());
  switch (contents.outcome) {
    case ::model::FileContents::Outcome::missing:
      error = ::model::fileError(NSFileReadNoSuchFileError, url.path(), "there is no such file");
      return std::nullopt;
    case ::model::FileContents::Outcome::unreadable:
      error = ::model::fileError(NSFileReadCorruptFileError, url.path(), contents.fault);
      return std::nullopt;
    case ::model::FileContents::Outcome::read:
      break;
  }
  auto dictionary = ::model::dictionaryFromPropertyList(contents.bytes);
  if (!dictionary) {
    error = ::model::fileError(NSFileReadCorruptFileError, url.path(),
                               "it isn\u2019t in the correct format");
  }
  return dictionary;
}
