#pragma once

#include <memory>

#include "platform/event.h"
#include "platform/ns_object.h"

namespace mac {

// An object that takes events; what it does not handle goes on to its next responder.
class NSResponder : public NSObject {
 public:
  NSResponder();
  ~NSResponder() override;

  virtual void mouseDown(const std::shared_ptr<NSEvent>& event);
  virtual void mouseUp(const std::shared_ptr<NSEvent>& event);
  virtual void keyDown(const std::shared_ptr<NSEvent>& event);

  std::shared_ptr<NSResponder> nextResponder() const;
  void setNextResponder(const std::shared_ptr<NSResponder>& responder);

  // What the host keeps for the responder; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
