/*
 * Runs the console's command lines against a host and reports the results. A line is split into
 * words, matched in the command table and run with a fresh context; then the host's happenings are
 * fetched and printed. A failed command or a reported fault makes the exit status 1 for good, but
 * does not end the session.
 */
#include "console/console.h"

#include "console/command_error.h"
#include "console/console_commands.h"
#include "console/words.h"

// The host is held by reference, also by the menu-title callback, so it must outlive the console.
Console::Console(HostDriver& host, std::ostream& out, Settings settings)
    : host_(host),
      out_(out),
      settings_(settings),
      completer_(commands_, [&host] { return host.menuTitles(); }) {
  registerConsoleCommands(commands_);
}

void Console::start() {
  host_.startApp();
  tell(host_.takeWhatHappened());
}

bool Console::execute(std::string_view line) {
  if (isBlankOrComment(line)) return true;
  if (settings_.echo) out_.say("> " + std::string(line));
  CommandContext context{host_, out_, commands_, settings_.pretty};
  try {
    const CommandTable::Match match = commands_.find(splitWords(line));
    match.command->run(context, match.arguments);
  } catch (const CommandError& error) {
    out_.say(std::string("error: ") + error.what());
    anyFailed_ = true;
  }
  // Reached after a failed command too, so whatever it caused before throwing is still told, below
  // its error.
  tell(host_.takeWhatHappened());
  return !context.exitRequested && !over();
}

Console::Happenings Console::letTimePass(double seconds) {
  host_.wait(seconds);
  return host_.takeWhatHappened();
}

void Console::tell(const Happenings& happenings) {
  using Kind = HostDriver::Happening::Kind;
  for (const HostDriver::Happening& happened : happenings) {
    switch (happened.kind) {
      case Kind::appLine:
        if (settings_.appLines == AppLines::plain) out_.print(happened.text);
        if (settings_.appLines == AppLines::marked) out_.print("app: " + happened.text);
        break;
      case Kind::change:
        out_.say(happened.text);
        break;
      case Kind::fault:
        out_.say("error: " + happened.text);
        anyFailed_ = true;
        break;
    }
  }
}

WordCompletions Console::complete(std::string_view before, std::string_view partial) const {
  return completer_.complete(before, partial);
}
