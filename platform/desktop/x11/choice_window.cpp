/*
 * Shows the app's own menus and alerts as windows drawn with cairo, and reports which choice the
 * user took. runChoiceWindow blocks in a nested loop until its window is chosen from or dismissed,
 * while showSheet returns at once and calls its handler later from the host's loop. In both, input
 * callbacks just record the outcome in the ChoiceWindow, and the waiting side acts on it. The
 * windows on screen, the open sheets and the stack of modal loops are kept in the current host's
 * state.
 */
#include "platform/desktop/x11/choice_window.h"

#include <algorithm>

#include "platform/desktop/host.h"
#include "platform/desktop/host_journal.h"
#include "platform/desktop/x11/dialog_owner.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/placement.h"
#include "platform/desktop/x11/screen_points.h"
#include "render/text.h"

namespace desktop {
namespace {

constexpr double kMenuWidth = 220;
constexpr double kMenuRowHeight = 24;
constexpr double kAlertWidth = 360;
constexpr double kAlertMessageHeight = 80;
constexpr double kAlertButtonWidth = 88;
constexpr double kAlertButtonHeight = 28;
constexpr double kMargin = 16;

// A sheet on screen, with the window it belongs to.
struct Sheet {
  ChoiceWindow choice;
  std::optional<DialogOwner> owner;
  std::function<void(std::size_t)> answered;
};

struct ChoiceWindows {
  std::vector<ChoiceWindow*> shown;
  std::vector<std::unique_ptr<Sheet>> sheets;
  // These point at the callers' own functions, which stay alive because runModalLoop removes its
  // entry before it returns.
  std::vector<const std::function<bool()>*> running;  // the modal loops' ends, innermost last
  std::function<void()> observer;
};

ChoiceWindows& choiceWindows() {
  return Host::current().state<ChoiceWindows>();
}

std::vector<ChoiceWindow*>& shownWindows() {
  return Host::current().state<ChoiceWindows>().shown;
}

// Fills choiceFrames, in the window's coordinates, and returns the window's frame. It appends, so
// it must run once per choice. Three menu items get rows at y 4, 28 and 52 in a window 80 high. An
// alert is 16 + 80 + 28 + 16 = 140 high, its buttons at y 96 and laid from the right: the first at
// x 256, the second at 160.
x11::Rect layOut(ChoiceWindow& choice, x11::Point at) {
  if (choice.layout == ChoiceLayout::Menu) {
    for (std::size_t i = 0; i < choice.choices.size(); ++i) {
      choice.choiceFrames.push_back(
          {0, 4 + kMenuRowHeight * double(i), kMenuWidth, kMenuRowHeight});
    }
    // Kept on the monitor it opens on: a status item sits at its right edge.
    const x11::Rect monitor = x11::monitorHolding({at.x, at.y, 1, 1}, monitorFrames());
    // On a monitor spanning x 0 to 1920, a menu asked for at 1850 moves left to 1700, so that its
    // 220 points fit.
    const double x = std::min(at.x, monitor.x + monitor.width - kMenuWidth);
    return {x, at.y, kMenuWidth, 8 + kMenuRowHeight * double(choice.choices.size())};
  }
  const double height = kMargin + kAlertMessageHeight + kAlertButtonHeight + kMargin;
  double right = kAlertWidth - kMargin;
  for (std::size_t i = 0; i < choice.choices.size(); ++i) {
    right -= kAlertButtonWidth;
    choice.choiceFrames.push_back(
        {right, height - kMargin - kAlertButtonHeight, kAlertButtonWidth, kAlertButtonHeight});
    right -= 8;
  }
  return {0, 0, kAlertWidth, height};  // placed by its owner
}

// X's key symbols for the keys an alert answers.
constexpr x11::KeySymbol kReturn = 0xff0d;
constexpr x11::KeySymbol kKeypadEnter = 0xff8d;
constexpr x11::KeySymbol kEscape = 0xff1b;
constexpr x11::KeySymbol kUp = 0xff52;
constexpr x11::KeySymbol kDown = 0xff54;

void draw(ChoiceWindow& choice);

// Up and Down move the menu's highlight (round the ends), Return chooses the highlighted
// item, Escape closes the menu.
void menuKey(ChoiceWindow& choice, x11::KeySymbol key) {
  const std::size_t count = choice.choices.size();
  if (key == kEscape) {
    choice.dismissed = true;
  } else if ((key == kReturn || key == kKeypadEnter) && choice.highlighted) {
    choice.chosen = choice.highlighted;
  } else if ((key == kUp || key == kDown) && count > 0) {
    // With nothing highlighted, Down starts at the first item and Up at the last. Up adds count -
    // 1 because the index is unsigned and must not go below zero: with 4 items, going up from 0
    // gives (0 + 3) % 4 = 3.
    if (!choice.highlighted)
      choice.highlighted = key == kDown ? 0 : count - 1;
    else
      choice.highlighted = (*choice.highlighted + (key == kDown ? 1 : count - 1)) % count;
    draw(choice);
  }
}

// Return takes an alert's first button, its default; Escape its "Cancel" button, or the only
// button there is.
std::optional<std::size_t> alertKeyChoice(const ChoiceWindow& choice, x11::KeySymbol key) {
  if (key == kReturn || key == kKeypadEnter) return 0;
  if (key != kEscape) return std::nullopt;
  for (std::size_t i = 0; i < choice.choices.size(); ++i)
    if (choice.choices[i] == "Cancel") return i;
  if (choice.choices.size() == 1) return 0;
  return std::nullopt;
}

void draw(ChoiceWindow& choice) {
  cairo_t* cr = cairo_create(choice.window->image);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_rectangle(cr, 0.5, 0.5, choice.window->frame.width - 1, choice.window->frame.height - 1);
  cairo_stroke(cr);
  if (choice.layout == ChoiceLayout::Alert) {
    render::TextStyle style;
    style.bold = true;
    style.wrap = true;
    render::drawText(
        cr, choice.message,
        {kMargin, kMargin, choice.window->frame.width - 2 * kMargin, kAlertMessageHeight}, style);
  }
  for (std::size_t i = 0; i < choice.choices.size(); ++i) {
    // Frames and choices share their index, so layOut must have run before the first draw.
    const x11::Rect& frame = choice.choiceFrames[i];
    render::TextStyle style;
    if (choice.layout == ChoiceLayout::Menu && choice.highlighted == i) {
      cairo_set_source_rgb(cr, 0.2, 0.45, 0.9);
      cairo_rectangle(cr, frame.x + 4, frame.y, frame.width - 8, frame.height);
      cairo_fill(cr);
      style.color = {1, 1, 1, 1};
    }
    if (choice.layout == ChoiceLayout::Alert) {
      cairo_set_source_rgb(cr, 0.2, 0.45, 0.9);
      cairo_rectangle(cr, frame.x, frame.y, frame.width, frame.height);
      cairo_fill(cr);
      style.color = {1, 1, 1, 1};
      style.alignment = render::TextAlignment::Center;
    }
    render::drawText(cr, choice.choices[i], {frame.x + 12, frame.y, frame.width - 24, frame.height},
                     style);
  }
  cairo_destroy(cr);
  x11::presentWindow(*choice.window);
}

std::optional<std::size_t> choiceAt(const ChoiceWindow& choice, x11::Point location) {
  for (std::size_t i = 0; i < choice.choiceFrames.size(); ++i)
    if (choice.choiceFrames[i].contains(location)) return i;
  return std::nullopt;
}

// The menu item under the pointer is highlighted, as a desktop's menus show it.
void pointerMoved(ChoiceWindow& choice, x11::Point location) {
  const auto under = choiceAt(choice, location);
  // Leaving the items clears the highlight, since choiceAt then returns none. Once the menu is
  // answered the highlight stays as it was, and an unchanged one costs no redraw.
  if (under == choice.highlighted || choice.chosen || choice.dismissed) return;
  choice.highlighted = under;
  draw(choice);
}

void mouse(ChoiceWindow& choice, const x11::MouseEvent& event) {
  // The choice is made when the left button is released over an item; a press does nothing.
  if (event.down || event.button != x11::MouseButton::Left) return;
  if (auto clicked = choiceAt(choice, event.location)) {
    choice.chosen = clicked;
    // The window disappears at once, before the loop or the posted task that waits for the answer
    // gets to hideChoiceWindow.
    x11::hideWindow(*choice.window);
  }
}

// Makes the choice's window and shows it, with its callbacks; for an alert, modal for OWNER.
void showChoiceWindow(ChoiceWindow& choice, x11::Point at, std::optional<DialogOwner>& owner,
                      const std::function<void()>& handled) {
  x11::Rect frame = layOut(choice, at);
  // An owner decides the position and takes just the size from layOut.
  if (owner) frame = owner->place(frame.width, frame.height);
  x11::WindowCallbacks callbacks;
  // The callbacks refer to the choice by address, so it must neither move nor be destroyed while
  // its window can still deliver events.
  callbacks.mouse = [&choice, handled](const x11::MouseEvent& event) {
    mouse(choice, event);
    handled();
  };
  callbacks.clickedOutside = [&choice](x11::Point) { choice.dismissed = true; };
  if (choice.layout == ChoiceLayout::Menu)
    callbacks.pointerMoved = [&choice](x11::Point location) { pointerMoved(choice, location); };
  callbacks.key = [&choice, handled](const x11::KeyEvent& event) {
    // The first answer stands: later keys are ignored while the window is being taken down.
    if (!event.down || choice.chosen || choice.dismissed) return;
    if (choice.layout == ChoiceLayout::Menu)
      menuKey(choice, event.keysym);
    else
      choice.chosen = alertKeyChoice(choice, event.keysym);
    handled();
  };
  const auto kind =
      choice.layout == ChoiceLayout::Menu ? x11::WindowKind::Popup : x11::WindowKind::Dialog;
  choice.window =
      x11::createWindow(x11::Host::current().connection(), kind, frame,
                        choice.layout == ChoiceLayout::Menu ? "Menu" : "Alert", callbacks);
  if (owner) owner->adopt(*choice.window);
  draw(choice);
  x11::showWindow(*choice.window);
  // The grabs come after showWindow because X refuses a grab on a window that is not viewable. An
  // alert takes the ordinary keyboard focus instead.
  if (choice.layout == ChoiceLayout::Menu) {
    x11::grabPointer(*choice.window);
    x11::grabKeyboard(*choice.window);
  } else
    x11::focusWindow(*choice.window);
  shownWindows().push_back(&choice);
  noteChange();
}

void hideChoiceWindow(ChoiceWindow& choice) {
  // The list holds plain pointers, so a choice has to be taken out of it here before it is
  // destroyed.
  std::erase(shownWindows(), &choice);
  if (choice.window->pointerGrabbed) x11::releasePointer(*choice.window);
  x11::hideWindow(*choice.window);
}

// Once the user has chosen a button, the sheet goes and its handler runs, after the event that
// chose it (whose callback belongs to the sheet's window).
void finishWhenAnswered(Sheet* sheet) {
  if (!sheet->choice.chosen) return;
  // The sheet is looked up again when the task runs, because several events after the choice may
  // each post one; the first removes the sheet and the others find nothing.
  desktop::post(Host::current().loop(), [sheet] {
    auto& sheets = choiceWindows().sheets;
    auto found = std::find_if(sheets.begin(), sheets.end(),
                              [sheet](const auto& shown) { return shown.get() == sheet; });
    if (found == sheets.end()) return;
    // The sheet leaves the list before its handler is called, so the handler can open another
    // sheet and change the list freely. The window itself lives until this task ends.
    std::unique_ptr<Sheet> finished = std::move(*found);
    sheets.erase(found);
    hideChoiceWindow(finished->choice);
    finished->owner.reset();
    if (finished->answered) finished->answered(*finished->choice.chosen);
  });
}

}  // namespace

// Returns the index of the choice taken, or none if the window was dismissed. The choice lives on
// this stack frame, which the nested loop keeps in place while the callbacks use it.
std::optional<std::size_t> runChoiceWindow(ChoiceLayout layout, const std::string& message,
                                           const std::vector<std::string>& choices, x11::Point at,
                                           mac::NSWindow* sheetParent) {
  ChoiceWindow choice;
  choice.layout = layout;
  choice.message = message;
  choice.choices = choices;
  std::optional<DialogOwner> owner;
  if (layout == ChoiceLayout::Alert) owner.emplace(sheetParent);
  showChoiceWindow(choice, at, owner, [] {});
  runModalLoop([&choice] { return choice.chosen || choice.dismissed; });
  hideChoiceWindow(choice);
  return choice.chosen;
}

void showSheet(const std::string& message, const std::vector<std::string>& choices,
               const std::shared_ptr<mac::NSWindow>& parent,
               std::function<void(std::size_t)> answered) {
  auto sheet = std::make_unique<Sheet>();
  Sheet* shown = sheet.get();
  shown->choice.layout = ChoiceLayout::Alert;
  shown->choice.message = message;
  shown->choice.choices = choices;
  shown->choice.sheet = true;
  shown->answered = std::move(answered);
  shown->owner.emplace(parent.get());
  // The list owns the sheet from here on; its address stays the same when the list grows, so the
  // plain pointer used by the callbacks remains valid.
  choiceWindows().sheets.push_back(std::move(sheet));
  showChoiceWindow(shown->choice, {}, shown->owner, [shown] { finishWhenAnswered(shown); });
}

void runModalLoop(const std::function<bool()>& answered) {
  choiceWindows().running.push_back(&answered);
  // Posted instead of called, so the observer runs from the loop, with this one already counted in
  // modalDepth.
  if (auto observer = choiceWindows().observer) desktop::post(Host::current().loop(), observer);
  runLoopUntil(answered);
  choiceWindows().running.pop_back();
}

int modalDepth() {
  return static_cast<int>(choiceWindows().running.size());
}

bool modalWindowWaiting() {
  const auto& running = choiceWindows().running;
  // Asks the innermost loop alone: one that has its answer but has not returned yet does not count
  // as waiting, even if an outer loop still is.
  return !running.empty() && !(*running.back())();
}

void setModalObserver(std::function<void()> observer) {
  choiceWindows().observer = std::move(observer);
}

const ChoiceWindow* shownChoiceWindow() {
  // One answered goes at once, though the loop that waits for it may not have returned yet.
  for (auto it = shownWindows().rbegin(); it != shownWindows().rend(); ++it) {
    if (!(*it)->chosen && !(*it)->dismissed) return *it;
  }
  return nullptr;
}

bool dismissShownMenu() {
  for (auto it = shownWindows().rbegin(); it != shownWindows().rend(); ++it) {
    if ((*it)->chosen || (*it)->dismissed) continue;
    // The newest unanswered window decides: an alert above a menu gives false, and the menu stays
    // open.
    if ((*it)->layout != ChoiceLayout::Menu) return false;
    (*it)->dismissed = true;
    return true;
  }
  return false;
}

std::optional<x11::Rect> choiceFrameOnScreen(const ChoiceWindow& choice, std::size_t index) {
  if (index >= choice.choiceFrames.size()) return std::nullopt;
  auto frame = x11::windowFrameOnScreen(*choice.window);
  if (!frame) return std::nullopt;
  const x11::Rect& item = choice.choiceFrames[index];
  // Shifts the item's frame by where the server has the window: an item at (0, 28) in a menu at
  // (1700, 24) is at (1700, 52) on the screen.
  return x11::Rect{frame->x + item.x, frame->y + item.y, item.width, item.height};
}

}  // namespace desktop
