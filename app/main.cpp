// The app's process entry; filled in with the application shell.
int stagecurtainMain(int, char**) { return 0; }
