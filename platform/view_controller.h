#pragma once

#include <functional>
#include <memory>

#include "platform/responder.h"
#include "platform/view.h"

namespace mac {

// Controls one view, loaded from its interface archive when first needed.
class NSViewController : public NSResponder {
 public:
  using ViewLoader = std::function<std::shared_ptr<NSView>(NSViewController& owner)>;

  // Loads the view (and connects the outlets) on first use, then runs viewDidLoad.
  std::shared_ptr<NSView> view();
  bool isViewLoaded() const { return view_ != nullptr; }

  virtual void viewDidLoad() {}
  virtual void viewWillAppear() {}
  virtual void viewDidAppear() {}
  virtual void viewWillDisappear() {}
  virtual void viewDidDisappear() {}

  // Set by the storyboard that instantiated the controller.
  void setViewLoader(ViewLoader loader) { loader_ = std::move(loader); }

 private:
  ViewLoader loader_;
  std::shared_ptr<NSView> view_;
};

}  // namespace mac
