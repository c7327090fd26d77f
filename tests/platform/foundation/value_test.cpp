/*
 * Checks that a Value converts only to the type it holds and that a dictionary prints in
 * Foundation's style.
 */
#include "platform/value.h"

#include <gtest/gtest.h>

using namespace mac;

TEST(Value, ConvertsOnlyToItsOwnType) {
  Value text("yes");
  EXPECT_FALSE(text.asBool());
  EXPECT_EQ(*text.asString(), "yes");
  EXPECT_FALSE(Value(1).asBool());
  EXPECT_FALSE(Value(true).asInteger());
  EXPECT_EQ(Value(Value::Array{Value(12), Value(11)}).asIntegerArray(),
            (std::vector<std::int64_t>{12, 11}));
  // One element that is no integer empties the whole result instead of shortening the array.
  EXPECT_FALSE(Value(Value::Array{Value(12), Value("x")}).asIntegerArray());
}

TEST(Value, PrintsLikeFoundation) {
  Value error(Value::Dictionary{{"NSAppleScriptErrorMessage", Value("Can't get it.")},
                                {"NSAppleScriptErrorNumber", Value(-1728)}});
  // The negative number is printed in quotes, the plain keys without.
  EXPECT_EQ(error.description(),
            "{\n    NSAppleScriptErrorMessage = \"Can't get it.\";\n"
            "    NSAppleScriptErrorNumber = \"-1728\";\n}");
}
