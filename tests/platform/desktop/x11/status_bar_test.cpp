#include "platform/status_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/desktop/app_paths.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "platform/event.h"
#include "platform/image.h"
#include "tests/platform/desktop/built_app_bundle.h"
#include "tests/platform/desktop/x11/plain_popover.h"
#include "tests/support/desktop_session.h"
#include "tests/support/session_services.h"
#include "tests/support/status_notifier_watcher.h"

using namespace mac;

namespace {

// The status button's target: the event current when each togglePopover: came.
class ClickTarget : public NSObject {
 public:
  ClickTarget() {
    exposeSelector("togglePopover:", [this](const Id&) {
      types.push_back(NSApplication::sharedApplication()->currentEvent()->type());
    });
  }
  std::vector<NSEventType> types;
};

// The app's status item with the bundle's status image, on a desktop with a tray and a
// session bus.
struct StatusItemOnADesktop {
  SessionServices services;
  DesktopSession session{{.tray = true}};
  BuiltAppBundle bundle;
  std::unique_ptr<x11::Host> host = x11::Host::open(session.display().c_str());
  std::shared_ptr<ClickTarget> target = std::make_shared<ClickTarget>();
  std::shared_ptr<NSStatusItem> item;

  void makeItem() {
    item = NSStatusBar::systemStatusBar()->statusItemWithLength(NSVariableStatusItemLength);
    item->button()->setImage(NSImage::imageNamed("logo-initial-small"));
    item->button()->setTarget(target);
    item->button()->setAction("togglePopover:");
    item->button()->sendActionOn(NSEventMaskLeftMouseUp | NSEventMaskRightMouseUp);
  }

  // Runs the app's loop until DONE (asked again at least every 20 ms), within a generous limit.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = desktop::Clock::now() + std::chrono::seconds(20);
    while (!done() && desktop::Clock::now() < deadline)
      desktop::runLoopUntil(done, desktop::Clock::now() + std::chrono::milliseconds(20));
    return done();
  }
};

std::string stringProperty(const StatusNotifierWatcher& watcher, const std::string& service,
                           const char* name) {
  GVariant* value = watcher.itemProperty(service, name);
  if (!value) return "(unreadable)";
  // A string as it is, anything else in GVariant's text form ("false").
  gchar* printed = g_variant_print(value, FALSE);
  std::string text = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)
                         ? g_variant_get_string(value, nullptr)
                         : printed;
  g_free(printed);
  g_variant_unref(value);
  return text;
}

struct Pixmap {
  int width = 0;
  int height = 0;
  std::size_t bytes = 0;
  bool opaquePixels = false;  // some pixel's alpha is not zero
};

std::vector<Pixmap> iconPixmaps(const StatusNotifierWatcher& watcher, const std::string& service) {
  std::vector<Pixmap> pixmaps;
  GVariant* value = watcher.itemProperty(service, "IconPixmap");
  if (!value) return pixmaps;
  GVariantIter iter;
  g_variant_iter_init(&iter, value);
  gint32 width = 0;
  gint32 height = 0;
  GVariant* bytes = nullptr;
  while (g_variant_iter_next(&iter, "(ii@ay)", &width, &height, &bytes)) {
    gsize size = 0;
    auto* data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(bytes, &size, 1));
    bool opaque = false;
    for (gsize i = 0; i < size; i += 4) opaque = opaque || data[i] != 0;  // A first
    pixmaps.push_back({width, height, size, opaque});
    g_variant_unref(bytes);
  }
  g_variant_unref(value);
  return pixmaps;
}

}  // namespace

TEST(DesktopStatusBar, OnANotifierWatcherIsAnItemThatServesItsIconAndItsClicks) {
  StatusItemOnADesktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  StatusNotifierWatcher watcher(desktop.services.busAddress());
  desktop.makeItem();

  const std::string service = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
  ASSERT_TRUE(desktop.runUntil([&] { return !watcher.registeredItems().empty(); }));
  EXPECT_EQ(watcher.registeredItems(), std::vector<std::string>{service});
  // The panel shows it instead of the tray, which would show it twice.
  EXPECT_FALSE(desktop::statusItemInTray());

  EXPECT_EQ(stringProperty(watcher, service, "Status"), "Active");
  EXPECT_EQ(stringProperty(watcher, service, "Category"), "ApplicationStatus");
  EXPECT_EQ(stringProperty(watcher, service, "ItemIsMenu"), "false");
  GVariant* toolTip = watcher.itemProperty(service, "ToolTip");
  ASSERT_NE(toolTip, nullptr);
  ASSERT_TRUE(g_variant_is_of_type(toolTip, G_VARIANT_TYPE("(sa(iiay)ss)")));
  const gchar* toolTipTitle = nullptr;
  g_variant_get_child(toolTip, 2, "&s", &toolTipTitle);
  EXPECT_STREQ(toolTipTitle, "Stagecurtain");
  g_variant_unref(toolTip);
  auto pixmaps = iconPixmaps(watcher, service);
  ASSERT_FALSE(pixmaps.empty());
  for (const Pixmap& pixmap : pixmaps) {
    SCOPED_TRACE(pixmap.width);
    EXPECT_EQ(pixmap.width, pixmap.height);
    EXPECT_GE(pixmap.width, 24);
    EXPECT_EQ(pixmap.bytes, std::size_t(pixmap.width) * pixmap.height * 4);
    EXPECT_TRUE(pixmap.opaquePixels);
  }

  // A left click, a right click, and the middle one a panel sends as the secondary action.
  struct Case {
    const char* method;
    NSEventType type;
  } cases[] = {{"Activate", NSEventType::LeftMouseUp},
               {"ContextMenu", NSEventType::RightMouseUp},
               {"SecondaryActivate", NSEventType::LeftMouseUp}};
  x11::Connection& connection = x11::Host::current().connection();
  int x = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    desktop.target->types.clear();
    // The user's pointer is on the panel's icon.
    ASSERT_TRUE(x11::movePointer(connection, {double(++x), 700}));
    x11::sync(connection);
    ASSERT_TRUE(watcher.callItem(service, c.method, x, 700));
    ASSERT_TRUE(desktop.runUntil([&] { return !desktop.target->types.empty(); }));
    EXPECT_EQ(desktop.target->types, std::vector<NSEventType>{c.type});
    // What opens for the click opens where the panel was clicked.
    auto frame = desktop::statusButtonFrame(*desktop.item->button());
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->x, x);
    EXPECT_EQ(frame->y, 700);
  }

  // A panel that gives a point off its icon (its own corner): the click was where the pointer
  // is.
  ASSERT_TRUE(x11::movePointer(connection, {900, 780}));
  x11::sync(connection);
  desktop.target->types.clear();
  ASSERT_TRUE(watcher.callItem(service, "Activate", 0, 0));
  ASSERT_TRUE(desktop.runUntil([&] { return !desktop.target->types.empty(); }));
  EXPECT_EQ(desktop::statusButtonFrame(*desktop.item->button()), (x11::Rect{900, 780, 1, 1}));
  ASSERT_TRUE(x11::movePointer(connection, {double(x), 700}));
  x11::sync(connection);
  ASSERT_TRUE(watcher.callItem(service, "Activate", x, 700));
  ASSERT_TRUE(desktop.runUntil([&] { return desktop.target->types.size() > 1; }));

  // The popover the action shows opens under the point the panel was clicked at.
  auto popover = makePlainPopover();
  popover->showRelativeToRect(desktop.item->button()->bounds(), desktop.item->button(),
                              NSRectEdge::MinY);
  ASSERT_TRUE(desktop.runUntil([] { return desktop::popoverFrame().has_value(); }));
  const x11::Rect shown = *desktop::popoverFrame();
  EXPECT_NEAR(shown.x + shown.width / 2, x, 1);
  EXPECT_NEAR(shown.y, 700 + 8, 2);  // the arrow's length below it
  popover->performClose(nullptr);

  const int before = watcher.newIcons();
  desktop.item->button()->setImage(NSImage::imageNamed("logo-active-small"));
  EXPECT_TRUE(desktop.runUntil([&] { return watcher.newIcons() > before; }));
}

TEST(DesktopStatusBar, WithoutANotifierWatcherDocksInTheTrayAndGoesBackThereWhenOneQuits) {
  StatusItemOnADesktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  desktop.makeItem();
  EXPECT_TRUE(desktop.runUntil([] { return desktop::statusItemInTray(); }));

  // A panel that starts later takes the item; when it quits the tray has it again.
  auto watcher = std::make_unique<StatusNotifierWatcher>(desktop.services.busAddress());
  ASSERT_TRUE(desktop.runUntil([&] { return !watcher->registeredItems().empty(); }));
  EXPECT_TRUE(desktop.runUntil([] { return !desktop::statusItemInTray(); }));
  watcher.reset();
  EXPECT_TRUE(desktop.runUntil([] { return desktop::statusItemInTray(); }));
  EXPECT_TRUE(desktop.runUntil(
      [&] { return desktop::statusButtonFrame(*desktop.item->button()).has_value(); }));
}

TEST(DesktopStatusBar, TheTrayIconShowsItsTooltipWhileThePointerRestsOnIt) {
  StatusItemOnADesktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  desktop.makeItem();
  const NSView& button = *desktop.item->button();
  ASSERT_TRUE(desktop.runUntil([&] { return desktop::statusButtonFrame(button).has_value(); }));
  const x11::Rect icon = *desktop::statusButtonFrame(button);
  x11::Connection& connection = x11::Host::current().connection();

  ASSERT_TRUE(x11::movePointer(connection, {icon.x + icon.width / 2, icon.y + icon.height / 2}));
  ASSERT_TRUE(desktop.runUntil([&] { return desktop::statusTooltipFrame(button).has_value(); }));
  const x11::Rect tooltip = *desktop::statusTooltipFrame(button);
  EXPECT_GE(tooltip.y, icon.y + icon.height);  // under the icon at the top of the screen
  EXPECT_GT(tooltip.width, 40);                // room for the app's name

  // Leaving the icon takes it away; coming back and clicking before it shows keeps it away.
  ASSERT_TRUE(x11::movePointer(connection, {400, 400}));
  EXPECT_TRUE(desktop.runUntil([&] { return !desktop::statusTooltipFrame(button).has_value(); }));
  ASSERT_TRUE(x11::clickAt(connection, {icon.x + icon.width / 2, icon.y + icon.height / 2},
                           x11::MouseButton::Right));
  const auto until = desktop::Clock::now() + std::chrono::milliseconds(800);
  desktop.runUntil([&] {
    return desktop::Clock::now() >= until || desktop::statusTooltipFrame(button).has_value();
  });
  EXPECT_FALSE(desktop::statusTooltipFrame(button).has_value());
}
