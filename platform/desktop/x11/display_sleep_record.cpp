/*
 * Keeps a JSON record of the X server's screen saver settings for as long as the app overrides
 * them. screenSaverHold supplies a pair of actions: the first reads the settings, records them and
 * then changes the server, the second restores them and deletes the record. A record still there
 * at launch means a hold was not finished, and finishLeftScreenSaverHold puts its settings back if
 * it was made on the same display.
 */
#include "platform/desktop/x11/display_sleep_record.h"

#include <X11/Xlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/desktop/app_paths.h"
#include "platform/desktop/termination.h"
#include "platform/foundation/durable_file.h"

namespace desktop {
namespace {

// Beside the defaults file; nothing when no app runs (a host of its own, as tests open).
std::optional<std::string> recordPath() {
  if (appPaths().defaults.empty()) return std::nullopt;
  const auto folder = std::filesystem::path(appPaths().defaults).parent_path();
  // A bare file name has an empty parent path, which would leave no folder to name, so the current
  // one is used.
  return ((folder.empty() ? std::filesystem::path(".") : folder) / "ScreenSaverHold.json").string();
}

std::string displayName(x11::Connection& connection) {
  return DisplayString(connection.display);
}

}  // namespace

void recordScreenSaverHold(x11::Connection& connection, const x11::ScreenSaverHold& hold) {
  const auto path = recordPath();
  if (!path) return;
  const nlohmann::json record = {{"display", displayName(connection)},
                                 {"timeout", hold.timeout},
                                 {"interval", hold.interval},
                                 {"preferBlanking", hold.preferBlanking},
                                 {"allowExposures", hold.allowExposures},
                                 {"dpmsWasEnabled", hold.dpmsWasEnabled}};
  // A failed write is only logged; the caller goes on to hold off the screen saver without a
  // record.
  if (auto fault = model::replaceFileDurably(*path, record.dump() + "\n")) {
    std::cerr << "stagecurtain: cannot record the screen saver settings in " << *path << ": "
              << *fault << "\n";
  }
}

void forgetScreenSaverHold() {
  const auto path = recordPath();
  if (!path) return;
  std::error_code ignored;
  // The error_code overload does not throw, and a record that is already gone is no error.
  std::filesystem::remove(*path, ignored);
}

void finishLeftScreenSaverHold(x11::Connection& connection) {
  const auto path = recordPath();
  if (!path) return;
  const model::FileContents contents = model::readWholeFile(*path);
  // Only a missing file ends quietly; other read failures go on to the parse, and the handler
  // below then reports their fault.
  if (contents.outcome == model::FileContents::Outcome::missing) return;
  x11::ScreenSaverHold hold;
  try {
    // A missing key or wrong type throws, so the hold reaches the server only when every field was
    // read.
    const nlohmann::json record = nlohmann::json::parse(contents.bytes);
    // Another display's server keeps its settings until a launch there.
    if (record.at("display").get<std::string>() != displayName(connection)) return;
    hold.timeout = record.at("timeout").get<int>();
    hold.interval = record.at("interval").get<int>();
    hold.preferBlanking = record.at("preferBlanking").get<int>();
    hold.allowExposures = record.at("allowExposures").get<int>();
    hold.dpmsWasEnabled = record.at("dpmsWasEnabled").get<bool>();
  } catch (const nlohmann::json::exception& error) {
    std::cerr << "stagecurtain: the screen saver settings in " << *path
              << " cannot be read and are left as they are: "
              << (contents.outcome == model::FileContents::Outcome::read ? error.what()
                                                                         : contents.fault)
              << "\n";
    // Removed so that the next launch does not stumble over the same record.
    forgetScreenSaverHold();
    return;
  }
  // Restoring comes before forgetting: if the process dies in between, the next launch finds the
  // record and tries again.
  x11::putBackLeftHold(connection, hold);
  forgetScreenSaverHold();
}

DisplaySleepHold screenSaverHold(x11::Connection& connection) {
  // Shared by both actions, so the release sees the values read at the start. The connection is
  // captured by reference and has to outlive them.
  auto held = std::make_shared<x11::ScreenSaverHold>();
  return {"X screen saver",
          [&connection, held] {
            *held = x11::currentScreenSaver(connection);
            // On disk before the server changes, so a crash right after the change still leaves
            // the old values to restore.
            recordScreenSaverHold(connection, *held);
            x11::holdOffScreenSaver(connection, *held);
          },
          // With the X server gone, the settings may still be on it: the record stays for the
          // next launch.
          [&connection, held] {
            x11::releaseScreenSaver(connection, *held);
            if (!displayLost()) forgetScreenSaverHold();
          }};
}

}  // namespace desktop
