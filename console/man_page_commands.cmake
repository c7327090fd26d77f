# Writes what the manual page adds to --help, for help2man --include: the desktop app, its files,
# and the COMMANDS section from the console's own `help`. Run with -P, with PROGRAM (the
# stagecurtain program) and OUTPUT (the file to write).

set(work "${OUTPUT}.work")
file(MAKE_DIRECTORY "${work}")
# `state time` first: its line is the one answer without "# ", after which `help` speaks.
file(WRITE "${work}/script" "state time\nhelp\n")
execute_process(
  COMMAND "${PROGRAM}" --no-echo --defaults "${work}/defaults.plist" --script "${work}/script"
  OUTPUT_VARIABLE said
  RESULT_VARIABLE status)
file(REMOVE_RECURSE "${work}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not say its commands (status ${status}):\n${said}")
endif()

# Text for roff: backslashes and minus signs escaped.
function(roff_text text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" said "${said}")
string(REPLACE "\n" ";" lines "${said}")
set(section "[COMMANDS]\nWhile it runs, stagecurtain reads commands, one a line, from the terminal, from the\n")
string(APPEND section "\\-\\-script FILE or from its standard input. A # begins a comment, on a line of its own or after a command.\n")
set(helping FALSE)
set(commands 0)
foreach(line IN LISTS lines)
  if(NOT helping)
    if(NOT line MATCHES "^# ")
      set(helping TRUE)
    endif()
    continue()
  endif()
  if(line MATCHES "^# ([^ ].*[^ ])   *([^ ].*)$")
    # A command, then what it does.
    roff_text("${CMAKE_MATCH_1}" command)
    roff_text("${CMAKE_MATCH_2}" meaning)
    string(APPEND section ".TP\n.B ${command}\n${meaning}\n")
    math(EXPR commands "${commands} + 1")
  elseif(line MATCHES "^#   *([^ ].*)$")
    # More of what the command above does.
    roff_text("${CMAKE_MATCH_1}" meaning)
    string(APPEND section "${meaning}\n")
  endif()
endforeach()
if(commands EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} listed no command:\n${said}")
endif()
# What a desktop user meets first: the app on the real desktop, and the files it keeps.
string(PREPEND section "[>DESCRIPTION]
.PP
With \\-\\-desktop it runs the app on the real Linux desktop of $DISPLAY: its icon in the
panel's status area, the popover with the presentation-mode switches, the preferences window and
the two global shortcuts. The desktop's application menu starts it that way as Stagecurtain.
[FILES]
.TP
.I ~/.config/stagecurtain/com.stagecurtain.Stagecurtain.plist
the app's user defaults (under $XDG_CONFIG_HOME when it is set)
.TP
.I ~/.config/autostart/stagecurtain.desktop
the entry that starts the app with \\-\\-desktop when you log in, while launch at login is on
")
file(WRITE "${OUTPUT}" "${section}")
