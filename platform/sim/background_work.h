#pragma once

#include <functional>

namespace sim {

class World;

// Work sent to the global queue. It runs on a thread of its own, off the main thread, as on a
// Mac; the main thread waits meanwhile, so that only one of them runs at any time. When the
// work sleeps, the main thread goes on, and the work resumes when the clock gets there.
//
// From the main thread: runs `block` in the background. `synchronous`: the main thread waits
// for the whole of it (dispatch_sync), sleeps included; otherwise it waits until the block
// ends or sleeps.
void runInBackground(World& world, std::function<void()> block, bool synchronous);

// Whether the calling thread is a background thread of the global queue.
bool onBackgroundThread();
// From a background thread: sleeps that long on the clock.
void sleepInBackground(double seconds);

}  // namespace sim
