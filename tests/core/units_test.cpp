/*
 * Feeds tables of inputs to the rounding, conversion, formatting and parsing functions for lengths
 * and compares each result with its expected value. Internal lengths are in 1/100 mm, so 2540
 * stands for one inch. The checks on text sit in two plain functions, CheckFormatting and
 * CheckParsing, so that the same tables can run in the "C" locale and again under a German one.
 * The locale belongs to the whole process, so the German fixture has to put "C" back before
 * another test runs.
 */
#include "core/units.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct RoundCase {
  double in;
  int out;
};

// Covers the points where a plain cast would fail: converting a double outside the int range, an
// infinity or a NaN to int is undefined in C++, so the rows expect the nearest int limit, and 0
// for NaN. 2147483646.5 is the last half that still rounds up without clamping.
TEST(RoundToInt, HalfAwayFromZeroAndClampedOutsideTheIntRange) {
  const std::vector<RoundCase> cases = {
      {0.0, 0},
      {0.5, 1},
      {-0.5, -1},
      {-0.4999, 0},
      {2.5, 3},
      {-2.5, -3},
      {2.4999, 2},
      // Truncation after adding one half: the sum rounds up to 1.0 in double.
      {0.49999999999999994, 1},
      {2147483646.5, 2147483647},
      {2147483647.4, INT_MAX},
      {2147483647.6, INT_MAX},
      {-2147483648.4, INT_MIN},
      {-2147483648.6, INT_MIN},
      {1e300, INT_MAX},
      {-1e300, INT_MIN},
      {kInf, INT_MAX},
      {-kInf, INT_MIN},
      {kNaN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in);
    EXPECT_EQ(RoundToInt(c.in), c.out);
  }
}

struct DecimalsCase {
  double in;
  int n;
  double out;
};

// Most inputs are exact binary fractions, so the half is real: 0.125 * 100 is exactly 12.5, which
// goes to 13 and then 0.13. A decimal such as 0.145 has no exact double and would not test the
// tie.
TEST(RoundDecimals, HalvesAwayFromZero) {
  const std::vector<DecimalsCase> cases = {
      {2.5, 0, 3.0},
      {0.125, 2, 0.13},  // an exact binary half
      {-0.125, 2, -0.13},
      {0.0625, 3, 0.063},
      {0.25, 1, 0.3},
      {0.03125, 7, 0.0313},  // every other n means 4 decimals
      {0.03125, -1, 0.0313},
      {1.234, 2, 1.23},
      // Far beyond the int range of x * f: still rounded, not clamped.
      {1e9 + 0.25, 1, 1000000000.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " n=" << c.n);
    EXPECT_DOUBLE_EQ(RoundDecimals(c.in, c.n), c.out);
  }
  // EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as equal, so the sign bit needs its own check. -0.001
  // rounds to zero at 2 decimals and must lose its sign on the way.
  EXPECT_FALSE(std::signbit(RoundDecimals(-0.001, 2)));  // never a negative zero to show
}

TEST(UnitConversions, InternalAndShownUnits) {
  EXPECT_DOUBLE_EQ(InternalToUnit(2540, UNIT_MM), 25.4);
  EXPECT_DOUBLE_EQ(InternalToUnit(2540, UNIT_INCH), 1.0);
  EXPECT_DOUBLE_EQ(InternalToUnit(2540, LENGTH_MM), 2540);  // a LengthUnit is no display unit
  // The two flags together name no single unit, so the value comes back unconverted, as for an
  // unknown one.
  EXPECT_DOUBLE_EQ(InternalToUnit(2540, UNIT_MM | UNIT_INCH), 2540);

  // One typed value with its unit and the 1/100 mm it must give: 1.5 mm is 150, 1000 mil is one
  // inch or 2540. LENGTH_NONE and the unlisted code 3 leave the 7 as it is.
  struct ToInternal {
    int unit;
    double value, internal;
  };
  for (const ToInternal& c : {ToInternal{LENGTH_MM, 1.5, 150}, ToInternal{LENGTH_INCH, 1, 2540},
                              ToInternal{LENGTH_CM, 2, 2000}, ToInternal{LENGTH_MIL, 1000, 2540},
                              ToInternal{LENGTH_M, 0.5, 50000}, ToInternal{LENGTH_NONE, 7, 7}, ToInternal{3, 7, 7}}) {
    SCOPED_TRACE(c.unit);
    // The tolerance scales with the expected value, so every expected value in this table has to
    // be positive; a zero or negative one would leave no usable margin.
    EXPECT_NEAR(UnitToInternal(c.value, c.unit), c.internal, 1e-9 * c.internal);
  }

  // The factor is 1 / 25.4, from millimetres to inches. Unit 1 alone converts here; 0 and 2 keep a
  // factor of 1.
  EXPECT_DOUBLE_EQ(GetUnitFactor(1), 0.03937007874015748);
  EXPECT_EQ(GetUnitFactor(0), 1.0);
  EXPECT_EQ(GetUnitFactor(2), 1.0);
  EXPECT_EQ(GetUnitDecimals(TRUE), 3);
  EXPECT_EQ(GetUnitDecimals(FALSE), 2);
  EXPECT_DOUBLE_EQ(RoundForUnit(1.234, 0), 1.23);
  // The value goes in as millimetres and is converted before it is rounded: 25.4 mm gives 1.0
  // inch. Unit 2 below is not converted and keeps one decimal, so 1.25 becomes 1.3.
  EXPECT_DOUBLE_EQ(RoundForUnit(25.4, 1), 1.0);
  EXPECT_DOUBLE_EQ(RoundForUnit(12.7, 1), 0.5);
  EXPECT_DOUBLE_EQ(RoundForUnit(1.25, 2), 1.3);
}

TEST(DisplayToMm, InchTruncatesToMicrometresMmRoundsToHundredths) {
  EXPECT_DOUBLE_EQ(DisplayToMm(1, TRUE), 25.4);
  EXPECT_DOUBLE_EQ(DisplayToMm(0.0001, TRUE), 0.002);  // 2.54 um truncated, not 0.003
  // 0.787 * 25.4 is 19.9898 mm; cutting after whole micrometres leaves 19.989, where rounding
  // would give 19.990. The array dialog's inch case relies on this same number.
  EXPECT_DOUBLE_EQ(DisplayToMm(0.787, TRUE), 19.989);
  EXPECT_DOUBLE_EQ(DisplayToMm(-1, TRUE), -25.4);
  EXPECT_DOUBLE_EQ(DisplayToMm(1.234, FALSE), 1.23);
  EXPECT_DOUBLE_EQ(DisplayToMm(-1.236, FALSE), -1.24);
  // Absurd entries stay absurd numbers instead of an undefined int conversion.
  EXPECT_DOUBLE_EQ(DisplayToMm(1e300, TRUE), 2.54e301);
  EXPECT_DOUBLE_EQ(DisplayToMm(1e300, FALSE), 1e300);
}

struct FormatCase {
  double value;
  uint32_t unitWord;
  const char* text;
};

// Shared by the "C" and German locale tests.
void CheckFormatting() {
  // Values here are in 1/100 mm and are converted to the unit picked by the word: 2540 becomes
  // 25.40 mm or 1000.0 mil. Codes 3 and 255 name no unit, so the raw number is written with the
  // word "unit".
  const std::vector<FormatCase> internal = {
      {2540, 0, "25.40mm"},      {2540, 1, "1.000in."},         {2540, 2, "2.540cm"},         {2540, 4, "1000.0mil."},
      {2540, 16, "0.0254m"},     {2540, 3, "2540.000 unit"},    {2540, 255, "2540.000 unit"}, {-2540, 0, "-25.40mm"},
      {0, 0, "0.00mm"},          {12.5, 0, "0.13mm"},       // half away from zero, where printf gives 0.12
      {-12.5, 0, "-0.13mm"},     {-0.1, 0, "0.00mm"},       // no "-0.00"
      {0.0635, 1, "0.000in."},   {2540, 0x100, "25.40mm"},  // only the low byte selects the unit
      {2540, 0x101, "1.000in."}, {1e12, 0, "10000000000.00mm"},
  };
  for (const auto& c : internal) {
    SCOPED_TRACE(testing::Message() << c.value << " word " << c.unitWord);
    // The string starts non-empty to show that the function replaces the old content instead of
    // appending to it.
    std::string out = "stale";
    FormatInternalLength(out, c.value, c.unitWord);
    EXPECT_EQ(out, c.text);
  }

  // Values here are already in the unit they are shown in, so nothing is scaled: 25.4 stays 25.40
  // mm. The text also differs from the internal form by a space before the unit.
  const std::vector<FormatCase> shown = {
      {3, 16, "3.0000 m"},   {25.4, 0, "25.40 mm"},   {1, 1, "1.000 in."},  {2.54, 2, "2.540 cm"},
      {0.25, 4, "0.3 mil."}, {-0.125, 0, "-0.13 mm"}, {3, 7, "3.000 unit"},
  };
  for (const auto& c : shown) {
    SCOPED_TRACE(testing::Message() << c.value << " unit " << c.unitWord);
    std::string out;
    FormatLength(c.value, out, static_cast<int>(c.unitWord));
    EXPECT_EQ(out, c.text);
  }
}

struct SuffixCase {
  const char* text;
  int unit;
};

struct ParseCase {
  const char* text;
  int fieldUnit;
  double value;
};

void CheckParsing() {
  // LENGTH_NONE means no unit letters were found, LENGTH_MALFORMED that a unit was begun or
  // followed wrongly, as in "10c" or "10mm5". Other letters ahead of the unit are passed over, so
  // "10xmm" is millimetres. "mm" alone is malformed but "-mm" is not: something must come before
  // the unit, though not necessarily a digit.
  const std::vector<SuffixCase> suffixes = {
      {"10", LENGTH_NONE},
      {"10mm", LENGTH_MM},
      {"10 MM", LENGTH_MM},
      {"10m", LENGTH_M},
      {"10mi", LENGTH_M},
      {"10in", LENGTH_INCH},
      {"10in.", LENGTH_INCH},
      {"10inch", LENGTH_MALFORMED},
      {"10c", LENGTH_MALFORMED},
      {"10cm.", LENGTH_CM},
      {"10mil", LENGTH_MIL},
      {"mm", LENGTH_MALFORMED},
      {"10x", LENGTH_NONE},
      {"10xmm", LENGTH_MM},
      {"", LENGTH_NONE},
      {"10 m m", LENGTH_MALFORMED},
      {"10mm5", LENGTH_MALFORMED},
      {"10ci", LENGTH_MALFORMED},
      {"1e3mm", LENGTH_MM},
      {"-mm", LENGTH_MM},
      {"25.4mm", LENGTH_MM},
      {"1 in. ", LENGTH_INCH},
      {"3 cm", LENGTH_CM},
      {"10m.", LENGTH_M},
      {"10MIL", LENGTH_MIL},
      {"10i", LENGTH_MALFORMED},
      // A cp1252 byte is no letter: skipped like any other character.
      {"10\xB5m", LENGTH_M},
  };
  for (const auto& c : suffixes) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseUnitSuffix(c.text), c.unit);
  }

  // The suffix gives the unit of the number and the result is in the field's unit: "1in" in a
  // millimetre field is 25.4. Without a usable suffix the number counts as being in the field's
  // unit already, so "3" in a centimetre field stays 3.
  const std::vector<ParseCase> lengths = {
      {"1in", LENGTH_MM, 25.4},
      {"25.4mm", LENGTH_INCH, 1.0},
      {"5q", LENGTH_MM, 5},
      {"2inch", LENGTH_MM, 2},     // malformed suffix ignored
      {"10mi", LENGTH_MM, 10000},  // read as metres
      {"  -3.5 cm", LENGTH_MM, -35},
      {"+7mm", LENGTH_CM, 0.7},
      {".5", LENGTH_MM, 0.5},
      {"5.", LENGTH_MM, 5},
      {"1e3mm", LENGTH_MM, 1000},
      {"1em", LENGTH_MM, 1000},  // 1 and the unit m: "e" without digits is no exponent
      {"2.54cm", LENGTH_INCH, 1.0},
      {"1 mil", LENGTH_MM, 0.0254},
      {"1m", LENGTH_MIL, 1 / 0.0000254},
      {"1000mil", LENGTH_INCH, 1.0},
      {"1in", LENGTH_M, 0.0254},
      {"3", LENGTH_CM, 3},
      {"1in", 7, 1},          // a field unit outside the five: unchanged
      {"3,5", LENGTH_MM, 3},  // a comma is never a decimal point
      // Only decimal numbers.
      {"0x10", LENGTH_MM, 0},
      {"inf", LENGTH_MM, 0},
      {"nan", LENGTH_MM, 0},
      {"-infinity", LENGTH_MM, 0},
      {"", LENGTH_MM, 0},
      {"mm", LENGTH_MM, 0},
      {"-", LENGTH_MM, 0},
      {"1e999", LENGTH_MM, 0},  // no infinite lengths
  };
  for (const auto& c : lengths) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" field " << c.fieldUnit);
    // The margin is relative, so it shrinks to nothing where 0 is expected: refused texts must
    // give exactly 0.
    EXPECT_NEAR(ParseLength(c.text, c.fieldUnit), c.value, 1e-12 * std::fabs(c.value));
  }
}

TEST(LengthText, Formatting) { CheckFormatting(); }
TEST(LengthText, Parsing) { CheckParsing(); }

// A decimal-comma locale, as the toolkit sets from the environment, changes nothing.
class GermanLocale : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so a machine without
    // the locale reports this message instead of passing in the "C" locale.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale must be installed (scripts/install-deps)";
    // Setting the locale is not enough: without a comma as its decimal point the tests below would
    // pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocale, FormattingStillWritesAPoint) { CheckFormatting(); }
TEST_F(GermanLocale, ParsingStillReadsAPoint) { CheckParsing(); }

}  // namespace
