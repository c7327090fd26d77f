#include "presentation/unfinished_presentation.h"

#include <algorithm>
#include <iterator>

#include "platform/diagnostics.h"
#include "platform/file_manager.h"
#include "presentation/app_hiding.h"
#include "presentation/do_not_disturb.h"
#include "presentation/keep_display_awake.h"
#include "presentation/presentation_record.h"
#include "presentation/speaker_mute.h"
#include "presentation/wallpaper_swap.h"

using namespace mac;

namespace {

using Finisher = void (*)(const Value::Dictionary& part, PutBackReport& report);

// Each effect's part of the record and what puts it back, in the order the off sequence
// undoes the effects.
struct RecordedEffect {
  const char* part;
  Finisher finish;
};
const RecordedEffect kRecordedEffects[] = {
    {presentation_record::kDisplayAwake, finishRecordedDisplayAwake},
    {presentation_record::kWallpaper, finishRecordedWallpapers},
    {presentation_record::kDoNotDisturb, finishRecordedDoNotDisturb},
    {presentation_record::kHiddenApps, finishRecordedHiddenApps},
    {presentation_record::kSpeaker, finishRecordedSpeaker},
};

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (index > 0) text += index + 1 == items.size() ? " and " : ", ";
    text += items[index];
  }
  return text;
}

// Quotes a text for an AppleScript string.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A record that cannot be read is kept under another name, for whoever wants to look at it.
void keepUnreadableRecordAside(const NSError& error) {
  const NSURL record = presentation_record::fileURL();
  const auto files = NSFileManager::defaultManager();
  for (int attempt = 1; attempt < 100; ++attempt) {
    const std::string suffix = attempt == 1 ? "" : "-" + std::to_string(attempt);
    const NSURL aside = NSURL::fileURLWithPath(record.path() + ".unreadable" + suffix);
    if (files->fileExistsAtPath(aside.path())) continue;
    if (auto failed = files->moveItemAtURL(record, aside)) {
      writeLine("The record of what presentation mode changed could not be read (" +
                error.description() + ") nor moved aside: " + failed->description());
      return;
    }
    writeLine("The record of what presentation mode changed could not be read; it was moved to " +
              aside.path() + ".");
    return;
  }
}

}  // namespace

// What was put back comes first: a banner may show only the start of the line.
std::string putBackLine(const PutBackReport& report) {
  const std::string why = "presentation mode was on when Stagecurtain last ended";
  if (report.putBack.empty() && report.couldNot.empty()) {
    return "Nothing was left to put back (" + why + ").";
  }
  std::string line;
  if (!report.putBack.empty()) line = "Put back " + joined(report.putBack);
  if (!report.couldNot.empty()) {
    line +=
        (line.empty() ? "Could not put back " : "; could not put back ") + joined(report.couldNot);
  }
  return line + " (" + why + ").";
}

void finishUnfinishedPresentation() {
  std::shared_ptr<NSError> error;
  auto record = NSDictionaryWithContentsOfURL(presentation_record::fileURL(), error);
  if (!record) {
    if (error && error->code() != NSFileReadNoSuchFileError) keepUnreadableRecordAside(*error);
    return;
  }
  PutBackReport report;
  for (const RecordedEffect& effect : kRecordedEffects) {
    auto part = record->find(effect.part);
    if (part == record->end()) continue;
    const Value::Dictionary* recorded = part->second.asDictionary();
    effect.finish(recorded ? *recorded : Value::Dictionary{}, report);
  }
  // Parts of no effect this app knows stay out of the way of the next presentation.
  for (const auto& entry : presentation_record::parts()) {
    const std::string& name = entry.first;
    const bool known =
        std::any_of(std::begin(kRecordedEffects), std::end(kRecordedEffects),
                    [&name](const RecordedEffect& effect) { return name == effect.part; });
    if (!known) presentation_record::forgetPart(name);
  }
  const std::string line = putBackLine(report);
  writeLine(line);
  runAppleScript("display notification " + quoted(line));
}
