/*
 * Fixes the bytes that CArchive writes and reads: strings behind a length prefix and little-endian
 * numbers of fixed width. A test stores values in an empty archive, compares the raw bytes with
 * ones written out by hand, then opens a second archive on them to read the values back. Input
 * that is cut short or announces more than it holds must raise an exception that carries the
 * cause. Further tests cover rewriting a stored integer in place and loading a file that is
 * missing.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Stored(const std::string& s) {
  CArchive ar;
  ar << s;
  return ar.Bytes();
}

struct PrefixCase {
  size_t length;
  Bytes prefix;
};

TEST(ArchiveStringPrefix, WrittenAndReadBack) {
  // Lengths up to 254 take one byte; from 255 on, 0xFF comes first and 16 bits follow. 65533 is
  // the last to fit there, because 65534 is 0xFFFE, the value that marks a wide string in the
  // reader test below; it moves on to 32 bits after another 0xFFFF.
  const std::vector<PrefixCase> cases = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {300, {0xFF, 0x2C, 0x01}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'x');
    if (c.length) text[c.length - 1] = '\xB0';
    const Bytes bytes = Stored(text);
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);
    CArchive in(bytes);
    std::string back;
    in >> back;
    EXPECT_EQ(back, text);
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

struct ReaderCase {
  const char* name;
  Bytes input;
  std::string expected;
};

TEST(ArchiveStringPrefix, ReaderAcceptsNonCanonicalAndWideForms) {
  // A wide string's length counts 16-bit characters, so "OK" has length 2 and four bytes. They are
  // turned into cp1252: 0x20AC becomes 0x80, and 0x043A, which has no place there, becomes a
  // question mark.
  const std::vector<ReaderCase> cases = {
      {"16-bit prefix for a short length", {0xFF, 0x02, 0x00, 'a', 'b'}, "ab"},
      {"32-bit prefix for a short length", {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 'z'}, "z"},
      {"64-bit prefix", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'}, "hi"},
      {"wide string, byte length", {0xFF, 0xFE, 0xFF, 0x02, 'O', 0x00, 'K', 0x00}, "OK"},
      {"wide string, euro sign and unmapped", {0xFF, 0xFE, 0xFF, 0x02, 0xAC, 0x20, 0x3A, 0x04}, "\x80?"},
      {"wide string, 16-bit second prefix", {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 0xB0, 0x00}, "\xB0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CArchive in(c.input);
    std::string s;
    in >> s;
    EXPECT_EQ(s, c.expected);
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

TEST(ArchiveStringPrefix, TruncatedOrAbsurdInputFailsCleanly) {
  const std::vector<Bytes> cases = {
      {},
      {0x05, 'a', 'b'},
      {0xFF},
      {0xFF, 0x10},
      {0xFF, 0xFF, 0xFF, 0x00},
      // 7 bytes announcing a 2 GB string: fails before allocating.
      {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
      {0xFF, 0xFE, 0xFF, 0x03, 'a', 0},
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    CArchive in(bytes, "broken.vnx");
    std::string s;
    try {
      in >> s;
      FAIL() << "read did not fail";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
      EXPECT_NE(std::string(e.what()).find("broken.vnx"), std::string::npos);
    }
  }
}

TEST(ArchiveNumbers, LittleEndianFixedWidths) {
  CArchive ar;
  // The braces fix each value's type and so its width: 4 + 4 + 1 + 4 + 8 + 2 = 23 bytes, with no
  // padding between them.
  ar << int32_t{-2} << uint32_t{0x01020304} << uint8_t{0xAB} << 1.5f << -2.0 << uint16_t{0xBEEF};
  const Bytes expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xAB, 0x00, 0x00, 0xC0,
                          0x3F, 0,    0,    0,    0,    0,    0,    0x00, 0xC0, 0xEF, 0xBE};
  ASSERT_EQ(ar.Bytes(), expected);
  CArchive in(ar.Bytes());
  int32_t i;
  uint32_t u;
  uint8_t b;
  float f;
  double d;
  uint16_t w;
  in >> i >> u >> b >> f >> d >> w;
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, -2.0);
  EXPECT_EQ(w, 0xBEEF);
  EXPECT_THROW(in >> i, CArchiveException);
}

TEST(ArchiveNumbers, AStoredValueIsRewrittenInPlaceAndOnlyWhereFourBytesLie) {
  CArchive ar;
  ar << uint8_t{0xAA};
  const size_t at = ar.StoredSize();
  ar << int32_t{0} << uint8_t{0xBB};
  ar.RewriteInt32(at, 0x01020304);
  EXPECT_EQ(ar.Bytes(), (Bytes{0xAA, 0x04, 0x03, 0x02, 0x01, 0xBB}));
  // Of six bytes, offset 2 is the last that leaves room for four; 3 would need a seventh.
  ar.RewriteInt32(2, -1);
  EXPECT_EQ(ar.Bytes(), (Bytes{0xAA, 0x04, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_THROW(ar.RewriteInt32(3, 7), std::out_of_range);
  // Adding 4 to this largest offset wraps round to 3, so a check that simply adds would let it
  // through.
  EXPECT_THROW(ar.RewriteInt32(size_t{0} - 1, 7), std::out_of_range);
  EXPECT_EQ(ar.StoredSize(), 6u);
  CArchive in(Bytes(8, 0));
  EXPECT_THROW(in.RewriteInt32(0, 7), std::out_of_range);
}

TEST(ArchiveNumbers, CheckCountRejectsWhatTheInputCannotHold) {
  CArchive in(Bytes(40, 0));
  auto causeOf = [&in](int64_t count, size_t each) {
    try {
      in.CheckCount(count, each);
    } catch (const CArchiveException& e) {
      return static_cast<int>(e.m_cause);
    }
    return 0;
  };
  EXPECT_EQ(causeOf(10, 4), 0);
  EXPECT_EQ(causeOf(11, 4), CArchiveException::endOfFile);
  // The product is 2 to the power 65, which wraps to 0 in 64 bits, so the check can't rely on
  // plain multiplying.
  EXPECT_EQ(causeOf(int64_t{1} << 62, 8), CArchiveException::endOfFile);
  EXPECT_EQ(causeOf(-1, 4), CArchiveException::badFormat);
}

TEST(ArchiveFile, MissingFileIsAFileException) {
  try {
    CArchive::LoadFile("/nonexistent/dir/x.vnx");
    FAIL();
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_NE(std::string(e.what()).find("x.vnx"), std::string::npos);
  }
}

}  // namespace
