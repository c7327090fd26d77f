/*
 * Makes images from a PNG in the app's bundle or from a host bitmap. A named image takes its size
 * from the file's header alone and holds no bitmap, so its cgImage is empty.
 */
#include "platform/image.h"

#include <fstream>

#include "platform/bundle.h"
#include "platform/model/host_contract.h"

namespace mac {

struct NSImage::State {
  std::string name;
  NSSize size;
  CGImageRef cgImage;
};

namespace {

// The size of a PNG file in points (its pixel size; status images are drawn at scale 1).
NSSize pngSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  auto big = [&](int at) {
    // Big-endian: bytes 0, 0, 1, 44 give 256 + 44 = 300.
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  // A PNG has its width at byte 16 and its height at byte 20; an unreadable file leaves zeros, so
  // 0 by 0.
  return NSSize{static_cast<double>(big(16)), static_cast<double>(big(20))};
}

}  // namespace

std::shared_ptr<NSImage> NSImage::imageNamed(const std::string& name) {
  auto path = model::hostContract().mainBundle()->pathForResource(name, "png");
  if (!path) return nullptr;
  return std::make_shared<NSImage>(name, pngSize(*path));
}

NSImage::NSImage(std::string name, NSSize size)
    : state_(std::make_unique<State>(State{std::move(name), size, {}})) {}

NSImage::NSImage(CGImageRef image, NSSize size) : state_(std::make_unique<State>()) {
  // The size must be read before the next line moves the image away.
  state_->size = size == NSSize{} ? model::hostContract().imagePixelSize(image) : size;
  state_->cgImage = std::move(image);
}

NSImage::~NSImage() = default;

const std::string& NSImage::name() const {
  return state_->name;
}

NSSize NSImage::size() const {
  return state_->size;
}

const CGImageRef& NSImage::cgImage() const {
  return state_->cgImage;
}

}  // namespace mac
