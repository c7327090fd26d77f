#include "platform/desktop/x11/event_wait.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>

#include "platform/desktop/event_loop.h"

namespace x11 {

bool prepareToWait(Connection& connection) {
  ++connection.waits;
  XFlush(connection.display);
  return XEventsQueued(connection.display, QueuedAlready) > 0;
}

WaitResult waitForEvents(Connection& connection, std::optional<Deadline> deadline,
                         std::span<const int> others) {
  WaitResult result;
  // Events already read from the socket are in Xlib's queue and would not wake poll; the other
  // descriptors are still looked at, so that a stream of events cannot starve them.
  const bool queued = prepareToWait(connection);
  std::vector<pollfd> descriptors{{connectionFileDescriptor(connection), POLLIN, 0}};
  for (int fd : others) descriptors.push_back({fd, POLLIN, 0});
  for (;;) {
    int ready =
        poll(descriptors.data(), descriptors.size(), queued ? 0 : desktop::pollTimeout(deadline));
    if (ready >= 0) break;
    if (errno != EINTR) return result;
  }
  result.xEvents = queued || descriptors[0].revents != 0;
  for (std::size_t i = 1; i < descriptors.size(); ++i)
    if (descriptors[i].revents != 0) result.readyDescriptors.push_back(descriptors[i].fd);
  return result;
}

}  // namespace x11
