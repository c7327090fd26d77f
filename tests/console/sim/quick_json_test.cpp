#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "console/sim/quick_json.h"

namespace {

// The value and, all the way down, the kind of every value (an unsigned, a signed and a
// floating-point 1 are equal to nlohmann's ==, not to the checks of a world file).
std::string kinds(const nlohmann::json& value) {
  std::string text = value.type_name();
  if (value.is_number_unsigned()) text = "unsigned";
  if (value.is_number_integer() && !value.is_number_unsigned()) text = "signed";
  for (const auto& item : value.items()) {
    if (value.is_structured()) text += " " + item.key() + ":" + kinds(item.value());
  }
  return text + " " + value.dump();
}

TEST(QuickJson, ReadsWhatNlohmannsReaderReadsWithTheSameKindsOfNumbers) {
  for (const char* text :
       {R"({"apps": [{"name": "Finder", "policy": 0}, {"name": null, "hidden": true}]})",
        R"([0, 7, -7, 1.5, -2.5e3, 1e30, 9223372036854775807, 18446744073709551615])",
        R"({"same": 1, "same": 2, "other": {"inner": [[], {}]}})", R"("caf\u00e9 \ud83c\udf89")",
        " null ", "-9223372036854775808"}) {
    SCOPED_TRACE(text);
    const auto quick = quickJson(text);
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(kinds(*quick), kinds(nlohmann::json::parse(text)));
  }
}

// What it refuses is read again by nlohmann's reader: a malformed text, and what only that
// reader takes (a byte-order mark, numbers beyond 64 bits as floating point).
TEST(QuickJson, RefusesMalformedTextAndWhatOnlyNlohmannsReaderTakes) {
  for (const char* text : {"", "{", R"({"a": 1,})", "[1] 2", "\"\xff\"", "NaN",
                           "100000000000000000000", "1e400", "\xEF\xBB\xBF{\"bom\": false}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(quickJson(text).has_value());
  }
}

}  // namespace
