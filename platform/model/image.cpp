#include "platform/image.h"

#include <fstream>

#include "platform/bundle.h"

using namespace mac;

namespace {

// The size of a PNG file in points (its pixel size; status images are drawn at scale 1).
NSSize pngSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  auto big = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return NSSize{static_cast<double>(big(16)), static_cast<double>(big(20))};
}

}  // namespace

std::shared_ptr<NSImage> NSImage::imageNamed(const std::string& name) {
  auto path = NSBundle::mainBundle()->pathForResource(name, "png");
  if (!path) return nullptr;
  return std::make_shared<NSImage>(name, pngSize(*path));
}
