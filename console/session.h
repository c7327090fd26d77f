#pragma once

class Console;
class LineInput;

// Feeds the console the lines of `input` until the input ends or `exit` is given. With
// `realtime`, simulated time follows real time while the console waits for a line. Gives the
// program's exit status: 0 when every command succeeded, 1 otherwise.
int runSession(Console& console, LineInput& input, bool realtime);
