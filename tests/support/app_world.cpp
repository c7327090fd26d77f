#include "tests/support/app_world.h"

#include <gtest/gtest.h>

#include "app/main.h"
#include "platform/application.h"
#include "platform/sim/world_options.h"
#include "tests/support/temp_folder.h"

using namespace mac;

AppWorld::AppWorld(nlohmann::json world)
    : description_(std::move(world)), folder_(makeTempFolder("stagecurtain-test-")) {
  defaultsPath_ = (folder_ / "defaults.plist").string();
  try {
    boot();
  } catch (...) {
    // A world description the world refuses: no destructor runs to take the folder away.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
}

AppWorld::~AppWorld() {
  // As on a Mac with the main thread checker on, a UI call off the main thread is a fault.
  for (const std::string& fault : world_->mainThreadFaults()) ADD_FAILURE() << fault;
  world_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void AppWorld::boot() {
  sim::WorldOptions options;
  options.world = description_;
  options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
  options.defaultsPath = defaultsPath_;
  options.appEntry = stagecurtainMain;
  world_ = std::make_unique<sim::World>(std::move(options));
}

void AppWorld::reboot() {
  world_.reset();
  boot();
}

void AppWorld::relaunch() {
  if (world_->appRunning()) {
    world_->act([] { NSApplication::sharedApplication()->terminate(nullptr); });
  }
  world_->launchApp();
}
