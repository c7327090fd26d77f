#include "platform/open_panel.h"

#include "platform/desktop/file_panel.h"
#include "platform/model/main_thread_check.h"

using namespace mac;

NSModalResponse NSOpenPanel::runModal() {
  model::checkMainThread("-[NSOpenPanel runModal]");
  URL_ = desktop::runFilePanel(*this);
  return URL_ ? NSModalResponseOK : NSModalResponseCancel;
}
