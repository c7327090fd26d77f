#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns_object.h"

namespace mac {

class NSWindow;

enum class NSAlertStyle { Warning = 0, Informational = 1, Critical = 2 };
using NSModalResponse = long;
inline constexpr NSModalResponse NSAlertFirstButtonReturn = 1000;

class NSAlert : public NSObject {
 public:
  void setMessageText(std::string text) { messageText_ = std::move(text); }
  const std::string& messageText() const { return messageText_; }
  void setAlertStyle(NSAlertStyle style) { style_ = style; }
  NSAlertStyle alertStyle() const { return style_; }
  void addButtonWithTitle(std::string title) { buttons_.push_back(std::move(title)); }
  const std::vector<std::string>& buttons() const { return buttons_; }

  // Shows the alert as a modal window and returns the user's answer.
  NSModalResponse runModal();
  // Shows the alert as a sheet on the window and returns at once; the handler runs when the
  // user answers.
  void beginSheetModalForWindow(const std::shared_ptr<NSWindow>& window,
                                std::function<void(NSModalResponse)> completionHandler);

 private:
  std::string messageText_;
  NSAlertStyle style_ = NSAlertStyle::Warning;
  std::vector<std::string> buttons_;
};

}  // namespace mac
