/*
 * Tells the windows that cover the desktop from others and gives the size of their picture as
 * JSON.
 */
#include "console/cover_window_parts.h"

#include "platform/foundation/json_value.h"
#include "platform/image.h"
#include "platform/image_view.h"
#include "platform/window_list.h"

using namespace mac;

bool isCoverWindow(const NSWindow& window) {
  return window.level() == kCGBackstopMenuLevel &&
         window.styleMask() == NSWindowStyleMaskBorderless;
}

nlohmann::json coverPictureSize(const NSWindow& window) {
  auto view = std::dynamic_pointer_cast<NSImageView>(window.contentView());
  // No content view, another kind of view and a view without an image all end in null.
  auto image = view ? view->image() : nullptr;
  if (!image) return nullptr;
  return nlohmann::json::array(
      {model::numberJson(image->size().width), model::numberJson(image->size().height)});
}
