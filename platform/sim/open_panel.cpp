/*
 * Runs the app's file panel as a blocking call that the world answers from outside. runOpenPanel
 * puts a session on its own stack, lists it in the process's state and serves main-thread work
 * until the session is answered. Choosing or cancelling finds the newest session and sets its
 * fields through world.act, which lets the blocked call return.
 */
#include <vector>

#include "platform/model/open_panel_choice.h"
#include "platform/model/seam_host.h"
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
  OpenPanelListing listing;
  // Ends the wait. With `chosen` still empty it means the user cancelled.
  bool answered = false;
  std::optional<NSURL> chosen;
};

struct OpenPanelState {
  // The pointers lead into the stack frames of runOpenPanel calls still in progress. If panel B
  // opens while A runs, the list is {A, B} and B is on screen; once B is answered, A is again.
  std::vector<OpenPanelSession*> running;  // oldest first
};

OpenPanelSession* sessionOnScreen(World& world) {
  if (!world.appRunning()) return nullptr;
  // Looks without creating, so asking about a panel leaves no state behind in the process.
  auto* state = world.process().existingState<OpenPanelState>();
  return state && !state->running.empty() ? state->running.back() : nullptr;
}

}  // namespace

const NSOpenPanel* openPanelOnScreen(World& world) {
  OpenPanelSession* session = sessionOnScreen(world);
  return session ? session->panel : nullptr;
}

std::optional<OpenPanelListing> openPanelListing(World& world) {
  OpenPanelSession* session = sessionOnScreen(world);
  return session ? std::optional(session->listing) : std::nullopt;
}

std::optional<std::string> chooseInOpenPanel(World& world, const std::string& path) {
  OpenPanelSession* session = sessionOnScreen(world);
  if (!session) return "no file panel is on screen";
  model::OpenPanelChoice choice = model::openPanelChoice(*session->panel, path);
  // A refused choice leaves the session untouched, so the panel stays open for another try.
  if (!choice.url) return choice.refusal;
  world.act([&] {
    // Both fields are set in one work item, so the waiting call, which tests `answered` after an
    // item, finds the URL in place.
    session->chosen = std::move(choice.url);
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

std::optional<NSURL> model::SeamHost::runOpenPanel(NSOpenPanel& panel) {
  auto& world = sim::World::current();
  const std::filesystem::path folder = model::openPanelStartingFolder();
  // The folder is read once here; later listings show this copy even if the disk changes.
  sim::OpenPanelSession session{
      &panel, {folder, model::openPanelEntries(panel, folder)}, false, std::nullopt};
  world.process().state<sim::OpenPanelState>().running.push_back(&session);
  // The clock stays in modal-panel mode for the life of this scope object, that is, until the
  // function returns.
  sim::VirtualClock::ModeScope modal(world.clock(), sim::VirtualClock::Mode::modalPanel);
  world.mainThread().serveUntil([&session] { return session.answered; });
  std::erase(world.process().state<sim::OpenPanelState>().running, &session);
  return session.chosen;
}
