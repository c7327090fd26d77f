/*
 * Holds the list of applications running on the simulated Mac, filled from a world description and
 * then changed by launches and quits. The entries of the description are checked one by one and
 * enter the list silently, while later launches and quits are also recorded as events. The app
 * under simulation joins through the same launch path, but thisApp_ marks its entry so that
 * lookups by name pass over it. Quitting and hiding by name both rest on that lookup.
 */
#include "platform/sim/application_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include "platform/sim/change_journal.h"

#include "platform/bundle.h"

using namespace mac;

namespace sim {
namespace {

// Throws at the first fault, worded with the entry's place: a bad policy in the third entry is
// reported as "apps[2].policy: ...". A null name counts as no name, whereas a null "hidden" is
// refused.
AppDescription appFromDescription(const nlohmann::json& entry, std::size_t index) {
  // Worded only for a fault: a world may hold thousands of apps.
  const auto where = [index] { return "apps[" + std::to_string(index) + "]"; };
  if (!entry.is_object()) throw std::invalid_argument(where() + ": expected an object");
  std::optional<std::string> name;
  if (auto found = entry.find("name"); found != entry.end() && !found->is_null()) {
    if (!found->is_string())
      throw std::invalid_argument(where() + ".name: expected a text or null");
    name = found->get<std::string>();
  }
  const auto policy = entry.find("policy");
  // The policy is required and must be a JSON integer, so 1.0 is refused as well as -1 and 3. This
  // range check is what lets the cast below yield only the three known policies.
  if (policy == entry.end() || !policy->is_number_integer() || *policy < 0 || *policy > 2) {
    throw std::invalid_argument(where() +
                                ".policy: expected 0 (regular), 1 (accessory) or 2 (prohibited)");
  }
  bool hidden = false;
  if (auto found = entry.find("hidden"); found != entry.end()) {
    if (!found->is_boolean()) {
      throw std::invalid_argument(where() + ".hidden: expected true or false");
    }
    hidden = found->get<bool>();
  }
  return {std::move(name), static_cast<NSApplicationActivationPolicy>(policy->get<long>()), hidden};
}

bool infoFlag(const NSBundle& bundle, const std::string& key) {
  auto value = bundle.objectForInfoDictionaryKey(key);
  return value && value->asBool().value_or(false);
}

// A missing key and a value that is not a string both give nothing, which lets the caller fall
// back to another key.
std::optional<std::string> infoText(const NSBundle& bundle, const std::string& key) {
  auto value = bundle.objectForInfoDictionaryKey(key);
  if (!value || !value->asString()) return std::nullopt;
  return *value->asString();
}

}  // namespace

ApplicationList::ApplicationList(const nlohmann::json& apps) {
  // A world without "apps" starts with an empty list rather than failing.
  if (apps.is_null()) return;
  if (!apps.is_array()) throw std::invalid_argument("apps: expected an array");
  running_.reserve(apps.size());
  for (std::size_t index = 0; index < apps.size(); ++index) {
    addRunning(appFromDescription(apps[index], index));
  }
}

ApplicationList::ApplicationList(std::vector<AppDescription> apps) {
  running_.reserve(apps.size());
  for (AppDescription& app : apps) addRunning(std::move(app));
}

// Unlike launch, records no event, since these applications were running before the simulation
// began.
void ApplicationList::addRunning(AppDescription app) {
  running_.push_back(
      std::make_shared<SimulatedApplication>(std::move(app.name), app.policy, app.hidden));
}

std::shared_ptr<SimulatedApplication> ApplicationList::launch(
    std::optional<std::string> name, NSApplicationActivationPolicy policy) {
  auto application = std::make_shared<SimulatedApplication>(std::move(name), policy, false);
  running_.push_back(application);
  recordEvent("apps", "launched", application->localizedName());
  return application;
}

std::shared_ptr<SimulatedApplication> ApplicationList::find(const std::string& name) const {
  for (const auto& application : running_) {
    // An application without a name never matches, not even an empty search text. When names
    // repeat, the earliest launched wins.
    if (application != thisApp_ && application->localizedName() == name) return application;
  }
  return nullptr;
}

// Both callers below hold their own shared_ptr, which keeps the application alive for the event
// recorded after it has left the list.
void ApplicationList::quit(const std::shared_ptr<SimulatedApplication>& application) {
  application->terminate();
  std::erase(running_, application);
  recordEvent("apps", "quit", application->localizedName());
}

bool ApplicationList::quit(const std::string& name) {
  auto application = find(name);
  if (!application) return false;
  quit(application);
  return true;
}

bool ApplicationList::hide(const std::string& name) {
  auto application = find(name);
  if (!application) return false;
  application->setHiddenByUser(true);
  return true;
}

void ApplicationList::appProcessStarted(const std::string& bundlePath) {
  const NSBundle bundle(bundlePath);
  auto name = infoText(bundle, "CFBundleDisplayName");
  // CFBundleName is used only when the display name is missing or not a string; an empty display
  // name still wins.
  if (!name) name = infoText(bundle, "CFBundleName");
  // An agent (no Dock icon, no menu bar) or a background-only app, else an ordinary one.
  auto policy = infoFlag(bundle, "LSUIElement")        ? NSApplicationActivationPolicy::Accessory
                : infoFlag(bundle, "LSBackgroundOnly") ? NSApplicationActivationPolicy::Prohibited
                                                       : NSApplicationActivationPolicy::Regular;
  // Set only once launch returns, so that from here on find skips this entry.
  thisApp_ = launch(std::move(name), policy);
}

void ApplicationList::appProcessEnded() {
  // Clears thisApp_ before quitting, so a second call does nothing; the exchanged pointer lives
  // until quit returns.
  if (thisApp_) quit(std::exchange(thisApp_, nullptr));
}

nlohmann::json ApplicationList::state() const {
  nlohmann::json apps = nlohmann::json::array();
  for (const auto& application : running_) {
    auto name = application->localizedName();
    // A nameless application is written as null, and the policy as its number, which is the form
    // the constructor reads back.
    apps.push_back({{"name", name ? nlohmann::json(*name) : nlohmann::json(nullptr)},
                    {"policy", static_cast<long>(application->activationPolicy())},
                    {"hidden", application->isHidden()}});
  }
  return apps;
}

}  // namespace sim
