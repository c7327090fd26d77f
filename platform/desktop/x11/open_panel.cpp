/*
 * Runs the open panel as the desktop's own file panel, after checking for the main thread.
 */
#include "platform/open_panel.h"
#include "platform/desktop/x11/file_panel.h"
#include "platform/model/seam_host.h"
#include "platform/model/main_thread_check.h"

std::optional<mac::NSURL> model::SeamHost::runOpenPanel(mac::NSOpenPanel& panel) {
  mac::model::checkMainThread("-[NSOpenPanel runModal]");
  return desktop::runFilePanel(panel);
}
