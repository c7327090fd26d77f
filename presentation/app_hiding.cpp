#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <algorithm>
#include <string_view>

#include "platform/run_loop.h"
#include "platform/workspace.h"
#include "presentation/app_hiding.h"
#include "presentation/presentation_record.h"
#include "presentation/unfinished_presentation.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

using Applications = std::vector<std::shared_ptr<NSRunningApplication>>;

constexpr std::string_view kFinder = "finder";

// Finder keeps the desktop; it is told apart by name only, whatever its letter case. The root
// locale keeps "FINDER" matching on a Turkish Mac too.
bool isFinder(const NSRunningApplication& application) {
  auto name = application.localizedName();
  if (!name) return false;
  // A name in plain ASCII lowers the same letter by letter, without the converting.
  if (std::all_of(name->begin(), name->end(), [](char c) { return (c & 0x80) == 0; })) {
    return std::equal(
        name->begin(), name->end(), kFinder.begin(), kFinder.end(),
        [](char c, char lower) { return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == lower; });
  }
  icu::UnicodeString lowered = icu::UnicodeString::fromUTF8(*name);
  lowered.toLower(icu::Locale::getRoot());
  return lowered == icu::UnicodeString::fromUTF8(icu::StringPiece(kFinder.data(), kFinder.size()));
}

Applications regularApplications() {
  Applications regular;
  for (auto& application : NSWorkspace::sharedWorkspace()->runningApplications()) {
    if (application->activationPolicy() == NSApplicationActivationPolicy::Regular) {
      regular.push_back(application);
    }
  }
  return regular;
}

void hideAllButFinder(const Applications& applications) {
  for (const auto& application : applications) {
    if (!isFinder(*application)) application->hide();
  }
}

// The apps about to be hidden that show now, by name, for a crash to find.
std::optional<Value::Dictionary> hiddenAppsPart(const Applications& applications) {
  Value::Array names;
  for (const auto& application : applications) {
    auto name = application->localizedName();
    if (name && !application->isHidden() && !isFinder(*application)) names.push_back(Value(*name));
  }
  if (names.empty()) return std::nullopt;
  return Value::Dictionary{{"names", Value(std::move(names))}};
}

}  // namespace

void ViewController::hideAllApps() {
  Applications applications = regularApplications();
  if (auto part = hiddenAppsPart(applications)) {
    presentation_record::recordPart(presentation_record::kHiddenApps, *part);
  }
  hideAllButFinder(applications);
  // Once the current step is over, hide the same apps again, in case one came back meanwhile.
  dispatch_sync(dispatch_get_global_queue(QOS_CLASS_DEFAULT, 0), [applications] {
    dispatch_async(dispatch_get_main_queue(), [applications] { hideAllButFinder(applications); });
  });
}

void ViewController::showAllHiddenApps() {
  const Applications applications = regularApplications();
  bool everyRequestSent = true;
  for (const auto& application : applications) {
    if (application->isHidden() && !application->unhide()) everyRequestSent = false;
  }
  // No app at all, or one that could not be asked, is what a lost display looks like: the
  // next launch tries again.
  if (!applications.empty() && everyRequestSent) {
    presentation_record::forgetPart(presentation_record::kHiddenApps);
  }
}

std::optional<Value::Dictionary> hiddenAppsPartAboutToChange() {
  return hiddenAppsPart(regularApplications());
}

void finishRecordedHiddenApps(const Value::Dictionary& part, PutBackReport& report) {
  auto names = part.find("names");
  const Value::Array* recorded = names == part.end() ? nullptr : names->second.asArray();
  int shown = 0;
  for (const auto& application : regularApplications()) {
    auto name = application->localizedName();
    if (!recorded || !name || !application->isHidden()) continue;
    if (std::find(recorded->begin(), recorded->end(), Value(*name)) == recorded->end()) continue;
    if (application->unhide()) ++shown;
  }
  presentation_record::forgetPart(presentation_record::kHiddenApps);
  if (shown == 1) report.putBack.push_back("1 hidden app");
  if (shown > 1) report.putBack.push_back(std::to_string(shown) + " hidden apps");
}
