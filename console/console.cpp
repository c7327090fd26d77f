#include "console/console.h"

#include "console/command_error.h"
#include "console/console_commands.h"
#include "console/console_state.h"
#include "console/state_describer.h"
#include "console/words.h"
#include "platform/sim/control_center.h"
#include "platform/sim/defaults_store.h"
#include "platform/sim/world.h"

Console::Console(sim::World& world, std::ostream& out)
    : world_(world), out_(out), shownState_(consoleState(world)) {
  registerConsoleCommands(commands_);
}

void Console::start() {
  world_.launchApp();
  forgetWhatWasShown();
  tell(changesSinceShown());
  reportUnsavedDefaults();
}

bool Console::execute(std::string_view line) {
  if (isBlankOrComment(line)) return true;
  CommandContext context{world_, out_, commands_};
  try {
    const CommandTable::Match match = commands_.find(splitWords(line));
    match.command->run(context, match.arguments);
  } catch (const CommandError& error) {
    out_.say(std::string("error: ") + error.what());
    anyFailed_ = true;
  }
  forgetWhatWasShown();
  tell(changesSinceShown());
  reportUnsavedDefaults();
  return !context.exitRequested;
}

Console::TimePassed Console::letTimePass(double seconds) {
  world_.wait(seconds);
  TimePassed passed;
  passed.appWrote = !world_.takeOutput().empty();
  forgetSystemRecords();
  passed.changes = changesSinceShown();
  if (auto fault = unsavedDefaults()) passed.changes.push_back(*fault);
  return passed;
}

void Console::tell(const std::vector<std::string>& changes) {
  for (const std::string& change : changes) out_.say(change);
}

void Console::forgetWhatWasShown() {
  world_.takeOutput();  // already echoed as the app wrote it
  forgetSystemRecords();
}

void Console::forgetSystemRecords() {
  // The console tells what changed from the state; kept, these would grow all session long.
  world_.takeActivity();
  world_.controlCenter().takeMenuEvents();
}

std::optional<std::string> Console::unsavedDefaults() {
  auto fault = world_.defaults().takeWriteFault();
  if (!fault) return std::nullopt;
  anyFailed_ = true;
  return "error: " + *fault;
}

void Console::reportUnsavedDefaults() {
  if (auto fault = unsavedDefaults()) out_.say(*fault);
}

std::vector<std::string> Console::changesSinceShown() {
  nlohmann::json now = consoleState(world_);
  auto changes = describeStateChanges(shownState_, now);
  shownState_ = std::move(now);
  return changes;
}
