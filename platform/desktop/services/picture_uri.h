#pragma once

#include <optional>
#include <string>

namespace desktop::services {

// The file that a picture-uri value of the desktop's settings names ("file:///a%20b.png" is
// /a b.png); none for what is not a file URI (another scheme, an escape that is not one, an
// escaped NUL).
std::optional<std::string> picturePathOfUri(const std::string& uri);

}  // namespace desktop::services
