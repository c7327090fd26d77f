#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/url.h"
#include "platform/value.h"

namespace desktop {

// The desktop's wallpaper as the Mac's desktop picture. GNOME keeps one picture for every
// monitor, so each screen shows the same one; its options are GNOME's own, under
// "picture-options" ("zoom", "scaled", ...), which a change keeps as the app hands them back.
// The dark style's picture follows: a new picture is shown in the dark style too, and the
// dark picture it replaced comes back with the picture it replaced.
class DesktopPicture {
 public:
  static constexpr const char* kOptionsKey = "picture-options";

  // The picture's file; nothing when the desktop shows none, one that is no file, or cannot
  // tell.
  std::optional<mac::NSURL> url() const;
  std::optional<mac::Value::Dictionary> options() const;
  // Shows the image file with the options; an error when the file cannot be shown or the
  // desktop did not take it.
  std::shared_ptr<mac::NSError> set(const mac::NSURL& url, const mac::Value::Dictionary& options);

 private:
  // The dark picture that went with each picture this session replaced, by URI.
  std::map<std::string, std::string> replacedDarkPictures_;
};

}  // namespace desktop
