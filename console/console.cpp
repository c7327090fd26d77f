// The console; filled in with the program.
