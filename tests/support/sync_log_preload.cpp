// Preloaded into a program by the tests (LD_PRELOAD): writes each fsync (with the path of its
// descriptor) and each rename the program makes, in their order, to the file $SYNC_LOG, so a
// test can see what a write made durable and when. Built without sanitizers: it is loaded
// ahead of their runtime.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void logLine(const std::string& line) {
  const char* log = std::getenv("SYNC_LOG");
  if (!log) return;
  const int file = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return;
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = ::write(file, text.data(), text.size());
  ::close(file);
}

std::string pathOf(int descriptor) {
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
  return length < 0 ? "?" : std::string(path, static_cast<std::size_t>(length));
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int descriptor) {
  static const auto real = next<int (*)(int)>("fsync");
  const int result = real(descriptor);
  logLine("fsync " + pathOf(descriptor));
  return result;
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  const int result = real(from, to);
  logLine(std::string("rename ") + from + " " + to);
  return result;
}
