#include "platform/desktop/x11/client_cache.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/desktop/x11/window_properties.h"

namespace x11 {

namespace {

// The properties a client is made of, in the order they are asked for.
enum Property { Pid, NetName, Name, Class, Type, NetState, WmState, PropertyCount };
constexpr std::array<const char*, PropertyCount> kPropertyNames = {
    "_NET_WM_PID",         "_NET_WM_NAME",  "WM_NAME", "WM_CLASS",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "WM_STATE"};

using PropertyReply = std::shared_ptr<xcb_get_property_reply_t>;

// A reply's 32-bit items, when it is of TYPE.
std::vector<unsigned long> longItems(const PropertyReply& reply, AtomId type) {
  std::vector<unsigned long> items;
  if (!reply || reply->type != type || reply->format != 32) return items;
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  items.assign(values, values + count);
  return items;
}

std::optional<std::string> text(Connection& connection, const PropertyReply& reply) {
  if (!reply || reply->format != 8) return std::nullopt;
  if (reply->type != XA_STRING && reply->type != atom(connection, "UTF8_STRING"))
    return std::nullopt;
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     xcb_get_property_value_length(reply.get()));
}

Client clientOf(Connection& connection, WindowId window,
                const std::array<PropertyReply, PropertyCount>& replies) {
  Client client;
  client.window = window;
  auto pid = longItems(replies[Pid], XA_CARDINAL);
  if (!pid.empty()) client.pid = pid[0];
  client.title =
      text(connection, replies[NetName]).value_or(text(connection, replies[Name]).value_or(""));
  std::string wmClass = text(connection, replies[Class]).value_or("");
  auto split = wmClass.find('\0');
  client.instanceName = wmClass.substr(0, split);
  if (split != std::string::npos) {
    client.className = wmClass.substr(split + 1);
    if (!client.className.empty() && client.className.back() == '\0') client.className.pop_back();
  }
  client.type = windowTypeOf(connection, longItems(replies[Type], XA_ATOM));
  auto states = longItems(replies[NetState], XA_ATOM);
  const AtomId wmState = atom(connection, "WM_STATE");
  auto iconic = longItems(replies[WmState], wmState);
  client.minimised = std::find(states.begin(), states.end(),
                               atom(connection, "_NET_WM_STATE_HIDDEN")) != states.end() ||
                     (!iconic.empty() && iconic[0] == IconicState);
  return client;
}

// Whether WINDOW is one this program made.
bool ownWindow(xcb_connection_t* server, WindowId window) {
  const xcb_setup_t* setup = xcb_get_setup(server);
  return (window & ~static_cast<WindowId>(setup->resource_id_mask)) == setup->resource_id_base;
}

PropertyReply propertyReply(xcb_connection_t* server, xcb_get_property_cookie_t cookie) {
  xcb_generic_error_t* error = nullptr;
  PropertyReply reply(xcb_get_property_reply(server, cookie, &error), std::free);
  std::free(error);  // the window went away meanwhile
  return reply;
}

}  // namespace

ClientCache::ClientCache(Connection& connection) : connection_(connection) {
  static_assert(PropertyCount == kPropertyCount);
  selectRootEvents(connection, PropertyChangeMask);
}

void ClientCache::noteDispatchedEvent(const Event& event) {
  if (noteEvent(event)) changeUntold_ = true;
}

void ClientCache::tellChanges() {
  if (!std::exchange(changeUntold_, false) || !changeObserver_) return;
  changeObserver_();
}

bool ClientCache::noteEvent(const Event& event) {
  if (event.type != PropertyNotify) return false;
  const XPropertyEvent& property = event.xproperty;
  if (property.window == connection_.root) {
    if (!clientListAtom_) clientListAtom_ = atom(connection_, "_NET_CLIENT_LIST");
    if (property.atom != *clientListAtom_) return false;
    listStale_ = true;
    return true;
  }
  // The window manager changes many other properties as it minimises and restores (allowed
  // actions, frame extents, the user time): only those a client is made of make it stale.
  const std::optional<std::size_t> changed = clientProperty(property.atom);
  if (!changed) return false;
  auto entry = entries_.find(property.window);
  if (entry == entries_.end()) return false;
  entry->second.stale.set(*changed);
  return true;
}

std::optional<std::size_t> ClientCache::clientProperty(AtomId property) {
  if (!propertyAtoms_) {
    propertyAtoms_.emplace();
    for (const char* name : kPropertyNames) propertyAtoms_->push_back(atom(connection_, name));
  }
  auto found = std::find(propertyAtoms_->begin(), propertyAtoms_->end(), property);
  if (found == propertyAtoms_->end()) return std::nullopt;
  return static_cast<std::size_t>(found - propertyAtoms_->begin());
}

// The events already received but not yet dispatched count too: the cache is looked at in the
// middle of the app's work, before the run loop hands them out.
void ClientCache::markQueuedEvents() {
  // Nothing received and nothing queued: nothing to look at (and no request sent early).
  pollfd descriptor{connectionFileDescriptor(connection_), POLLIN, 0};
  if (XEventsQueued(connection_.display, QueuedAlready) == 0 && poll(&descriptor, 1, 0) == 0)
    return;
  XEventsQueued(connection_.display, QueuedAfterReading);
  XEvent unused;
  XCheckIfEvent(
      connection_.display, &unused,
      [](::Display*, XEvent* event, XPointer cache) {
        reinterpret_cast<ClientCache*>(cache)->noteEvent(*event);
        return False;
      },
      reinterpret_cast<XPointer>(this));
}

std::vector<WindowId> ClientCache::refresh(const std::function<bool(const Client&)>& among) {
  markQueuedEvents();
  std::vector<WindowId> fresh;
  if (listStale_) {
    listStale_ = false;
    clientsChanged_ = true;
    order_ = windowListProperty(connection_, connection_.root, "_NET_CLIENT_LIST");
    std::unordered_map<WindowId, Entry> kept;
    for (WindowId window : order_) {
      auto known = entries_.find(window);
      if (known != entries_.end()) {
        kept.emplace(window, std::move(known->second));
      } else {
        kept.emplace(window, Entry{});
        fresh.push_back(window);
      }
    }
    entries_ = std::move(kept);
  }
  xcb_connection_t* server = XGetXCBConnection(connection_.display);
  // This program's own windows select their own events: they are read on every refresh.
  auto own = [server](WindowId window) { return ownWindow(server, window); };
  std::vector<WindowId> picked;
  std::vector<WindowId> toRead;
  for (WindowId window : order_) {
    const Entry& entry = entries_.at(window);
    const bool isNew = std::find(fresh.begin(), fresh.end(), window) != fresh.end();
    if (isNew || (among && !among(entry.client))) {
      if (isNew) toRead.push_back(window);
      continue;
    }
    picked.push_back(window);
    if (entry.stale.any() || own(window)) toRead.push_back(window);
  }
  std::vector<WindowId> foreignFresh;
  for (WindowId window : fresh)
    if (!own(window)) foreignFresh.push_back(window);
  readEntries(toRead, foreignFresh);
  // A window new to the list is picked once it is known, one read again by what it is now.
  if (among && !toRead.empty()) {
    picked.clear();
    for (WindowId window : order_)
      if (among(entries_.at(window).client)) picked.push_back(window);
  }
  return picked;
}

void ClientCache::readEntries(const std::vector<WindowId>& windows,
                              const std::vector<WindowId>& fresh) {
  if (windows.empty()) return;
  clientsChanged_ = true;
  xcb_connection_t* server = XGetXCBConnection(connection_.display);
  // Xlib's queued requests go first, so that the server sees everything in the order asked.
  XFlush(connection_.display);
  // Another client's new window tells of its changes from now on, before its properties are
  // read.
  std::vector<xcb_void_cookie_t> selections;
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  for (WindowId window : fresh) {
    selections.push_back(xcb_change_window_attributes_checked(
        server, static_cast<xcb_window_t>(window), XCB_CW_EVENT_MASK, &mask));
  }
  std::array<xcb_atom_t, PropertyCount> atoms;
  for (std::size_t i = 0; i < PropertyCount; ++i)
    atoms[i] = static_cast<xcb_atom_t>(atom(connection_, kPropertyNames[i]));
  // Only the properties that changed, but all of a window of this program's own, which tells
  // nothing of its changes.
  std::vector<std::bitset<PropertyCount>> asked(windows.size());
  std::vector<std::array<xcb_get_property_cookie_t, PropertyCount>> cookies(windows.size());
  for (std::size_t w = 0; w < windows.size(); ++w) {
    asked[w] = ownWindow(server, windows[w]) ? std::bitset<PropertyCount>().set()
                                             : entries_.at(windows[w]).stale;
    for (std::size_t p = 0; p < PropertyCount; ++p) {
      if (!asked[w][p]) continue;
      cookies[w][p] = xcb_get_property(server, 0, static_cast<xcb_window_t>(windows[w]), atoms[p],
                                       XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    }
  }
  for (xcb_void_cookie_t cookie : selections) std::free(xcb_request_check(server, cookie));
  for (std::size_t w = 0; w < windows.size(); ++w) {
    Entry& entry = entries_.at(windows[w]);
    for (std::size_t p = 0; p < PropertyCount; ++p)
      if (asked[w][p]) entry.replies[p] = propertyReply(server, cookies[w][p]);
    entry.client = clientOf(connection_, windows[w], entry.replies);
    entry.stale.reset();
    if (entry.client.minimised) refused_.erase(windows[w]);
  }
  // The events that came with the replies wait in Xlib's queue, where the run loop looks.
  XEventsQueued(connection_.display, QueuedAfterReading);
}

const std::vector<Client>& ClientCache::clients() {
  refresh(nullptr);
  if (clientsChanged_) {
    clientsChanged_ = false;
    clients_.clear();
    for (WindowId window : order_) clients_.push_back(entries_.at(window).client);
  }
  return clients_;
}

std::vector<Client> ClientCache::clients(const std::function<bool(const Client&)>& among) {
  std::vector<Client> picked;
  for (WindowId window : refresh(among)) picked.push_back(entries_.at(window).client);
  return picked;
}

void ClientCache::requestMinimise(const std::vector<WindowId>& windows) {
  const auto now = std::chrono::steady_clock::now();
  for (WindowId window : windows) {
    // WM_CHANGE_STATE to IconicState, as XIconifyWindow asks, with the atom interned once.
    sendRootMessage(connection_, window, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
    awaited_[window] = now;
  }
  sendNow();
}

bool ClientCache::awaitingMinimise(WindowId window) const {
  return awaited_.contains(window);
}

std::optional<std::vector<WindowId>> ClientCache::minimiseAnswer(
    std::chrono::milliseconds answerTime) {
  refresh([&](const Client& client) { return awaited_.contains(client.window); });
  const auto now = std::chrono::steady_clock::now();
  std::vector<WindowId> stayed;
  bool stillInTime = false;
  for (auto awaited = awaited_.begin(); awaited != awaited_.end();) {
    auto entry = entries_.find(awaited->first);
    // A window that went away is not on screen either.
    if (entry == entries_.end() || entry->second.client.minimised) {
      awaited = awaited_.erase(awaited);
      continue;
    }
    stayed.push_back(awaited->first);
    stillInTime = stillInTime || now - awaited->second < answerTime;
    ++awaited;
  }
  if (stillInTime) return std::nullopt;
  awaited_.clear();
  refused_.insert(stayed.begin(), stayed.end());
  return stayed;
}

std::vector<WindowId> ClientCache::awaitMinimised(std::chrono::milliseconds answerTime) {
  for (;;) {
    if (auto answer = minimiseAnswer(answerTime)) return *answer;
    XFlush(connection_.display);
    // The window manager's answers come as property changes of the windows.
    pollfd descriptor{connectionFileDescriptor(connection_), POLLIN, 0};
    poll(&descriptor, 1, 10);
  }
}

bool ClientCache::refused(WindowId window) const {
  return refused_.contains(window);
}

void ClientCache::requestRestore(const std::vector<WindowId>& windows) {
  for (WindowId window : windows) restoreWindow(connection_, window);
  sendNow();
}

void ClientCache::sendNow() {
  // The requests leave now, without waiting for an answer: the app records what it changed
  // right after asking, and a kill then must not take requests still in Xlib's buffer with it.
  XFlush(connection_.display);
}

void ClientCache::forgetRefusal(WindowId window) {
  refused_.erase(window);
}

ClientCache& clientCache(Connection& connection) {
  if (!connection.clientCache) connection.clientCache = std::make_unique<ClientCache>(connection);
  return *connection.clientCache;
}

}  // namespace x11
