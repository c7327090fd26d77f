/*
 * Checks how the app hides and shows other applications, using a simulated list of running ones.
 * Hiding works in two passes over the apps found at the start: one at once, the other after the
 * calling step has returned. For this reason the tests wrap calls in act(), and put whatever
 * should happen between the passes inside the same step. Request counters on each simulated app
 * tell being asked apart from being hidden. The last group of tests covers the simulated list
 * itself.
 */
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "common/globals.h"
#include "platform/application.h"
#include "platform/sim/application_list.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using nlohmann::json;
using sim::SimulatedApplication;
constexpr auto kRegular = NSApplicationActivationPolicy::Regular;

// Policy 0 is a regular app, 1 an accessory (agent) and 2 a prohibited one, the values of
// NSApplicationActivationPolicy.
json app(const char* name, int policy, bool hidden = false) {
  return {{"name", name}, {"policy", policy}, {"hidden", hidden}};
}

// A list of apps, also of one: a braced json of one element is that element with clang.
json worldWithApps(const std::vector<json>& apps) {
  return {{"apps", json(apps)}};
}

void hideAllApps() {
  mainViewController()->hideAllApps();
}
void showAllHiddenApps() {
  mainViewController()->showAllHiddenApps();
}

// A launched app on a world with Finder and three ordinary apps, Safari before Mail.
class AppHiding : public ::testing::Test {
 protected:
  AppHiding()
      : world(worldWithApps(
            {app("Finder", 0), app("Safari", 0), app("Mail", 0), app("Keynote", 0)})) {
    world->launchApp();
  }

  // The returned pointer shares ownership, so a test can still read an app's counters after the
  // app has quit and left the list.
  std::shared_ptr<SimulatedApplication> find(const std::string& name) {
    return world->apps().find(name);
  }

  AppWorld world;
};

TEST(AppHidingFinderTest, KeepsOnlyAppsNamedFinderInAnyLetterCase) {
  struct Case {
    std::optional<std::string> name;
    bool hidden;
  };
  // The whole name has to match: a trailing space or an added word makes it another app. The
  // dotted capital "İ" is not a case variant of "i" here, so "FİNDER" is hidden, as are apps with
  // an empty name or none.
  const Case cases[] = {
      {"Finder", false},    {"FINDER", false}, {"finder", false},    {"fInDeR", false},
      {"Finder2", true},    {"Finder ", true}, {"The Finder", true}, {"FİNDER", true},
      {std::nullopt, true}, {"", true},
  };
  std::vector<json> apps;
  for (const Case& c : cases) {
    apps.push_back({{"name", c.name ? json(*c.name) : json(nullptr)}, {"policy", 0}});
  }
  AppWorld world(worldWithApps(apps));
  world->launchApp();

  world->act(hideAllApps);

  // The described apps come first and in their given order, with the launched app after them, so
  // the index of a case is also the index of its app.
  const auto& running = world->apps().running();
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(cases[index].name.value_or("(no name)"));
    EXPECT_EQ(running[index]->isHidden(), cases[index].hidden);
    // Once in each of the two passes, or never.
    EXPECT_EQ(running[index]->hideRequests(), cases[index].hidden ? 2 : 0);
  }
}

TEST(AppHidingFinderTest, KeepsFinderWhateverTheUsersLocale) {
  AppWorld world(worldWithApps({app("FINDER", 0)}));
  world->launchApp();
  // The default locale belongs to the whole process. It is put back before the expectation, so a
  // failure here cannot affect other tests.
  const icu::Locale previous = icu::Locale::getDefault();
  // ICU functions do nothing when they are passed a failure code, so the status must start as
  // U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("tr", "TR"), status);  // where "I" lowers to a dotless "ı"

  world->act(hideAllApps);

  icu::Locale::setDefault(previous, status);
  EXPECT_FALSE(world->apps().find("FINDER")->isHidden());
}

TEST(AppHidingPolicy, LeavesAppsThatAreNotRegularAlone) {
  AppWorld world(worldWithApps({app("Spotlight", 1), app("Agent", 1, true), app("Daemon", 2),
                                app("Helper", 2, true), app("Safari", 0)}));
  world->launchApp();

  world->act(hideAllApps);
  // A step of its own, so the second hiding pass is over before anything is shown again.
  world->act(showAllHiddenApps);

  for (const auto& application : world->apps().running()) {
    if (application->activationPolicy() == kRegular) continue;
    SCOPED_TRACE(application->localizedName().value_or("(no name)"));
    EXPECT_EQ(application->hideRequests(), 0);
    EXPECT_EQ(application->unhideRequests(), 0);
  }
  EXPECT_TRUE(world->apps().find("Agent")->isHidden());
  EXPECT_FALSE(world->apps().find("Daemon")->isHidden());
  // The app itself is an agent too, so it is never hidden.
  EXPECT_EQ(world->apps().thisApp()->hideRequests(), 0);
  // The regular one went both ways.
  EXPECT_EQ(world->apps().find("Safari")->unhideRequests(), 1);
}

TEST_F(AppHiding, HidesOnceMoreAfterTheCallingStepReturns) {
  auto safari = find("Safari");
  // Starts at -1, a count that cannot occur, so the check fails if the step never ran.
  int requestsWithinTheStep = -1;
  world->act([&] {
    hideAllApps();
    requestsWithinTheStep = safari->hideRequests();
    // Undoes the first pass without counting as a request. Safari can only end up hidden through
    // the second pass, which brings its count from 1 to 2.
    safari->setHiddenByUser(false);  // shown again before the step is over
  });

  EXPECT_EQ(requestsWithinTheStep, 1);
  EXPECT_TRUE(safari->isHidden());
  EXPECT_EQ(safari->hideRequests(), 2);
}

TEST_F(AppHiding, AppLaunchedAfterHidingIsNotHiddenButIsShownAgain) {
  std::shared_ptr<SimulatedApplication> notes;
  world->act([&] {
    hideAllApps();
    notes = world->apps().launch("Notes", kRegular);  // between the two passes
  });
  EXPECT_FALSE(notes->isHidden());
  // A count of 0 shows that the second pass reuses the list of the first instead of reading the
  // running apps anew.
  EXPECT_EQ(notes->hideRequests(), 0);

  // Notes was never hidden by the app, yet showing must include it: what counts is being hidden at
  // that moment, not who did it.
  ASSERT_TRUE(world->apps().hide("Notes"));
  world->act(showAllHiddenApps);

  EXPECT_FALSE(notes->isHidden());
}

TEST_F(AppHiding, ShowsEveryHiddenRegularAppIncludingThoseTheUserHid) {
  ASSERT_TRUE(world->apps().hide("Keynote"));
  world->act(showAllHiddenApps);
  EXPECT_FALSE(find("Keynote")->isHidden());

  world->act(hideAllApps);
  world->act(showAllHiddenApps);

  for (const char* name : {"Safari", "Mail", "Keynote"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(find(name)->isHidden());
  }
  // Only hidden apps are asked.
  EXPECT_EQ(find("Finder")->unhideRequests(), 0);
  // Mail was visible during the first showing and was not asked then. The single request comes
  // from the second showing.
  EXPECT_EQ(find("Mail")->unhideRequests(), 1);
}

TEST_F(AppHiding, AppThatQuitsBetweenThePassesIsAskedAgainWithoutHarm) {
  auto safari = find("Safari");
  auto mail = find("Mail");
  world->act([&] {
    hideAllApps();
    world->apps().quit(safari);
  });

  // The second pass still asks the app that has quit, since it works from the list made before the
  // quit.
  EXPECT_EQ(safari->hideRequests(), 2);
  // The second pass went on past it.
  EXPECT_EQ(mail->hideRequests(), 2);
  const json apps = sim::worldState(world.world())["apps"];
  for (const auto& entry : apps) EXPECT_NE(entry["name"], "Safari");
}

TEST(SimulatedApplications, TheAppItselfIsAnAgentListedWhileItsProcessRuns) {
  AppWorld world(worldWithApps({app("Finder", 0)}));
  const json finder = {{"name", "Finder"}, {"policy", 0}, {"hidden", false}};
  const json stagecurtain = {{"name", "Stagecurtain"}, {"policy", 1}, {"hidden", false}};
  EXPECT_EQ(sim::worldState(world.world())["apps"], json::array({finder}));

  world->launchApp();
  // After a relaunch the app must be listed once, so the entry of the earlier process has to be
  // gone.
  world.relaunch();
  EXPECT_EQ(sim::worldState(world.world())["apps"], json::array({finder, stagecurtain}));

  world->act([] { NSApplication::sharedApplication()->terminate(nullptr); });
  EXPECT_EQ(sim::worldState(world.world())["apps"], json::array({finder}));
}

TEST(SimulatedApplications, UnnamedAppsAreListedWithoutAName) {
  // Starts with an empty list and launches no app, so the unnamed one is the only entry.
  AppWorld world(worldWithApps(json::array()));
  world->apps().launch(std::nullopt, NSApplicationActivationPolicy::Prohibited);
  EXPECT_EQ(sim::worldState(world.world())["apps"],
            json::parse(R"([{"name": null, "policy": 2, "hidden": false}])"));
}

TEST(SimulatedApplications, AppThatQuitRefusesRequestsAndKeepsItsState) {
  AppWorld world(worldWithApps({app("Notes", 0, true)}));
  world->launchApp();
  auto notes = world->apps().find("Notes");
  ASSERT_TRUE(world->apps().quit("Notes"));
  // The second quit finds no running app of that name and returns false.
  EXPECT_FALSE(world->apps().quit("Notes"));

  // Starts as true, so the false expected below must come from unhide() itself.
  bool unhidden = true;
  world->act([&] { unhidden = notes->unhide(); });

  EXPECT_FALSE(unhidden);
  EXPECT_TRUE(notes->isHidden());
  EXPECT_FALSE(world->apps().hide("Notes"));
}

TEST(SimulatedApplications, RejectsMalformedDescriptions) {
  // All of these are valid JSON, so parsing succeeds and the exception must come from the
  // ApplicationList constructor. They cover an object in place of the array, a policy above 2,
  // wrong types for policy, name and hidden, and an entry that is no object.
  const char* malformed[] = {
      R"({"name": "Notes"})",
      R"([{"name": "Notes", "policy": 3}])",
      R"([{"name": "Notes", "policy": "regular"}])",
      R"([{"name": 7, "policy": 0}])",
      R"([{"name": "Notes", "policy": 0, "hidden": "yes"}])",
      R"(["Notes"])",
  };
  for (const char* apps : malformed) {
    SCOPED_TRACE(apps);
    EXPECT_THROW(sim::ApplicationList{json::parse(apps)}, std::invalid_argument);
  }
}

}  // namespace
