/*
 * Pins the text form of numbers and the strict grammar for reading them back, first in the default
 * locale and then under one with a decimal comma.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

TEST(Numbers, FormatFixed) {
  EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
  EXPECT_EQ(FormatFixed(-3.14159, 3), "-3.142");
  EXPECT_EQ(FormatFixed(12345678.0, 0), "12345678");
  EXPECT_EQ(FormatFixed(0.125, 2), "0.12");  // an exact half goes to even, as printf does
  // 1e300 has 301 digits before the point; the point and one decimal make 303.
  EXPECT_EQ(FormatFixed(1e300, 1).size(), 303u);
}

struct ParseCase {
  const char* text;
  bool ok;
  double value;
};

TEST(Numbers, ParseDecimalAcceptsOnlyPlainDecimals) {
  const ParseCase cases[] = {
      {"12", true, 12},  {"-1.5", true, -1.5}, {"+2.", true, 2},    {".25", true, 0.25}, {"0.0", true, 0},
      {"", false, 0},    {"-", false, 0},      {".", false, 0},     {"1,5", false, 0},   {" 1", false, 0},
      {"1 ", false, 0},  {"inf", false, 0},    {"nan", false, 0},   {"0x10", false, 0},  {"1e3", false, 0},
      {"--1", false, 0}, {"+-1", false, 0},    {"1.2.3", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -99, so an accepted text whose result was never stored shows up.
    double v = -99;
    EXPECT_EQ(ParseDecimal(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
  double v = 0;
  EXPECT_TRUE(ParseDecimal("1e3", v, true));
  EXPECT_EQ(v, 1000);
  EXPECT_FALSE(ParseDecimal("1e", v, true));
  EXPECT_FALSE(ParseDecimal("1e999", v, true));  // out of range is not a number
}

TEST(Numbers, ParseInt) {
  int64_t v = 0;
  EXPECT_TRUE(ParseInt("-42", v));
  EXPECT_EQ(v, -42);
  EXPECT_TRUE(ParseInt("+7", v));
  EXPECT_EQ(v, 7);
  // The twenty nines exceed the int64_t maximum, 9223372036854775807, so overflow is refused
  // rather than clamped.
  for (const char* bad : {"", "+", "1.0", "99999999999999999999", "+-1", "0x1", " 1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseInt(bad, v));
  }
}

// wxGTK sets the C library's locale from the environment; our helpers must not follow it.
TEST(Numbers, IgnoreTheCLocale) {
  // setlocale returns null for a locale that is not installed; stopping here keeps the checks
  // below from passing without a comma locale.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 must be generated";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  EXPECT_STREQ(buf, "1,5");  // the locale is really active
  EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
  EXPECT_EQ(FormatShortest(0.1), "0.1");
  double v = 0;
  EXPECT_TRUE(ParseDecimal("2.5", v));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(ParseDecimal("2,5", v));
  // The locale belongs to the whole process, so it is put back for the tests that run afterwards.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
