#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/url.h"

namespace sim {

// One entry of the user's login items.
struct LoginItemEntry {
  std::uint32_t id = 0;
  mac::NSURL url = mac::NSURL::fileURLWithPath("");
  // False for an entry whose application is gone: it no longer resolves to its URL.
  bool resolves = true;
};

// The user's login-items list. It belongs to the Mac, not to the app: it outlives the app's
// process and keeps whatever the app left in it.
class LoginItemsList {
 public:
  // From the world's "loginItems": each entry a path, or {"path": P, "resolves": false} for
  // an entry that no longer resolves, or {"path": P, "directory": true} for an entry whose URL
  // is the directory form of the path (with a trailing slash). Throws std::invalid_argument
  // for a malformed list.
  explicit LoginItemsList(const nlohmann::json& description);

  const std::vector<LoginItemEntry>& entries() const { return entries_; }
  // Inserts an entry right after the entry `anchor` (0: before the first; an anchor no longer
  // listed: at the end) and gives it.
  LoginItemEntry insertAfter(std::uint32_t anchor, const mac::NSURL& url);
  // False when no entry has that id.
  bool remove(std::uint32_t id);

  // Changes with every insertion and removal.
  std::uint32_t seed() const { return seed_; }

  std::vector<std::string> paths() const;
  // The console's "loginItems": the entries' paths in order.
  nlohmann::json state() const { return paths(); }

 private:
  std::vector<LoginItemEntry> entries_;
  std::uint32_t nextId_ = 1;
  std::uint32_t seed_ = 1;
};

}  // namespace sim
