#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/event_loop.h"
#include "platform/desktop/x11/app_window.h"

namespace desktop {

// The tray icon's tooltip: TEXT in a small window under the icon once the pointer has rested
// on it for a moment, gone when the pointer leaves or clicks. ANCHOR says where the icon is.
class StatusTooltip {
 public:
  StatusTooltip(std::string text, std::function<std::optional<x11::Rect>()> anchor);
  ~StatusTooltip();
  StatusTooltip(const StatusTooltip&) = delete;
  StatusTooltip& operator=(const StatusTooltip&) = delete;

  // The pointer came onto the icon (true) or left it or clicked it (false).
  void pointerOnIcon(bool on);
  // Where the tooltip is (X coordinates in points), while it is shown.
  std::optional<x11::Rect> shownFrame() const;

 private:
  void show();
  void hide();

  std::string text_;
  std::function<std::optional<x11::Rect>()> anchor_;
  desktop::EventLoop& loop_;
  std::unique_ptr<x11::AppWindow> window_;
  std::optional<desktop::TimerId> pending_;
};

}  // namespace desktop
