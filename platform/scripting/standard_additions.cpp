/*
 * Forwards volume and notification commands to the host, which must outlive the object.
 */
#include "platform/scripting/standard_additions.h"

#include <algorithm>

namespace scripting {

VolumeSettings StandardAdditions::volumeSettings() const {
  return {host_.inputVolume()};
}

void StandardAdditions::setInputVolume(std::int32_t volume) {
  // So 150 reaches the host as 100.
  host_.setInputVolume(std::clamp(volume, 0, 100));
}

void StandardAdditions::displayNotification(const std::string& text) {
  host_.displayNotification(text);
}

}  // namespace scripting
