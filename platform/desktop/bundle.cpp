/*
 * Keeps the app's paths in the host's state and builds a new main bundle object from them at each
 * call, so the paths must be set first.
 */
#include "platform/bundle.h"

#include "platform/desktop/app_paths.h"
#include "platform/desktop/host.h"

using namespace mac;

desktop::AppPaths& desktop::appPaths() {
  return Host::current().state<AppPaths>();
}

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
  return std::make_shared<NSBundle>(desktop::appPaths().bundle);
}
