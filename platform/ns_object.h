#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace mac {

class NSObject;
// A strong reference to any platform object, like Objective-C's `id`.
using Id = std::shared_ptr<NSObject>;

// The root of the object model. Objects are shared by std::shared_ptr; the platform calls
// back by selector name (actions, notification observers, timers, delayed performs), so each
// class exposes the messages it answers to.
class NSObject : public std::enable_shared_from_this<NSObject> {
 public:
  virtual ~NSObject() = default;

  // Sends the message with its one argument; false when the object does not answer to it.
  bool performSelector(const std::string& selector, const Id& argument = nullptr);

  // The default printed form of the object.
  virtual std::string description() const;

  // Key-value coding as an interface archive uses it: an archived attribute, and an outlet
  // connection. Both answer false for a key the class does not have.
  virtual bool setValueForKey(const std::string& key, const class Value& value);
  virtual bool connectOutlet(const std::string& name, const Id& object);

 protected:
  using Method = std::function<void(const Id& argument)>;
  // Called by subclasses, usually from their constructor, for each message-exposed method.
  void exposeSelector(const std::string& selector, Method method);

 private:
  std::unordered_map<std::string, Method> selectors_;
};

// A shared_ptr to this object as its own class; the object must be owned by a shared_ptr.
template <class T>
std::shared_ptr<T> self_ptr(T* object) {
  return std::static_pointer_cast<T>(object->shared_from_this());
}

}  // namespace mac
