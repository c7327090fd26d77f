/*
 * Nothing is kept in memory: each operation reads the whole property list from disk, and a change
 * edits that copy and writes all of it back. Both recording and forgetting skip the write when the
 * record would stay the same.
 */
#include "presentation/presentation_record.h"

#include "platform/diagnostics.h"
#include "platform/file_manager.h"

using namespace mac;

namespace presentation_record {
namespace {

void write(const Value::Dictionary& record) {
  const auto files = NSFileManager::defaultManager();
  // An empty record is stored as no file at all. The check first keeps a file that is already
  // missing from being reported as an error.
  if (record.empty()) {
    if (files->fileExistsAtPath(fileURL().path())) {
      if (auto error = files->removeItemAtURL(fileURL())) writeLine(error->description());
    }
    return;
  }
  if (auto error = NSDictionaryWriteToURL(record, fileURL())) writeLine(error->description());
}

}  // namespace

NSURL fileURL() {
  const NSURL folder = NSFileManager::defaultManager()->applicationSupportDirectory();
  return NSURL::fileURLWithPath(folder.path() + "/PresentationRecord.plist");
}

Value::Dictionary parts() {
  std::shared_ptr<NSError> error;
  return NSDictionaryWithContentsOfURL(fileURL(), error).value_or(Value::Dictionary{});
}

std::optional<Value::Dictionary> part(const std::string& effect) {
  const Value::Dictionary record = parts();
  auto found = record.find(effect);
  // An entry that is not a dictionary counts as absent.
  if (found == record.end() || !found->second.asDictionary()) return std::nullopt;
  return *found->second.asDictionary();
}

void recordPart(const std::string& effect, Value::Dictionary part) {
  recordParts({{effect, Value(std::move(part))}});
}

void recordParts(const Value::Dictionary& changed) {
  Value::Dictionary record = parts();
  const Value::Dictionary before = record;
  for (const auto& [effect, part] : changed) record.insert_or_assign(effect, part);
  if (record != before) write(record);
}

void forgetPart(const std::string& effect) {
  Value::Dictionary record = parts();
  // erase returns 0 for a part that is not there, so forgetting it twice costs a read and no
  // write.
  if (record.erase(effect)) write(record);
}

}  // namespace presentation_record
