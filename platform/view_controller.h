#pragma once

#include <memory>

#include "platform/responder.h"
#include "platform/view.h"

namespace mac {

// Controls one view, loaded from its interface archive when first needed.
class NSViewController : public NSResponder {
 public:
  NSViewController();
  ~NSViewController() override;

  // Loads the view (and connects the outlets) on first use, then runs viewDidLoad.
  std::shared_ptr<NSView> view();
  bool isViewLoaded() const;

  virtual void viewDidLoad() {}
  virtual void viewWillAppear() {}
  virtual void viewDidAppear() {}
  virtual void viewWillDisappear() {}
  virtual void viewDidDisappear() {}

  // What the host keeps for the controller; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
