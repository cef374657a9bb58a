/*
 * Converts bytes, code points and strings between code page 1252 and UTF-8 in both directions, and
 * pins what happens to input that has no counterpart.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  // Starting at 0 puts a NUL at the front, so a converter that stopped at a terminator would fail.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one);
  }
}

struct MapCase {
  unsigned char byte;
  char32_t unicode;
};

TEST(Cp1252, MapsTheSpecialRangeAndTheUndefinedBytes) {
  const MapCase cases[] = {
      {0x80, 0x20AC},
      {0x9F, 0x0178},
      {0xB0, 0x00B0},
      {0x41, 0x0041},
      {0xFF, 0x00FF},
      // Undefined in the code page: kept as the C1 control of the same value.
      {0x81, 0x0081},
      {0x8D, 0x008D},
      {0x8F, 0x008F},
      {0x90, 0x0090},
      {0x9D, 0x009D},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(Cp1252ToUnicode(c.byte), c.unicode);
    EXPECT_EQ(UnicodeToCp1252(c.unicode), c.byte);
  }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("\xD0\x96"), "?");  // Cyrillic Zhe
  // The literal is split because a hex escape takes every hex digit that follows, the letter b
  // included. The four emoji bytes give one question mark.
  EXPECT_EQ(Utf8ToCp1252("a\xF0\x9F\x98\x80"
                         "b"),
            "a?b");                                 // an emoji
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");  // euro sign
  // 0xC3 opens a two-byte sequence.
  EXPECT_EQ(Utf8ToCp1252("x\xC3"), "x?");           // truncated sequence
  EXPECT_EQ(Utf8ToCp1252("\xFF"
                         "a"),
            "?a");  // invalid lead byte
  EXPECT_EQ(Cp1252ToUtf8("25\xB0"), "25\xC2\xB0");
}

}  // namespace
