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
  NSAlert();
  ~NSAlert() override;

  void setMessageText(std::string text);
  const std::string& messageText() const;
  void setAlertStyle(NSAlertStyle style);
  NSAlertStyle alertStyle() const;
  void addButtonWithTitle(std::string title);
  const std::vector<std::string>& buttons() const;

  // Shows the alert as a modal window and returns the user's answer.
  NSModalResponse runModal();
  // Shows the alert as a sheet on the window and returns at once; the handler runs when the
  // user answers.
  void beginSheetModalForWindow(const std::shared_ptr<NSWindow>& window,
                                std::function<void(NSModalResponse)> completionHandler);

  // What the host keeps for the alert; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
