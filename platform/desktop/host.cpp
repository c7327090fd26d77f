#include "platform/desktop/host.h"

#include <cstdlib>

#include "platform/desktop/desktop_services.h"

namespace desktop {

namespace {
Host* currentHost = nullptr;
}

std::unique_ptr<Host> Host::open(const char* display) {
  auto connection = x11::openConnection(display);
  if (!connection) return nullptr;
  std::unique_ptr<Host> host(new Host(std::move(connection)));
  // The desktop's services from the start: scripts look for their host before anything else.
  const AppNames& names = DesktopServices::current().appNames();
  host->connection_->appName = names.name;
  host->connection_->appProgram = names.executable;
  return host;
}

Host::Host(std::unique_ptr<x11::Connection> connection)
    : connection_(std::move(connection)),
      loop_(std::make_unique<x11::EventLoop>(*connection_)),
      mainThread_(std::this_thread::get_id()),
      backgroundThread_([this] { serveBackground(); }) {
  currentHost = this;
}

Host::~Host() {
  // What the app left waiting goes first, while the host it may reach is still current. It is
  // taken out of the loop before it goes: letting go of a block may release the last owner of
  // an object whose own end cancels its timer or post.
  {
    auto timers = std::move(loop_->timers);
    loop_->timers.clear();
    std::vector<std::function<void()>> posted;
    {
      std::lock_guard lock(loop_->postedMutex);
      posted.swap(loop_->posted);
    }
  }
  states_.clear();  // they may still need the connection and the loop
  {
    std::lock_guard lock(backgroundMutex_);
    stopping_ = true;
  }
  backgroundChanged_.notify_all();
  backgroundThread_.join();
  if (currentHost == this) currentHost = nullptr;
}

Host& Host::current() {
  if (!currentHost) std::abort();  // the platform is used before the application has started
  return *currentHost;
}

void Host::runInBackground(std::function<void()> block) {
  {
    std::lock_guard lock(backgroundMutex_);
    background_.push_back(std::move(block));
  }
  backgroundChanged_.notify_one();
}

void Host::serveBackground() {
  std::unique_lock lock(backgroundMutex_);
  for (;;) {
    backgroundChanged_.wait(lock, [this] { return stopping_ || !background_.empty(); });
    if (background_.empty()) return;  // stopping, with nothing left to run
    auto block = std::move(background_.front());
    background_.pop_front();
    lock.unlock();
    block();
    lock.lock();
  }
}

}  // namespace desktop
