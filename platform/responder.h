#pragma once

#include <memory>

#include "platform/event.h"
#include "platform/ns_object.h"

namespace mac {

// An object that takes events; what it does not handle goes on to its next responder.
class NSResponder : public NSObject {
 public:
  virtual void mouseDown(const std::shared_ptr<NSEvent>& event);
  virtual void mouseUp(const std::shared_ptr<NSEvent>& event);
  virtual void keyDown(const std::shared_ptr<NSEvent>& event);

  std::shared_ptr<NSResponder> nextResponder() const { return nextResponder_.lock(); }
  void setNextResponder(const std::shared_ptr<NSResponder>& responder) {
    nextResponder_ = responder;
  }

 private:
  std::weak_ptr<NSResponder> nextResponder_;
};

}  // namespace mac
