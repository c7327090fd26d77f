/*
 * Joins strings into paths inside the bundle and does not check that the file exists.
 */
#include "tests/support/bundle_resources.h"

std::string bundleResource(const std::string& name) {
  return std::string(STAGECURTAIN_BUNDLE_PATH) + "/Contents/Resources/" + name;
}

std::string picturePath(const std::string& name) {
  return bundleResource("desktop-pictures/" + name);
}
