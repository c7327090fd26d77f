/*
 * Checks the storyboard parser on JSON text without making a view or controller. The first test
 * walks one nested description from the application delegate through a scene to its view and that
 * view's subview. The second feeds malformed input and compares the exact message, so rewording an
 * error breaks it.
 */
#include "platform/foundation/storyboard_description.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The storyboard's description: what the file says, read without building any object.

namespace {

TEST(StoryboardDescription, GivesTheDelegateAndEachSceneWithWhatIsUnderIt) {
  const auto description = model::parseStoryboardDescription(R"({
    "applicationDelegate": {"class": "AppDelegate"},
    "scenes": {"Popover": {"class": "ViewController", "outlets": {"master": "m"},
      "view": {"class": "NSView", "frame": [0, 0, 300, 200],
               "subviews": [{"class": "CToggleButton", "id": "m",
                             "attributes": {"statetag": 20, "target": "owner"}}]}}}})");
  ASSERT_TRUE(description.applicationDelegate);
  EXPECT_EQ(description.applicationDelegate->className, "AppDelegate");
  ASSERT_EQ(description.scenes.count("Popover"), 1u);
  const model::ArchivedObject& scene = description.scenes.at("Popover");
  EXPECT_EQ(scene.outlets.at("master"), "m");
  // Children are grouped by the JSON member that held them. The lone "view" object and the
  // "subviews" array are both read as lists, so the single view is element 0.
  const model::ArchivedObject& view = scene.children.at("view").at(0);
  EXPECT_EQ(view.frame, mac::NSMakeRect(0, 0, 300, 200));
  const model::ArchivedObject& toggle = view.children.at("subviews").at(0);
  EXPECT_EQ(toggle.identifier, "m");
  EXPECT_EQ(toggle.attributes.at("statetag"), mac::Value(20));
}

TEST(StoryboardDescription, AMalformedFileIsAnErrorNamingTheFault) {
  // Each text has one fault. A number in place of an object gives the same message as an object
  // without its class.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"scenes": {"A": {"id": "x"}}})", "an archived object needs a \"class\""},
      {R"({"scenes": {"A": {"class": "V", "frame": [0, 0, 1]}}})", "a frame has 4 numbers"},
      {R"({"scenes": {"A": {"class": "V", "attributes": [1]}}})", "attributes must be an object"},
      {R"({"applicationDelegate": 3})", "an archived object needs a \"class\""},
  };
  for (const auto& [text, message] : cases) {
    try {
      model::parseStoryboardDescription(text);
      ADD_FAILURE() << text << " was read";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), message) << text;
    }
  }
  // Text cut short must throw, but the exception's type is left open here.
  EXPECT_ANY_THROW(model::parseStoryboardDescription("{\"scenes\": "));
  EXPECT_THROW(model::readStoryboardDescription("/nonexistent/Main.storyboard"),
               std::runtime_error);
}

}  // namespace
