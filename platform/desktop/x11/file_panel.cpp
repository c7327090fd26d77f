/*
 * Shows a modal panel for picking a path and turns clicks and keys into a URL or a cancellation.
 * runFilePanel keeps the FilePanel on its stack and gives the window callbacks that change this
 * state and redraw it while there is no answer; the modal loop ends once chosen or cancelled is
 * set. Changes to the path are followed by list, which reads the folder's names again when needed.
 * Drawing, hit tests and partFrame use the same rectangles, so a moved constant moves all three.
 * Running panels are registered in shownPanels, where shownFilePanel looks for the one still
 * waiting.
 */
#include "platform/desktop/x11/file_panel.h"

#include "platform/desktop/x11/choice_window.h"
#include "platform/desktop/x11/dialog_owner.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/host.h"
#include "platform/model/open_panel_choice.h"
#include "render/text.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The layout is in the window's own coordinates, from its top left.
constexpr double kWidth = 480;
constexpr double kHeight = 380;
constexpr double kMargin = 16;
constexpr double kRowHeight = 20;
constexpr double kButtonWidth = 88;
constexpr double kButtonHeight = 28;
constexpr x11::Rect kMessage{kMargin, kMargin, kWidth - 2 * kMargin, 24};
constexpr x11::Rect kField{kMargin, 48, kWidth - 2 * kMargin, 26};
// Ten rows of kRowHeight: one for the folder's name and nine for files.
constexpr x11::Rect kList{kMargin, 84, kWidth - 2 * kMargin, 200};
constexpr x11::Rect kNote{kMargin, 290, kWidth - 2 * kMargin, 32};
// Placed from the bottom right corner: x is 480 - 16 - 88 = 376 and y is 380 - 16 - 28 = 336.
// Cancel follows from it, 8 to the left, at x 280.
constexpr x11::Rect kPrompt{kWidth - kMargin - kButtonWidth, kHeight - kMargin - kButtonHeight,
                            kButtonWidth, kButtonHeight};
constexpr x11::Rect kCancel{kPrompt.x - 8 - kButtonWidth, kPrompt.y, kButtonWidth, kButtonHeight};

// X's key symbols for the keys the field reacts to.
constexpr x11::KeySymbol kBackSpace = 0xff08;
constexpr x11::KeySymbol kReturn = 0xff0d;
constexpr x11::KeySymbol kKeypadEnter = 0xff8d;
constexpr x11::KeySymbol kEscape = 0xff1b;

// The newest panel is last. The pointers are to locals of runFilePanel, so each must be removed
// before that call returns.
std::vector<FilePanel*>& shownPanels() {
  return Host::current().state<std::vector<FilePanel*>>();
}

// The folder the field's text is in: the text itself when it names a folder, else the folder
// of its last part; the one listed before while neither exists.
fs::path folderOf(const std::string& path, const fs::path& before) {
  // With an error code is_directory reports a failure as false instead of throwing, as half-typed
  // paths often name nothing.
  std::error_code error;
  // If /tmp is a folder, "/tmp/" gives "/tmp/" and "/tmp/no" gives "/tmp". A bare "no" has no
  // parent and keeps the folder listed before.
  if (!path.empty() && path.back() == '/' && fs::is_directory(path, error)) return path;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && fs::is_directory(parent, error)) return parent;
  return before;
}

void list(FilePanel& shown) {
  const fs::path folder = folderOf(shown.path, shown.folder);
  // Typing a name within the same folder keeps the names already read; an empty listing is read
  // again each time.
  if (folder == shown.folder && !shown.files.empty()) return;
  shown.folder = folder;
  shown.files = model::openPanelEntries(*shown.panel, folder);
}

render::Rect box(const x11::Rect& frame) {
  return {frame.x, frame.y, frame.width, frame.height};
}

void drawButton(cairo_t* cr, const x11::Rect& frame, const std::string& title, bool isDefault) {
  if (isDefault) {
    cairo_set_source_rgb(cr, 0.2, 0.45, 0.9);
  } else {
    cairo_set_source_rgb(cr, 1, 1, 1);
  }
  cairo_rectangle(cr, frame.x, frame.y, frame.width, frame.height);
  // Keeps the path, which the stroke below needs for the outline.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  render::TextStyle style;
  style.alignment = render::TextAlignment::Center;
  if (isDefault) style.color = {1, 1, 1, 1};
  render::drawText(cr, title, {frame.x + 6, frame.y, frame.width - 12, frame.height}, style);
}

void drawList(cairo_t* cr, const FilePanel& shown) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, kList.x, kList.y, kList.width, kList.height);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  cairo_stroke(cr);
  render::TextStyle heading;
  heading.bold = true;
  render::drawText(cr, shown.folder.string(), {kList.x + 8, kList.y, kList.width - 16, kRowHeight},
                   heading);
  // 200 / 20 is ten rows, less the heading: nine names are drawn. Names beyond those can only be
  // reached by typing.
  const auto rows = static_cast<std::size_t>(kList.height / kRowHeight) - 1;
  for (std::size_t i = 0; i < shown.files.size() && i < rows; ++i) {
    render::drawText(
        cr, shown.files[i],
        {kList.x + 20, kList.y + kRowHeight * double(i + 1), kList.width - 28, kRowHeight}, {});
  }
}

// Repaints the whole panel, so nothing of an earlier state, such as a longer path or an old note,
// is left in the image.
void draw(FilePanel& shown) {
  cairo_t* cr = cairo_create(shown.window->image);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_rectangle(cr, 0.5, 0.5, kWidth - 1, kHeight - 1);
  cairo_stroke(cr);
  render::TextStyle bold;
  bold.bold = true;
  render::drawText(cr, shown.panel->message(), box(kMessage), bold);

  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, kField.x, kField.y, kField.width, kField.height);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.3, 0.5, 0.9);
  cairo_stroke(cr);
  // The end of a long path is what is being typed: it stays in view, with the caret after it.
  const render::TextStyle plain;
  const double room = kField.width - 16;
  // A copy is shortened for display; shown.path stays whole. The caret is measured with the text,
  // so it fits in the room as well.
  std::string shownText = shown.path;
  while (!shownText.empty() && render::textWidth(cr, shownText + "|", plain) > room)
    shownText.erase(0, 1);
  render::drawText(cr, shownText + "|", {kField.x + 8, kField.y, room, kField.height}, plain);

  drawList(cr, shown);
  if (!shown.note.empty()) {
    render::TextStyle warning;
    warning.color = {0.8, 0.1, 0.1, 1};
    warning.wrap = true;
    render::drawText(cr, shown.note, box(kNote), warning);
  }
  drawButton(cr, kCancel, "Cancel", false);
  drawButton(cr, kPrompt, shown.panel->prompt(), true);
  cairo_destroy(cr);
  x11::presentWindow(*shown.window);
}

void choose(FilePanel& shown) {
  model::OpenPanelChoice choice = model::openPanelChoice(*shown.panel, shown.path);
  // Setting chosen makes answered() true, which ends the modal loop. A refusal leaves it false,
  // and the panel stays.
  if (choice.url) {
    shown.chosen = std::move(choice.url);
  } else {
    shown.note = choice.refusal;
  }
}

void mouse(FilePanel& shown, const x11::MouseEvent& event) {
  // A click counts when the left button is released, wherever it was pressed; the press itself
  // does nothing.
  if (event.down || event.button != x11::MouseButton::Left) return;
  if (kPrompt.contains(event.location)) {
    choose(shown);
  } else if (kCancel.contains(event.location)) {
    shown.cancelled = true;
  } else if (kList.contains(event.location)) {
    // A click at y 130 gives (130 - 84) / 20 = 2.3, so row 2, which is files[1]. Row 0 is the
    // heading, and rows past the last name are ignored.
    const auto row = static_cast<std::size_t>((event.location.y - kList.y) / kRowHeight);
    if (row == 0 || row > shown.files.size()) return;
    // Listed folders end in "/", so a click on "sub/" in /tmp makes the path "/tmp/sub/" and list
    // then goes into that folder.
    shown.path = (shown.folder / shown.files[row - 1]).string();
    shown.note.clear();
    list(shown);
  }
}

void key(FilePanel& shown, const x11::KeyEvent& event) {
  if (!event.down) return;
  if (event.keysym == kReturn || event.keysym == kKeypadEnter) {
    choose(shown);
  } else if (event.keysym == kEscape) {
    shown.cancelled = true;
  } else if (event.keysym == kBackSpace) {
    // A whole UTF-8 character goes, not a byte of it.
    while (!shown.path.empty() && (static_cast<unsigned char>(shown.path.back()) & 0xc0) == 0x80)
      shown.path.pop_back();
    // The loop has removed the continuation bytes, and this removes the byte that leads them: of
    // c3 a9, a9 goes there and c3 here. An ASCII character skips the loop.
    if (!shown.path.empty()) shown.path.pop_back();
  } else if (!event.text.empty() && static_cast<unsigned char>(event.text.front()) >= 0x20 &&
             event.text.front() != 0x7f) {
    // The test on the first byte is unsigned, so UTF-8 text from 0x80 up is accepted, while
    // control characters and delete are left out.
    shown.path += event.text;
  } else {
    return;
  }
  shown.note.clear();
  list(shown);
}

// Where a part is in the panel's window, from its top left.
x11::Rect partFrame(FilePanelPart part) {
  switch (part) {
    case FilePanelPart::Field:
      return kField;
    case FilePanelPart::Cancel:
      return kCancel;
    case FilePanelPart::Prompt:
      return kPrompt;
  }
  // Reached only by a value that is none of the enumerators.
  return kField;
}

}  // namespace

std::optional<mac::NSURL> runFilePanel(const mac::NSOpenPanel& panel) {
  // The callbacks hold a reference to this local, which works because the modal loop finishes
  // before the function returns.
  FilePanel shown;
  shown.panel = &panel;
  shown.folder = model::openPanelStartingFolder();
  shown.files = model::openPanelEntries(panel, shown.folder);
  x11::WindowCallbacks callbacks;
  callbacks.mouse = [&shown](const x11::MouseEvent& event) {
    mouse(shown, event);
    if (!shown.answered()) draw(shown);
  };
  callbacks.key = [&shown](const x11::KeyEvent& event) {
    key(shown, event);
    if (!shown.answered()) draw(shown);
  };
  // No redraw is needed here: the loop's condition sees the cancellation.
  callbacks.closeRequested = [&shown] { shown.cancelled = true; };
  const DialogOwner owner;
  shown.window = x11::createWindow(x11::Host::current().connection(), x11::WindowKind::Dialog,
                                   owner.place(kWidth, kHeight),
                                   panel.message().empty() ? "Open" : panel.message(), callbacks);
  owner.adopt(*shown.window);
  draw(shown);
  x11::showWindow(*shown.window);
  x11::focusWindow(*shown.window);
  // Registered once the window exists, since filePanelPartOnScreen dereferences the window of a
  // panel found this way.
  shownPanels().push_back(&shown);
  runModalLoop([&shown] { return shown.answered(); });
  std::erase(shownPanels(), &shown);
  x11::hideWindow(*shown.window);
  // Still empty after a cancellation, which is how the caller learns of it.
  return shown.chosen;
}

const FilePanel* shownFilePanel() {
  // Looks from the newest back, passing over a panel that has its answer but whose loop has not
  // returned yet.
  for (auto it = shownPanels().rbegin(); it != shownPanels().rend(); ++it) {
    if (!(*it)->answered()) return *it;
  }
  return nullptr;
}

std::optional<x11::Rect> filePanelPartOnScreen(const FilePanel& shown, FilePanelPart part) {
  auto frame = x11::windowFrameOnScreen(*shown.window);
  if (!frame) return std::nullopt;
  const x11::Rect inWindow = partFrame(part);
  // With the window at (100, 50) the prompt button is at (476, 386).
  return x11::Rect{frame->x + inWindow.x, frame->y + inWindow.y, inWindow.width, inWindow.height};
}

}  // namespace desktop
