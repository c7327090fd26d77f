#include "platform/model/open_panel.h"
#include "platform/desktop/x11/file_panel.h"
#include "platform/model/main_thread_check.h"

std::optional<mac::NSURL> model::runOpenPanel(mac::NSOpenPanel& panel) {
  mac::model::checkMainThread("-[NSOpenPanel runModal]");
  return desktop::runFilePanel(panel);
}
