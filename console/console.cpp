#include "console/console.h"

#include "console/command_error.h"
#include "console/console_commands.h"
#include "console/words.h"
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
  tell(narrator_.changesSinceTold());
}

bool Console::execute(std::string_view line) {
  if (isBlankOrComment(line)) return true;
  if (settings_.echo) out_.say("> " + std::string(line));
  CommandContext context{world_, out_, commands_, settings_.pretty};
  try {
    const CommandTable::Match match = commands_.find(splitWords(line));
    match.command->run(context, match.arguments);
  } catch (const CommandError& error) {
    out_.say(std::string("error: ") + error.what());
    anyFailed_ = true;
  }
  showAppLines(world_.takeOutput());
  tell(narrator_.changesSinceTold());
  return !context.exitRequested;
}

Console::TimePassed Console::letTimePass(double seconds) {
  world_.wait(seconds);
  TimePassed passed;
  passed.appLines = world_.takeOutput();
  passed.changes = narrator_.changesSinceTold();
  return passed;
}

void Console::tell(const TimePassed& passed) {
  showAppLines(passed.appLines);
  tell(passed.changes);
}

void Console::tell(const std::vector<std::string>& changes) {
  for (const std::string& change : changes) out_.say(change);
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
