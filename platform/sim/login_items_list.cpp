/*
 * Holds the login items in order, built from a JSON description and changed by id. Each entry gets
 * a fresh id that is not used again after removal, so an old id cannot hit a newer entry.
 * Insertions and removals raise the seed and note a change; loading does neither.
 */
#include "platform/sim/login_items_list.h"

#include <algorithm>
#include <stdexcept>
#include "platform/sim/change_journal.h"

using namespace mac;

namespace sim {
namespace {

// The id is left at 0 here; the constructor assigns the real one.
LoginItemEntry entryFromJson(const nlohmann::json& json) {
  if (json.is_string()) return {0, NSURL::fileURLWithPath(json.get<std::string>()), true};
  if (!json.is_object() || !json.contains("path") || !json["path"].is_string()) {
    throw std::invalid_argument("loginItems: each entry is a path or an object with a \"path\"");
  }
  // Reads an optional boolean: a missing key gives the value passed as absent, and any other type
  // throws.
  const auto flag = [&json](const char* key, bool absent) {
    if (!json.contains(key)) return absent;
    if (!json[key].is_boolean()) {
      throw std::invalid_argument(std::string("loginItems: \"") + key + "\" is true or false");
    }
    return json[key].get<bool>();
  };
  return {0, NSURL::fileURLWithPath(json["path"].get<std::string>(), flag("directory", false)),
          flag("resolves", true)};
}

}  // namespace

LoginItemsList::LoginItemsList(const nlohmann::json& description) {
  // A missing description means an empty list, not an error.
  if (description.is_null()) return;
  if (!description.is_array()) throw std::invalid_argument("loginItems must be a list");
  for (const auto& json : description) {
    LoginItemEntry entry = entryFromJson(json);
    entry.id = nextId_++;
    entries_.push_back(entry);
  }
}

LoginItemEntry LoginItemsList::insertAfter(std::uint32_t anchor, const NSURL& url) {
  auto position = entries_.begin();
  if (anchor != 0) {
    position = std::find_if(entries_.begin(), entries_.end(),
                            [anchor](const LoginItemEntry& entry) { return entry.id == anchor; });
    // Insertion happens before an iterator, so it moves one past the anchor. With ids 1, 2, 3 and
    // anchor 2, the new entry gets id 4 and the order becomes 1, 2, 4, 3. An unknown anchor leaves
    // the end position.
    if (position != entries_.end()) ++position;
  }
  ++seed_;
  noteChange("loginItems");
  return *entries_.insert(position, LoginItemEntry{nextId_++, url, true});
}

bool LoginItemsList::remove(std::uint32_t id) {
  // erase_if gives the number removed; zero leaves the seed alone.
  if (!std::erase_if(entries_, [id](const LoginItemEntry& entry) { return entry.id == id; })) {
    return false;
  }
  ++seed_;
  noteChange("loginItems");
  return true;
}

std::vector<std::string> LoginItemsList::paths() const {
  std::vector<std::string> paths;
  for (const LoginItemEntry& entry : entries_) paths.push_back(entry.url.path());
  return paths;
}

}  // namespace sim
