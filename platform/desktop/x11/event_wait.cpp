#include "platform/desktop/x11/event_wait.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>

namespace x11 {

static int pollTimeout(std::optional<Deadline> deadline) {
  if (!deadline) return -1;
  auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return 0;
  return left.count() > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(left.count());
}

WaitResult waitForEvents(Connection& connection, std::optional<Deadline> deadline,
                         std::span<const int> others) {
  WaitResult result;
  XFlush(connection.display);
  // Events already read from the socket are in Xlib's queue and would not wake poll; the other
  // descriptors are still looked at, so that a stream of events cannot starve them.
  const bool queued = XEventsQueued(connection.display, QueuedAlready) > 0;
  std::vector<pollfd> descriptors{{connectionFileDescriptor(connection), POLLIN, 0}};
  for (int fd : others) descriptors.push_back({fd, POLLIN, 0});
  for (;;) {
    int ready = poll(descriptors.data(), descriptors.size(), queued ? 0 : pollTimeout(deadline));
    if (ready >= 0) break;
    if (errno != EINTR) return result;
  }
  result.xEvents = queued || descriptors[0].revents != 0;
  for (std::size_t i = 1; i < descriptors.size(); ++i)
    if (descriptors[i].revents != 0) result.readyDescriptors.push_back(descriptors[i].fd);
  return result;
}

}  // namespace x11
