/*
 * Passes window creation straight on to NSWindow, adding no setup of its own.
 */
#include "presentation/bg_window.h"

using namespace mac;

void BGWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style,
                                   NSBackingStoreType backing, bool defer) {
  NSWindow::initWithContentRect(contentRect, style, backing, defer);
}
