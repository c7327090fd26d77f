/*
 * Keeps a table of methods by selector name and runs them on request; setting values by key and
 * connecting outlets are refused here.
 */
#include "platform/ns_object.h"

#include <sstream>

#include "platform/value.h"

namespace mac {

bool NSObject::performSelector(const std::string& selector, const Id& argument) {
  auto found = selectors_.find(selector);
  if (found == selectors_.end()) return false;
  // Copy: the method may replace the object's selectors or release the object.
  Method method = found->second;
  // Holds the object until the method returns; lock() gives an empty pointer, without throwing,
  // when no shared_ptr owns it.
  auto keepAlive = weak_from_this().lock();
  method(argument);
  return true;
}

std::string NSObject::description() const {
  std::ostringstream text;
  text << "<NSObject: " << static_cast<const void*>(this) << ">";
  return text.str();
}

bool NSObject::setValueForKey(const std::string&, const Value&) {
  return false;
}

bool NSObject::connectOutlet(const std::string&, const Id&) {
  return false;
}

void NSObject::exposeSelector(const std::string& selector, Method method) {
  // Exposing a selector again replaces its earlier method.
  selectors_[selector] = std::move(method);
}

}  // namespace mac
