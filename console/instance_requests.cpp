#include "console/instance_requests.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kOpenPopover = "open popover\n";
constexpr std::string_view kDone = "done\n";
// How long a connection may take to say what it wants, or to hear the answer.
constexpr int kPatienceMs = 2000;

// Closes the descriptor when it goes out of scope.
struct Closing {
  int descriptor;
  ~Closing() {
    if (descriptor >= 0) ::close(descriptor);
  }
};

std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// The socket's address through its folder's descriptor, which stays short however deep the
// folder is (a socket's path has room for 107 bytes only).
struct SocketAddress {
  Closing folder;
  sockaddr_un address{};
  bool valid = false;

  explicit SocketAddress(const std::string& path)
      : folder{::open(folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)} {
    if (folder.descriptor < 0) return;
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string shortPath = "/proc/self/fd/" + std::to_string(folder.descriptor) + "/" + name;
    if (shortPath.size() >= sizeof address.sun_path) return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, shortPath.c_str(), shortPath.size() + 1);
    valid = true;
  }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

// Whether the process at the other end of `connection` is this user's.
bool sameUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

// Reads what `connection` sends within the patience, up to `limit` bytes or its end.
std::string readWithin(int connection, std::size_t limit) {
  std::string text;
  char buffer[64];
  while (text.size() < limit) {
    pollfd ready{connection, POLLIN, 0};
    if (::poll(&ready, 1, kPatienceMs) <= 0) break;
    const ssize_t count = ::read(connection, buffer, std::min(sizeof buffer, limit - text.size()));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
    if (text.back() == '\n') break;
  }
  return text;
}

bool writeAll(int connection, std::string_view text) {
  return ::send(connection, text.data(), text.size(), MSG_NOSIGNAL) ==
         static_cast<ssize_t>(text.size());
}

}  // namespace

InstanceRequests::InstanceRequests(std::string socketPath, std::function<void()> openPopover)
    : path_(std::move(socketPath)), openPopover_(std::move(openPopover)) {
  SocketAddress address(path_);
  if (!address.valid) {
    fault_ = "cannot reach the folder of " + path_;
    return;
  }
  // The lock is this process's: a socket there is one that a process which has ended left.
  struct stat status {};
  if (::lstat(path_.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) ::unlink(path_.c_str());
  Closing listener{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
  if (listener.descriptor < 0 ||
      ::bind(listener.descriptor, address.get(), sizeof address.address) != 0 ||
      ::chmod(path_.c_str(), 0600) != 0 || ::listen(listener.descriptor, 4) != 0) {
    fault_ = "cannot listen at " + path_ + ": " + std::strerror(errno);
    return;
  }
  descriptor_ = std::exchange(listener.descriptor, -1);
}

InstanceRequests::~InstanceRequests() {
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  ::unlink(path_.c_str());
}

void InstanceRequests::answer() {
  Closing connection{::accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC)};
  if (connection.descriptor < 0 || !sameUser(connection.descriptor)) return;
  if (readWithin(connection.descriptor, kOpenPopover.size()) != kOpenPopover) return;
  openPopover_();
  writeAll(connection.descriptor, kDone);
}

std::optional<std::string> askToOpenPopover(const std::string& socketPath) {
  SocketAddress address(socketPath);
  if (!address.valid) return "cannot reach the folder of " + socketPath;
  Closing connection{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (connection.descriptor < 0 ||
      ::connect(connection.descriptor, address.get(), sizeof address.address) != 0) {
    return "cannot connect to " + socketPath + ": " + std::strerror(errno);
  }
  // Only the user's own app is told anything.
  if (!sameUser(connection.descriptor)) return socketPath + " belongs to another user";
  if (!writeAll(connection.descriptor, kOpenPopover) ||
      readWithin(connection.descriptor, kDone.size()) != kDone) {
    return "no answer at " + socketPath;
  }
  return std::nullopt;
}
