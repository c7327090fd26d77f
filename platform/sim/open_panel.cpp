#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/open_panel.h"
#include "platform/sim/main_thread.h"
#include "platform/sim/open_panels.h"
#include "platform/sim/process.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
namespace {

// One run of a panel, until the user answers.
struct OpenPanelSession {
  const NSOpenPanel* panel;
  bool answered = false;
  std::optional<NSURL> chosen;
};

struct OpenPanelState {
  std::vector<OpenPanelSession*> running;  // oldest first
};

OpenPanelSession* sessionOnScreen(World& world) {
  if (!world.appRunning()) return nullptr;
  auto* state = world.process().existingState<OpenPanelState>();
  return state && !state->running.empty() ? state->running.back() : nullptr;
}

// As on a Mac, extensions compare without regard to case.
bool sameExtension(std::string_view first, std::string_view second) {
  return std::ranges::equal(first, second, [](unsigned char a, unsigned char b) {
    return std::tolower(a) == std::tolower(b);
  });
}

bool allowsFile(const NSOpenPanel& panel, const std::filesystem::path& file) {
  const auto& allowed = panel.allowedFileTypes();
  if (allowed.empty()) return true;
  const std::string extension = file.extension().string();
  if (extension.size() < 2) return false;
  return std::ranges::any_of(allowed, [&extension](const std::string& type) {
    return sameExtension(type, std::string_view(extension).substr(1));
  });
}

// The absolute path without "." and ".." parts or a trailing slash, as the panel gives it.
std::filesystem::path plainPath(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path plain = std::filesystem::absolute(path, ignored).lexically_normal();
  if (!plain.has_filename() && plain != plain.root_path()) plain = plain.parent_path();
  return plain;
}

}  // namespace

const NSOpenPanel* openPanelOnScreen(World& world) {
  OpenPanelSession* session = sessionOnScreen(world);
  return session ? session->panel : nullptr;
}

std::optional<std::string> chooseInOpenPanel(World& world, const std::string& path) {
  OpenPanelSession* session = sessionOnScreen(world);
  if (!session) return "no file panel is on screen";
  const std::filesystem::path chosen = plainPath(path);
  std::error_code error;
  const auto status = std::filesystem::status(chosen, error);
  if (!std::filesystem::exists(status)) return "nothing is at " + path;
  const bool directory = std::filesystem::is_directory(status);
  if (directory && !session->panel->canChooseDirectories()) {
    return path + " is a folder; the panel chooses files only";
  }
  if (!directory && !session->panel->canChooseFiles()) {
    return path + " is a file; the panel chooses folders only";
  }
  if (!directory && !allowsFile(*session->panel, chosen)) {
    return path + " is not of a file type the panel allows";
  }
  world.act([&] {
    session->chosen = NSURL::fileURLWithPath(chosen.string(), directory);
    session->answered = true;
  });
  return std::nullopt;
}

bool cancelOpenPanel(World& world) {
  OpenPanelSession* session = sessionOnScreen(world);
  if (!session) return false;
  world.act([session] { session->answered = true; });
  return true;
}

nlohmann::json openPanelState(World& world) {
  const NSOpenPanel* panel = openPanelOnScreen(world);
  if (!panel) return nullptr;
  return {{"message", panel->message()}, {"prompt", panel->prompt()}};
}

}  // namespace sim

NSModalResponse NSOpenPanel::runModal() {
  auto& world = sim::World::current();
  sim::OpenPanelSession session{this, false, std::nullopt};
  world.process().state<sim::OpenPanelState>().running.push_back(&session);
  sim::VirtualClock::ModeScope modal(world.clock(), sim::VirtualClock::Mode::modalPanel);
  world.mainThread().serveUntil([&session] { return session.answered; });
  std::erase(world.process().state<sim::OpenPanelState>().running, &session);
  URL_ = session.chosen;
  return URL_ ? NSModalResponseOK : NSModalResponseCancel;
}
