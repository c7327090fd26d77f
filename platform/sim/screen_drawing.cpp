/*
 * Loads the bundle's drawing module with dlopen and hands out its table of functions. Both public
 * lookups go through one function-local static, so a failed load is kept too and is not tried
 * again. The mutex covers that first load and the flag that keeps the fault from being printed
 * twice.
 */
#include "platform/sim/screen_drawing.h"

#include <dlfcn.h>

#include <iostream>
#include <mutex>

#include "platform/sim/world.h"

namespace sim {

namespace {

struct LoadedModule {
  const ScreenDrawing* table = nullptr;
  std::string fault;
  bool faultSaid = false;
};

LoadedModule load(const std::string& path) {
  LoadedModule loaded;
  // Its own references to the program's objects resolve against the program's exported symbols.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    // dlerror clears its message as it returns it, so it is read once and kept. It may be null,
    // and a std::string cannot be built from a null pointer.
    const char* why = dlerror();
    loaded.fault = why ? why : "cannot load " + path;
    return loaded;
  }
  auto entry = reinterpret_cast<decltype(&stagecurtainScreenDrawing)>(
      dlsym(module, "stagecurtainScreenDrawing"));
  if (!entry) {
    loaded.fault = path + " has no stagecurtainScreenDrawing";
    return loaded;
  }
  loaded.table = entry();
  return loaded;
}

std::mutex loading;

LoadedModule& module(const std::string& bundlePath) {
  // One bundle per process: the first one asked for is the one loaded.
  static LoadedModule loaded = load(bundlePath + "/Contents/PlugIns/ScreenDrawing.so");
  return loaded;
}

}  // namespace

const ScreenDrawing* screenDrawing(const std::string& bundlePath, std::string& fault) {
  std::lock_guard<std::mutex> lock(loading);
  const LoadedModule& loaded = module(bundlePath);
  fault = loaded.fault;
  return loaded.table;
}

const ScreenDrawing* screenDrawing() {
  std::lock_guard<std::mutex> lock(loading);
  LoadedModule& loaded = module(World::current().bundlePath());
  if (!loaded.table && !loaded.faultSaid) {
    std::cerr << "stagecurtain: cannot draw the screens: " << loaded.fault << "\n";
    loaded.faultSaid = true;
  }
  return loaded.table;
}

}  // namespace sim
