#pragma once

// The app's process entry: hands control to the application main of the platform.
int stagecurtainMain(int argc, char** argv);
