#include "console/console.h"

#include "console/command_error.h"
#include "console/console_commands.h"
#include "console/words.h"
#include "platform/model/defaults_store.h"
#include "platform/sim/control_center.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

Console::Console(sim::World& world, std::ostream& out, Settings settings)
    : world_(world),
      out_(out),
      settings_(settings),
      completer_(
          commands_,
          [&world] { return sim::menuOnScreenTitles(world).value_or(std::vector<std::string>{}); }),
      narrator_(world) {
  registerConsoleCommands(commands_);
}

void Console::start() {
  world_.launchApp();
  showAppLines(world_.takeOutput());
  forgetSystemRecords();
  tell(narrator_.changesSinceTold());
  reportUnsavedDefaults();
}

bool Console::execute(std::string_view line) {
  if (isBlankOrComment(line)) return true;
  if (settings_.echo) out_.say("> " + std::string(line));
  CommandContext context{world_, out_, commands_, settings_.pretty, settings_.settledScreenshots};
  try {
    const CommandTable::Match match = commands_.find(splitWords(line));
    match.command->run(context, match.arguments);
  } catch (const CommandError& error) {
    out_.say(std::string("error: ") + error.what());
    anyFailed_ = true;
  }
  showAppLines(world_.takeOutput());
  forgetSystemRecords();
  tell(narrator_.changesSinceTold());
  reportUnsavedDefaults();
  return !context.exitRequested;
}

Console::TimePassed Console::letTimePass(double seconds) {
  world_.wait(seconds);
  TimePassed passed;
  passed.appLines = world_.takeOutput();
  forgetSystemRecords();
  passed.changes = narrator_.changesSinceTold();
  if (auto fault = unsavedDefaults()) passed.changes.push_back(*fault);
  return passed;
}

void Console::tell(const TimePassed& passed) {
  showAppLines(passed.appLines);
  tell(passed.changes);
}

void Console::tell(const std::vector<std::string>& changes) {
  for (const std::string& change : changes) out_.say(change);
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

void Console::showAppLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (settings_.appLines == AppLines::plain) out_.print(line);
    if (settings_.appLines == AppLines::marked) out_.print("app: " + line);
  }
}

WordCompletions Console::complete(std::string_view before, std::string_view partial) const {
  return completer_.complete(before, partial);
}

std::optional<double> Console::secondsUntilSomethingIsDue() const {
  return world_.clock().secondsUntilNextTask();
}
