/*
 * Counts screen casts by listening to PipeWire's registry on a separate loop thread. The
 * constructor starts the loop, connects and registers the callbacks; from then on the loop thread
 * adds and removes node ids in a set, while callers read its size and the connection flag. One
 * mutex guards both of these, and the destructor stops the thread before it takes anything down.
 */
#include "platform/desktop/services/screen_cast_watch.h"

#include <pipewire/pipewire.h>

#include <mutex>
#include <set>

// PipeWire's method macros (pw_core_add_listener and the like) are GNU statement expressions.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wgnu-statement-expression"
#endif

namespace desktop::services {

// A node with only the media class "Video/Source" counts; give it a device id, or the role
// "Camera", and it does not. A missing role is accepted.
bool isScreenCastNode(const std::map<std::string, std::string>& properties) {
  auto value = [&](const char* key) -> const std::string* {
    auto found = properties.find(key);
    return found == properties.end() ? nullptr : &found->second;
  };
  const std::string* mediaClass = value(PW_KEY_MEDIA_CLASS);
  if (!mediaClass || *mediaClass != "Video/Source") return false;
  if (value(PW_KEY_DEVICE_ID)) return false;
  const std::string* role = value(PW_KEY_MEDIA_ROLE);
  return !role || *role != "Camera";
}

struct ScreenCastWatch::Watch {
  pw_thread_loop* loop = nullptr;
  pw_context* context = nullptr;
  pw_core* core = nullptr;
  pw_registry* registry = nullptr;
  spa_hook coreListener{};
  spa_hook registryListener{};

  mutable std::mutex mutex;
  // Registry ids of the nodes that passed isScreenCastNode(). A removal announces only an id, so
  // the set has to remember which ones counted.
  std::set<std::uint32_t> casts;
  bool connected = false;

  static void onGlobal(void* data, std::uint32_t id, std::uint32_t, const char* type, std::uint32_t,
                       const spa_dict* props) {
    if (!props || std::string(type) != PW_TYPE_INTERFACE_Node) return;
    std::map<std::string, std::string> properties;
    const spa_dict_item* item;
    spa_dict_for_each(item, props) {
      if (item->key && item->value) properties.emplace(item->key, item->value);
    }
    if (!isScreenCastNode(properties)) return;
    auto* watch = static_cast<Watch*>(data);
    std::lock_guard lock(watch->mutex);
    watch->casts.insert(id);
  }

  static void onGlobalRemove(void* data, std::uint32_t id) {
    auto* watch = static_cast<Watch*>(data);
    std::lock_guard lock(watch->mutex);
    // Removals arrive for objects of every type; erasing an id that was never inserted does
    // nothing.
    watch->casts.erase(id);
  }

  // The daemon went away (or refused us): nothing is cast that we could see.
  static void onCoreError(void* data, std::uint32_t id, int, int, const char*) {
    // An error on another object leaves the connection standing; only one on the core itself
    // clears the state.
    if (id != PW_ID_CORE) return;
    auto* watch = static_cast<Watch*>(data);
    std::lock_guard lock(watch->mutex);
    watch->connected = false;
    watch->casts.clear();
  }
};

namespace {

const pw_registry_events kRegistryEvents = [] {
  pw_registry_events events{};
  events.version = PW_VERSION_REGISTRY_EVENTS;
  events.global = ScreenCastWatch::Watch::onGlobal;
  events.global_remove = ScreenCastWatch::Watch::onGlobalRemove;
  return events;
}();

const pw_core_events kCoreEvents = [] {
  pw_core_events events{};
  events.version = PW_VERSION_CORE_EVENTS;
  events.error = ScreenCastWatch::Watch::onCoreError;
  return events;
}();

}  // namespace

ScreenCastWatch::ScreenCastWatch() : watch_(std::make_unique<Watch>()) {
  pw_init(nullptr, nullptr);
  Watch& watch = *watch_;
  watch.loop = pw_thread_loop_new("stagecurtain-casts", nullptr);
  // An early return leaves the later pointers null and connected false; the destructor checks each
  // pointer for this reason.
  if (!watch.loop) return;
  watch.context = pw_context_new(pw_thread_loop_get_loop(watch.loop), nullptr, 0);
  if (!watch.context) return;
  if (pw_thread_loop_start(watch.loop) < 0) return;
  // The loop thread is already running, so its lock must be held while the core, registry and
  // listeners are set up; callbacks wait until it is released.
  pw_thread_loop_lock(watch.loop);
  watch.core = pw_context_connect(watch.context, nullptr, 0);
  if (watch.core) {
    pw_core_add_listener(watch.core, &watch.coreListener, &kCoreEvents, &watch);
    watch.registry = pw_core_get_registry(watch.core, PW_VERSION_REGISTRY, 0);
    pw_registry_add_listener(watch.registry, &watch.registryListener, &kRegistryEvents, &watch);
    std::lock_guard lock(watch.mutex);
    watch.connected = true;
  }
  pw_thread_loop_unlock(watch.loop);
}

ScreenCastWatch::~ScreenCastWatch() {
  Watch& watch = *watch_;
  // Stopping waits for the loop thread to end, so no callback can use the Watch during the
  // teardown below. The loop lock must not be held here. What follows goes in reverse order of
  // creation: registry, core, context, loop.
  if (watch.loop) pw_thread_loop_stop(watch.loop);
  if (watch.registry) {
    spa_hook_remove(&watch.registryListener);
    pw_proxy_destroy(reinterpret_cast<pw_proxy*>(watch.registry));
  }
  if (watch.core) {
    spa_hook_remove(&watch.coreListener);
    pw_core_disconnect(watch.core);
  }
  if (watch.context) pw_context_destroy(watch.context);
  if (watch.loop) pw_thread_loop_destroy(watch.loop);
}

bool ScreenCastWatch::connected() const {
  std::lock_guard lock(watch_->mutex);
  return watch_->connected;
}

int ScreenCastWatch::screenCasts() const {
  std::lock_guard lock(watch_->mutex);
  return static_cast<int>(watch_->casts.size());
}

}  // namespace desktop::services
