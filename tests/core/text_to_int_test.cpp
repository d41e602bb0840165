// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_to_int.h"

#include <gtest/gtest.h>

#include <string>

#include "field_reading.h"

#include "utf8.h"

namespace {

struct ParseCase {
  const char16_t* text;
  std::int32_t value;
};

TEST(TextToInt, FollowsThePlatformRules)
{
  const ParseCase cases[] = {
      {u"70", 70},
      {u"+5", 5},
      {u"-3", -3},
      {u"   7", 7},
      {u"\t7", 0},  // only the space character is skipped
      {u"7 ", 7},   // trailing text is malformed, the digits read still count
      {u"12x", 12},
      {u"-150x", 150},  // malformed: the sign is dropped
      {u"", 0},
      {u"abc", 0},
      {u"-", 0},
      {u"+", 0},
      {u"$1F", 31},
      {u"x1f", 31},
      {u"X10", 16},
      {u"0x10", 16},
      {u"0XfF", 255},
      {u"$", 0},
      {u"0x", 0},
      {u"$1G", 1},
      {u"-$10", 0},  // hexadecimal takes no sign
      {u"+0x10", 0},
      {u"$FFFFFFFF", -1},
      {u"$0FFFFFFFF", -1},
      {u"$123456789", 0x12345678},  // digits stop once the value exceeds $0FFFFFFF
      {u"214748364", 214748364},
      {u"2147483647", 2147483647},
      {u"2147483648", INT32_MIN},
      {u"2147483649", -2147483647},
      {u"2147483650", 214748365},  // digits stop once the value exceeds 214748364
      {u"-2147483648", INT32_MIN},
      {u"-2147483649", 2147483647},
      {u"99999999999", 999999999},
      {u"-99999999999", 999999999},
      {u"7\u00df", 7},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << '"' << Utf8(c.text) << '"';
  }
}

// What a screen reader is told of a field's text: the size field's range, 25 to 160.
TEST(FieldText, SaysWhereTheTextStandsAndWhatIsDrawn)
{
  struct Case {
    const char16_t* text;
    TFieldReading reading;
    int drawn;
  };
  const Case cases[] = {
      {u"70", TFieldReading::InRange, 70},
      {u"070", TFieldReading::InRange, 70},
      {u"  160", TFieldReading::InRange, 160},
      {u"$1F", TFieldReading::InRange, 31},
      {u"0x19", TFieldReading::InRange, 25},
      {u"500", TFieldReading::Above, 160},
      {u"5", TFieldReading::Below, 25},
      {u"-3", TFieldReading::Below, 25},
      {u"99999999999", TFieldReading::Above, 160},
      // Written above the range, read by the platform as a negative number: drawn at 25.
      {u"2147483648", TFieldReading::Above, 25},
      {u"-99999999999", TFieldReading::Below, 160},
      {u"abc", TFieldReading::NoNumber, 25},
      {u"", TFieldReading::NoNumber, 25},
      {u"   ", TFieldReading::NoNumber, 25},
      {u"-", TFieldReading::NoNumber, 25},
      {u"$", TFieldReading::NoNumber, 25},
      {u"120x", TFieldReading::NoNumber, 120},
      {u"70 ", TFieldReading::NoNumber, 70},
      {u"-$10", TFieldReading::NoNumber, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE('"' + Utf8(c.text) + '"');
    const TFieldText read = ReadFieldText(c.text, 25, 160);
    EXPECT_EQ(read.Reading, c.reading);
    EXPECT_EQ(read.Drawn, c.drawn);
  }
}

}  // namespace
