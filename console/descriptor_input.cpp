/*
 * Cuts the bytes of a descriptor into lines: next() hands out what buffer_ already holds, and
 * polls and reads only when no whole line is there.
 */
#include "console/descriptor_input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <utility>

DescriptorInput::~DescriptorInput() {
  if (owned_) ::close(fd_);
}

std::unique_ptr<DescriptorInput> DescriptorInput::openFile(const std::string& path,
                                                           std::string& fault) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fault = "cannot read the script " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  auto input = std::make_unique<DescriptorInput>(fd);
  // Makes the destructor close the descriptor; one passed to the constructor stays open.
  input->owned_ = true;
  return input;
}

LineInput::Next DescriptorInput::next(std::string& line,
                                      std::optional<std::chrono::milliseconds> timeout) {
  for (;;) {
    // One read can bring several lines; the rest stays in buffer_ for later calls, even across a
    // timeout.
    if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return Next::line;
    }
    if (ended_) {
      // Input that ends with a newline leaves nothing here, so no extra empty line follows.
      if (buffer_.empty()) return Next::ended;
      line = std::exchange(buffer_, {});  // a last line without its newline
      return Next::line;
    }
    pollfd ready{fd_, POLLIN, 0};
    const int count = ::poll(&ready, 1, timeout ? static_cast<int>(timeout->count()) : -1);
    if (count == 0) return Next::timedOut;
    if (count < 0) {
      // A signal restarts the wait with the full timeout; another error counts as the end.
      if (errno != EINTR) ended_ = true;
      continue;
    }
    char chunk[4096];
    const ssize_t read = ::read(fd_, chunk, sizeof chunk);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) {
      ended_ = true;
    } else {
      buffer_.append(chunk, static_cast<std::size_t>(read));
    }
  }
}
