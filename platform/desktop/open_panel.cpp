/*
 * Passes the open panel on to the desktop's file panel, after the main-thread check has run.
 */
#include "platform/open_panel.h"
#include "platform/desktop/file_panel.h"
#include "platform/model/main_thread_check.h"
#include "platform/desktop/model_host.h"

std::optional<mac::NSURL> desktop::ModelHost::runOpenPanel(mac::NSOpenPanel& panel) {
  mac::model::checkMainThread("-[NSOpenPanel runModal]");
  return desktop::runFilePanel(panel);
}
