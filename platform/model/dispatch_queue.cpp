/*
 * Holds the two queues as static objects, so a queue can be recognized by its address or its
 * isMain flag.
 */
#include "platform/model/dispatch_queue.h"

namespace mac {
namespace {

DispatchQueue mainQueue{true};
DispatchQueue globalQueue{false};

}  // namespace

dispatch_queue_t dispatch_get_main_queue() {
  return &mainQueue;
}

// Both arguments are ignored.
dispatch_queue_t dispatch_get_global_queue(long, unsigned long) {
  return &globalQueue;
}

}  // namespace mac
