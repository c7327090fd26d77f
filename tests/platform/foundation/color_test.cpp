#include <gtest/gtest.h>

#include <string>

#include "platform/color.h"
#include "platform/value.h"

using namespace mac;

namespace {

// A colour without a catalog name is described by its hex form, and that form, archived, gives
// the same colour back.
TEST(NSColor, AnUnnamedColoursHexDescriptionReadsBackAsTheSameColour) {
  const struct {
    const char* archived;
    const char* described;
  } cases[] = {
      {"#336699", "#336699"},     {"#33669980", "#33669980"}, {"#abcdef", "#ABCDEF"},
      {"#000000", "#000000"},     {"#FFFFFF00", "#FFFFFF00"}, {"#336699FF", "#336699"},
      {"#01020301", "#01020301"},
  };
  for (const auto& [archived, described] : cases) {
    SCOPED_TRACE(archived);
    const auto colour = NSColor::colorWithArchivedValue(Value(archived));
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->description(), described);
    const auto again = NSColor::colorWithArchivedValue(Value(colour->description()));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *colour);
  }

  // A catalog colour made translucent loses its name, not its components.
  const NSColor translucent = NSColor::systemBlueColor().colorWithAlphaComponent(0.4);
  EXPECT_NE(translucent.description(), NSColor::systemBlueColor().description());
  const auto again = NSColor::colorWithArchivedValue(Value(translucent.description()));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->description(), translucent.description());
  EXPECT_EQ(again->colorWithAlphaComponent(1), NSColor::systemBlueColor());
}

}  // namespace
