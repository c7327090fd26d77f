#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/ewmh.h"

struct xcb_get_property_reply_t;

namespace x11 {

// The window manager's client list as last read, kept current from the server's PropertyNotify
// events: the list is read again only when the root's _NET_CLIENT_LIST changed, a window's
// properties only when one of them changed, and all the reads of one refresh go out together,
// their replies collected after (one round trip however many windows there are).
class ClientCache {
 public:
  explicit ClientCache(Connection& connection);

  // The clients in the window manager's order, brought up to date first.
  const std::vector<Client>& clients();
  // The windows of one group (see groupByProcess), in the window manager's order; only these
  // are brought up to date, besides windows new to the list. Looked up at each hide and show of
  // every app.
  std::vector<Client> clients(const ClientGroupKey& group);

  // Asks the window manager to minimise each window, without waiting for an answer. The
  // requests of a whole hiding pass leave together, when the run loop goes back to waiting
  // (the app wrote down what it hides before asking: a kill meanwhile loses nothing).
  void requestMinimise(const std::vector<WindowId>& windows);
  // Whether WINDOW was asked to be minimised and its answer is still awaited.
  bool awaitingMinimise(WindowId window) const;
  // The window manager's answer to the minimise requests, looked at without waiting: none
  // while a window asked is still on screen and the window manager still has ANSWER_TIME for
  // it; else the windows it left on screen, which are remembered as refused (see refused()).
  std::optional<std::vector<WindowId>> minimiseAnswer(std::chrono::milliseconds answerTime);
  // The same answer, waited for.
  std::vector<WindowId> awaitMinimised(std::chrono::milliseconds answerTime);
  // Whether the window manager left WINDOW on screen at its last minimise request (and the
  // window has not been minimised since, nor its refusal forgotten).
  bool refused(WindowId window) const;
  // Asks the window manager to show each window again; the requests leave at once.
  void requestRestore(const std::vector<WindowId>& windows);
  // WINDOW is wanted on screen again: it no longer counts as refused.
  void forgetRefusal(WindowId window);

  // What the connection's event dispatch tells it: marks what the event changed.
  void noteDispatchedEvent(const Event& event);
  // Once the events at hand are dispatched: tells the change observer when they changed the
  // client list or a client's window.
  void tellChanges();
  void setChangeObserver(std::function<void()> observer) { changeObserver_ = std::move(observer); }

 private:
  static constexpr std::size_t kPropertyCount = 7;  // the properties a client is made of
  struct Entry {
    Client client;     // its window known from the start
    bool own = false;  // a window of this program's
    bool read = false;
    bool gone = false;  // its window no longer exists, though still listed
    // Each property's last reply, and which of them changed since: a change reads that one.
    std::array<std::shared_ptr<xcb_get_property_reply_t>, kPropertyCount> replies;
    std::bitset<kPropertyCount> stale = std::bitset<kPropertyCount>().set();
  };
  // What an event changed of the clients: the list (no entry), or one property of a window
  // known.
  struct Change {
    Entry* entry = nullptr;
    std::size_t property = 0;
  };
  std::optional<Change> changeOf(const Event& event);
  // Marks what EVENT changed as stale; whether it changed anything of the clients.
  bool markStale(const Event& event);
  void readArrivedEvents();
  void readSocket();
  // Reads the list again when it changed, and the entries never read or stale that AMONG
  // picks; the entries it picks.
  template <typename Among>
  std::vector<Entry*> refresh(const Among& among);
  void readEntries(const std::vector<Entry*>& entries);

  Connection& connection_;
  bool listStale_ = true;
  std::uint64_t socketReadAtWait_ = 0;  // the connection's waits at the last read
  std::unordered_map<WindowId, Entry> entries_;
  std::vector<Entry*> ordered_;  // in the window manager's order
  std::vector<Client> clients_;
  bool clientsChanged_ = true;  // clients_ is to be made again from the entries
  std::unordered_map<WindowId, std::chrono::steady_clock::time_point> awaited_;  // when asked
  std::set<WindowId> refused_;
  AtomId clientListAtom_;
  std::array<AtomId, kPropertyCount> propertyAtoms_{};
  std::function<void()> changeObserver_;
  bool changeUntold_ = false;
};

// The connection's cache, made on first use.
ClientCache& clientCache(Connection& connection);

}  // namespace x11
