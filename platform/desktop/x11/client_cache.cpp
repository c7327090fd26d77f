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

ClientCache::ClientCache(Connection& connection)
    : connection_(connection), clientListAtom_(atom(connection, "_NET_CLIENT_LIST")) {
  static_assert(PropertyCount == kPropertyCount);
  // Interned now: the queued events are looked at inside Xlib, where no request can be made.
  for (std::size_t i = 0; i < PropertyCount; ++i)
    propertyAtoms_[i] = atom(connection, kPropertyNames[i]);
  selectRootEvents(connection, PropertyChangeMask);
}

void ClientCache::noteDispatchedEvent(const Event& event) {
  if (markStale(event)) changeUntold_ = true;
}

void ClientCache::tellChanges() {
  if (!std::exchange(changeUntold_, false) || !changeObserver_) return;
  changeObserver_();
}

std::optional<ClientCache::Change> ClientCache::changeOf(const Event& event) {
  if (event.type != PropertyNotify) return std::nullopt;
  const XPropertyEvent& property = event.xproperty;
  if (property.window == connection_.root) {
    if (property.atom != clientListAtom_) return std::nullopt;
    return Change{};
  }
  // The window manager changes many other properties as it minimises and restores (allowed
  // actions, frame extents, the user time): only those a client is made of make it stale.
  auto changed = std::find(propertyAtoms_.begin(), propertyAtoms_.end(), property.atom);
  if (changed == propertyAtoms_.end()) return std::nullopt;
  auto entry = entries_.find(property.window);
  if (entry == entries_.end()) return std::nullopt;
  return Change{&entry->second, static_cast<std::size_t>(changed - propertyAtoms_.begin())};
}

bool ClientCache::markStale(const Event& event) {
  const std::optional<Change> change = changeOf(event);
  if (!change) return false;
  if (change->entry) {
    change->entry->stale.set(change->property);
  } else {
    listStale_ = true;
  }
  return true;
}

// What the server sent since the run loop last went to wait is looked at once in its turn,
// however many looks the app's step takes: a step sees the clients as they were when it began,
// changed by its own requests, and what the server sends meanwhile comes with the next turn. A
// connection nobody waits on is looked at at each look.
void ClientCache::readArrivedEvents() {
  if (connection_.waits != 0 && socketReadAtWait_ == connection_.waits) return;
  socketReadAtWait_ = connection_.waits;
  readSocket();
}

// The events received but not yet dispatched count too: the cache is looked at in the middle of
// the app's work, before the run loop hands them out. Also those xcb already read along with a
// reply, which no wait on the socket would show.
void ClientCache::readSocket() {
  XEventsQueued(connection_.display, QueuedAfterReading);
  XEvent unused;
  XCheckIfEvent(
      connection_.display, &unused,
      [](::Display*, XEvent* event, XPointer cache) {
        reinterpret_cast<ClientCache*>(cache)->markStale(*event);
        return False;
      },
      reinterpret_cast<XPointer>(this));
}

template <typename Among>
std::vector<ClientCache::Entry*> ClientCache::refresh(const Among& among) {
  readArrivedEvents();
  if (listStale_) {
    listStale_ = false;
    clientsChanged_ = true;
    const std::vector<WindowId> order =
        windowListProperty(connection_, connection_.root, "_NET_CLIENT_LIST");
    xcb_connection_t* server = XGetXCBConnection(connection_.display);
    std::unordered_map<WindowId, Entry> kept;
    for (WindowId window : order) {
      auto known = entries_.find(window);
      // A window found gone is forgotten: its number may come back with another window.
      if (known != entries_.end() && !known->second.gone) {
        kept.emplace(window, std::move(known->second));
      } else {
        Entry entry;
        entry.client.window = window;
        entry.own = ownWindow(server, window);
        kept.emplace(window, std::move(entry));
      }
    }
    entries_ = std::move(kept);
    ordered_.clear();
    for (WindowId window : order) ordered_.push_back(&entries_.at(window));
  }
  std::vector<Entry*> picked;
  std::vector<Entry*> toRead;
  for (Entry* entry : ordered_) {
    if (entry->gone) continue;
    // A window new to the list is read whatever it is, to be known.
    if (!entry->read) {
      toRead.push_back(entry);
      continue;
    }
    if (!among(entry->client)) continue;
    picked.push_back(entry);
    // This program's own windows select their own events: they are read on every refresh.
    if (entry->stale.any() || entry->own) toRead.push_back(entry);
  }
  readEntries(toRead);
  // What was read is picked by what it is now.
  if (!toRead.empty()) {
    picked.clear();
    for (Entry* entry : ordered_)
      if (!entry->gone && among(entry->client)) picked.push_back(entry);
  }
  return picked;
}

void ClientCache::readEntries(const std::vector<Entry*>& entries) {
  if (entries.empty()) return;
  clientsChanged_ = true;
  xcb_connection_t* server = XGetXCBConnection(connection_.display);
  // Xlib's queued requests go first, so that the server sees everything in the order asked.
  XFlush(connection_.display);
  // Another client's new window tells of its changes from now on, before its properties are
  // read.
  std::vector<xcb_void_cookie_t> selections;
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  for (const Entry* entry : entries) {
    if (entry->read || entry->own) continue;
    selections.push_back(xcb_change_window_attributes_checked(
        server, static_cast<xcb_window_t>(entry->client.window), XCB_CW_EVENT_MASK, &mask));
  }
  // Only the properties that changed, but all of a window of this program's own, which tells
  // nothing of its changes.
  std::vector<std::bitset<PropertyCount>> asked(entries.size());
  std::vector<std::array<xcb_get_property_cookie_t, PropertyCount>> cookies(entries.size());
  for (std::size_t w = 0; w < entries.size(); ++w) {
    asked[w] = entries[w]->own ? std::bitset<PropertyCount>().set() : entries[w]->stale;
    for (std::size_t p = 0; p < PropertyCount; ++p) {
      if (!asked[w][p]) continue;
      cookies[w][p] = xcb_get_property(
          server, 0, static_cast<xcb_window_t>(entries[w]->client.window),
          static_cast<xcb_atom_t>(propertyAtoms_[p]), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    }
  }
  for (xcb_void_cookie_t cookie : selections) std::free(xcb_request_check(server, cookie));
  for (std::size_t w = 0; w < entries.size(); ++w) {
    Entry& entry = *entries[w];
    bool answered = false;
    for (std::size_t p = 0; p < PropertyCount; ++p) {
      if (!asked[w][p]) continue;
      entry.replies[p] = propertyReply(server, cookies[w][p]);
      answered = answered || entry.replies[p];
    }
    // The window manager lists a window destroyed meanwhile until it has heard of it.
    entry.gone = !answered;
    entry.client = clientOf(connection_, entry.client.window, entry.replies);
    entry.stale.reset();
    entry.read = true;
    if (entry.client.minimised) refused_.erase(entry.client.window);
  }
  // The events that came with the replies wait in Xlib's queue, where the run loop looks.
  XEventsQueued(connection_.display, QueuedAfterReading);
}

const std::vector<Client>& ClientCache::clients() {
  refresh([](const Client&) { return true; });
  if (clientsChanged_) {
    clientsChanged_ = false;
    clients_.clear();
    for (const Entry* entry : ordered_)
      if (!entry->gone) clients_.push_back(entry->client);
  }
  return clients_;
}

std::vector<Client> ClientCache::clients(const ClientGroupKey& group) {
  std::vector<Client> picked;
  for (const Entry* entry : refresh([&](const Client& client) { return group.contains(client); }))
    picked.push_back(entry->client);
  return picked;
}

void ClientCache::requestMinimise(const std::vector<WindowId>& windows) {
  const auto now = std::chrono::steady_clock::now();
  for (WindowId window : windows) {
    // WM_CHANGE_STATE to IconicState, as XIconifyWindow asks, with the atom interned once.
    sendRootMessage(connection_, window, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
    awaited_[window] = now;
  }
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
    readSocket();
  }
}

bool ClientCache::refused(WindowId window) const {
  return refused_.contains(window);
}

void ClientCache::requestRestore(const std::vector<WindowId>& windows) {
  for (WindowId window : windows) restoreWindow(connection_, window);
  // These leave now: the app forgets what it hid right after asking, and a kill then must
  // not take requests still in Xlib's buffer with it.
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
