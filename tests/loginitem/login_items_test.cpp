/*
 * Drives the launch-on-startup operations against a simulated login items list. Each test gives a
 * starting list, which builds a fresh world, then runs an operation inside that world's act and
 * compares the remaining paths in order, and often the output lines too. An entry counts as the
 * app's only if it still resolves, in plain or directory form; other entries must keep their
 * place. The last test builds a world directly to see bad lists refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "loginitem/add_loginitem.h"
#include "loginitem/launch_on_startup.h"
#include "platform/sim/login_items_list.h"
#include "platform/sim/world_options.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string kApp = STAGECURTAIN_BUNDLE_PATH;
const std::string kOther = "/Applications/Other.app";
const std::string kOld = "/Applications/Old.app";

nlohmann::json unresolvable(const std::string& path) {
  return {{"path", path}, {"resolves", false}};
}
// The app's path as a directory URL: the same path text, another URL.
nlohmann::json directoryForm(const std::string& path) {
  return {{"path", path}, {"directory", true}};
}

// The text of a list item as both the output and description() give it. Ids follow the order of
// the given list, starting at 1.
std::string removedLine(unsigned id, const NSURL& url) {
  return "<LSSharedFileListItem id=" + std::to_string(id) + " url=" + url.absoluteString() + ">";
}

// The login items of a world in which the app has not run: each test drives the operations
// directly.
class LoginItems : public testing::Test {
 protected:
  // A list of entries, also of one: a braced json of one element is that element with clang.
  void given(const std::vector<nlohmann::json>& items) {
    // Assigning the new world alone would construct it before the old one is destroyed, so two
    // would exist for a moment.
    world_.reset();  // one world at a time
    world_ = std::make_unique<AppWorld>(nlohmann::json{{"loginItems", nlohmann::json(items)}});
  }
  std::vector<std::string> setLaunchOnStartup(bool enabled) {
    (*world_)->act([enabled] { LaunchOnStartup::setLaunchOnStartup(enabled); });
    return (*world_)->loginItems().paths();
  }
  // Takes the lines away, so a second call sees only what was written since the first.
  std::vector<std::string> output() { return (*world_)->takeOutput(); }

  std::unique_ptr<AppWorld> world_;
};

TEST_F(LoginItems, AnEmptyListGetsTheAppAsItsOnlyEntry) {
  // The braces make an empty vector, which given turns into an empty JSON array.
  given({});
  EXPECT_THAT(setLaunchOnStartup(true), ElementsAre(kApp));
}

TEST_F(LoginItems, TheAppGoesAfterTheLastEntryEvenOneThatNoLongerResolves) {
  given({kOther, unresolvable(kOld)});
  EXPECT_THAT(setLaunchOnStartup(true), ElementsAre(kOther, kOld, kApp));
}

TEST_F(LoginItems, AnAppAlreadyListedIsNotAddedAgain) {
  given({kOther, kApp, kOld});
  EXPECT_THAT(setLaunchOnStartup(true), ElementsAre(kOther, kApp, kOld));
  // Turning the setting on twice must change nothing, neither the count nor the order.
  EXPECT_THAT(setLaunchOnStartup(true), ElementsAre(kOther, kApp, kOld));
}

TEST_F(LoginItems, OneRemovalTakesOutEveryEntryOfTheApp) {
  given({kApp, kOther, kApp});
  EXPECT_THAT(setLaunchOnStartup(false), ElementsAre(kOther));
  // Two entries go but only one line is written, for the last one removed: the app was first and
  // third, so the id is 3.
  EXPECT_THAT(output(), ElementsAre(removedLine(3, NSURL::fileURLWithPath(kApp))));
  EXPECT_THAT(setLaunchOnStartup(false), ElementsAre(kOther));
  EXPECT_THAT(output(), IsEmpty());
}

TEST_F(LoginItems, AnEntryThatNoLongerResolvesIsNeverMatchedNorRemoved) {
  given({unresolvable(kApp)});
  // The stale entry does not count as the app, so a second one is appended with id 2. Turning the
  // setting off then removes that one alone.
  EXPECT_THAT(setLaunchOnStartup(true), ElementsAre(kApp, kApp));
  EXPECT_THAT(setLaunchOnStartup(false), ElementsAre(kApp));
  EXPECT_THAT(output(), ElementsAre(removedLine(2, NSURL::fileURLWithPath(kApp))));
  EXPECT_THAT(setLaunchOnStartup(false), ElementsAre(kApp));
  EXPECT_THAT(output(), IsEmpty());
  EXPECT_FALSE((*world_)->loginItems().entries().front().resolves);
}

// An entry made with the bundle's directory URL is the app's too, for adding and for removing.
TEST_F(LoginItems, AnEntryInDirectoryFormIsTheApps) {
  given({kOther, directoryForm(kApp)});
  EXPECT_THAT(setLaunchOnStartup(true), ElementsAre(kOther, kApp));
  EXPECT_THAT(setLaunchOnStartup(false), ElementsAre(kOther));
  // The second argument marks a directory, which puts a trailing slash on the URL; the line shows
  // the entry's own URL, not the plain form.
  EXPECT_THAT(output(), ElementsAre(removedLine(2, NSURL::fileURLWithPath(kApp, true))));

  // With both forms in one list, a single removal has to clear both.
  given({directoryForm(kApp), kApp});
  EXPECT_THAT(setLaunchOnStartup(false), IsEmpty());
}

TEST_F(LoginItems, TheSearchGivesTheFirstMatchAndTheLastEntryAsAnchor) {
  given({kOther, kApp, kApp, unresolvable(kOld)});
  LaunchOnStartup::References found;
  std::string existing, anchor;
  (*world_)->act([&] {
    found = LaunchOnStartup::loginItemReferences();
    // A missing match becomes empty text, so the comparison below fails instead of a null pointer
    // being followed.
    existing = found.existing ? found.existing->description() : "";
    anchor = found.anchor ? found.anchor->description() : "";
  });
  EXPECT_EQ(existing, removedLine(2, NSURL::fileURLWithPath(kApp)));
  // The anchor is the last entry even though it no longer resolves, which is how the app ends up
  // behind stale entries.
  EXPECT_EQ(anchor, removedLine(4, NSURL::fileURLWithPath(kOld)));

  given({});
  (*world_)->act([&] { found = LaunchOnStartup::loginItemReferences(); });
  EXPECT_EQ(found.existing, nullptr);
  // An empty list has no last entry, so the anchor is the marker for the front of the list rather
  // than null.
  EXPECT_EQ(found.anchor, kLSSharedFileListItemBeforeFirst);
}

TEST_F(LoginItems, RemovingWhatIsNotListedFindsNothing) {
  given({kOther, unresolvable(kApp)});
  // Starts as something other than null, so the null expected below can only come from the call.
  LSSharedFileListItemRef removed = kLSSharedFileListItemBeforeFirst;
  (*world_)->act([&] { removed = addLoginitem().itemRefInLoginItems(); });
  EXPECT_EQ(removed, nullptr);
  EXPECT_THAT((*world_)->loginItems().paths(), ElementsAre(kOther, kApp));
}

TEST(LoginItemsWorld, AMalformedListIsRefusedWithItsFault) {
  // The faults are text in place of a list, an entry without a path, a resolves value that is
  // text, and a bare number.
  for (const nlohmann::json& items :
       {nlohmann::json("x"), nlohmann::json({{{"resolves", false}}}),
        nlohmann::json({{{"path", "/a.app"}, {"resolves", "no"}}}), nlohmann::json({5})}) {
    sim::WorldOptions options;
    options.world = {{"loginItems", items}};
    options.defaultsPath = testing::TempDir() + "login-items-defaults.plist";
    // The variable needs a name: sim::World(options); on its own would declare a new variable
    // called options instead of passing this one.
    EXPECT_THROW(sim::World world(options), std::invalid_argument) << items.dump();
  }
}

}  // namespace
