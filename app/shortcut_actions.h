#pragma once

// The key-down actions of the two global shortcuts. Plain functions: they reach the rest of the
// app through its globals.
void onToggleAppShortcut();
void onMuteMicShortcut();
