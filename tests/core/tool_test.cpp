/*
 * Pins the byte layout of a stored CTool and checks the lookups over the tool, estimate and
 * fill-colour tables. The expected records are put together by hand through RecordBytes, so
 * reading and writing are each compared with bytes that Serialize did not produce. Load and Store
 * run the same CTool::Serialize in opposite directions, and the round-trip tests load a record,
 * look at the fields and store it again. The table tests probe both ends of the valid range, and
 * the one that replaces the global g_toolTable puts the old pointer back.
 */
#include "core/tool.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Record bytes written out from the layout: little-endian fields, doubles as their IEEE bits.
struct RecordBytes {
  Bytes b;
  RecordBytes& U32(uint32_t v) {
    // Shifting the value instead of copying memory gives the low byte first on a host of either
    // byte order: 0x00112233 becomes 33 22 11 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // The cast keeps the two's-complement pattern, so -2 goes out as FE FF FF FF.
  RecordBytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  RecordBytes& F64Bits(uint64_t bits) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
  }
  RecordBytes& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  // A short string: one length byte, then the 8-bit text.
  RecordBytes& Str(const std::string& s) {
    // One byte is enough only below 255, because 0xFF in this place announces the wide prefix
    // tested in LongNameTakesTheWidePrefix. The fixture names have 19 and 23 characters.
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
};

// IEEE 754 bits of the doubles the fixtures use.
constexpr uint64_t k0 = 0x0000000000000000;
constexpr uint64_t k3 = 0x4008000000000000;
constexpr uint64_t k5 = 0x4014000000000000;
constexpr uint64_t k38 = 0x4043000000000000;
constexpr uint64_t k40 = 0x4044000000000000;
constexpr uint64_t k100 = 0x4059000000000000;
constexpr uint64_t k0_3 = 0x3FD3333333333333;
constexpr uint64_t k0_12 = 0x3FBEB851EB851EB8;

Bytes DefaultToolRecord() {
  RecordBytes r;
  r.I32(3).I32(0).I32(1).I32(3);           // version, number, type, spare int
  r.F64Bits(k3).F64Bits(k5).F64Bits(k38);  // diameter, spare 1, spare 2
  r.I32(15000);                            // rpm
  r.F64Bits(k3).F64Bits(k0);               // spare 3, spare 4
  r.Str("Description of tool");
  r.F64Bits(k100).F64Bits(k40);           // feeds XY, Z
  r.U32(0xD0D0D0).U32(0x808080).U8(100);  // colours, alpha
  r.F64Bits(k0).F64Bits(k0).F64Bits(k0);  // pass depth, engraving depth, spare 5
  for (int i = 0; i < 6; ++i) r.I32(0);   // reserved
  return r.b;
}

// Every field different, so that two fields of one type swapped in the order show.
Bytes DistinctToolRecord(int32_t version, uint64_t engraveDepthBits) {
  RecordBytes r;
  r.I32(version).I32(7).I32(64).I32(-2);
  r.F64Bits(0x3FE0000000000000)      // diameter 0.5
      .F64Bits(0x4000000000000000)   // spare 1: 2.0
      .F64Bits(0x4010000000000000);  // spare 2: 4.0
  r.I32(24000);
  r.F64Bits(0x4020000000000000)      // spare 3: 8.0
      .F64Bits(0x4030000000000000);  // spare 4: 16.0
  r.Str("Engraving tool: 0.20 mm");
  r.F64Bits(0x4069000000000000)      // feed XY 200
      .F64Bits(0x4034000000000000);  // feed Z 20
  r.U32(0x00112233).U32(0xFF445566).U8(0xAB);
  r.F64Bits(0x3FC999999999999A)  // pass depth 0.2
      .F64Bits(engraveDepthBits)
      .F64Bits(0x4040000000000000);  // spare 5: 32.0
  for (int32_t v : {1, -1, 100, INT_MAX, INT_MIN, 6}) r.I32(v);
  return r.b;
}

CTool Load(const Bytes& bytes) {
  CArchive ar(bytes);
  CTool t;
  t.Serialize(ar);
  // A reader that stops too early still fills the fields before that point correctly, so leftover
  // bytes are checked as well.
  EXPECT_EQ(ar.Remaining(), 0u);
  return t;
}

Bytes Store(CTool& t) {
  CArchive ar;
  t.Serialize(ar);
  return ar.Bytes();
}

TEST(ToolRecord, DefaultToolWritesTheDefaultRecord) {
  CTool t;
  const Bytes expected = DefaultToolRecord();
  // By group: 16 bytes of ints, 24 of doubles, 4 of rpm, 16 of doubles, 20 of name with its length
  // byte, 16 of feeds, 9 of colours and alpha, 24 of doubles and 24 reserved.
  ASSERT_EQ(expected.size(), 153u);
  EXPECT_EQ(Store(t), expected);
}

TEST(ToolRecord, EveryFieldLoadsFromItsPlaceAndWritesBackUnchanged) {
  const Bytes record = DistinctToolRecord(3, k0_3);
  CTool t = Load(record);
  EXPECT_EQ(t.m_version, 3);
  EXPECT_EQ(t.GetNumber(), 7);
  EXPECT_EQ(t.GetType(), TOOLTYPE_ENGRAVER);
  EXPECT_EQ(t.m_spareInt, -2);
  EXPECT_EQ(t.GetDiameter(), 0.5);
  EXPECT_EQ(t.m_spare1, 2.0);
  EXPECT_EQ(t.m_spare2, 4.0);
  EXPECT_EQ(t.m_rpm, 24000);
  EXPECT_EQ(t.m_spare3, 8.0);
  EXPECT_EQ(t.m_spare4, 16.0);
  EXPECT_EQ(t.GetName(), "Engraving tool: 0.20 mm");
  EXPECT_EQ(t.m_feedXY, 200.0);
  EXPECT_EQ(t.m_feedZ, 20.0);
  EXPECT_EQ(t.m_color, 0x00112233u);
  EXPECT_EQ(t.m_color2, 0xFF445566u);  // the top byte is kept as read
  EXPECT_EQ(t.m_alpha, 0xAB);
  EXPECT_EQ(t.m_passDepth, 0.2);
  // Exact comparison works because k0_3 holds the same double that the literal 0.3 gives.
  EXPECT_EQ(t.m_engraveDepth, 0.3);
  EXPECT_EQ(t.m_spare5, 32.0);
  const int32_t reserved[6] = {1, -1, 100, INT_MAX, INT_MIN, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.m_reserved[i], reserved[i]) << i;
  EXPECT_EQ(Store(t), record);
}

struct VersionCase {
  int32_t version;
  double engraveDepth;
};

TEST(ToolRecord, OldVersionsHaveNoEngravingDepth) {
  // The depth counts from version 3 on. Older records still carry its eight bytes, which must be
  // read past to reach spare 5, but the value becomes 0.
  const std::vector<VersionCase> cases = {{3, 0.3}, {4, 0.3}, {2, 0.0}, {0, 0.0}, {-1, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    CTool t = Load(DistinctToolRecord(c.version, k0_3));
    EXPECT_EQ(t.m_engraveDepth, c.engraveDepth);
    EXPECT_EQ(t.m_version, c.version);  // kept, so an old tool is written back as old
    EXPECT_EQ(Store(t), DistinctToolRecord(c.version, c.engraveDepth == 0 ? k0 : k0_3));
  }
}

TEST(ToolRecord, AShortRecordThrowsEndOfFile) {
  const Bytes record = DistinctToolRecord(3, k0_12);
  // Cuts the record at each length from 0 to one byte short, so the end falls inside ints, doubles
  // and the name alike.
  for (size_t n = 0; n < record.size(); ++n) {
    SCOPED_TRACE(n);
    CArchive ar(Bytes(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n)));
    CTool t;
    try {
      t.Serialize(ar);
      // Reached only if Serialize returns normally; without it a short read that goes unreported
      // would pass.
      ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
}

TEST(ToolRecord, LongNameTakesTheWidePrefix) {
  CTool t;
  t.GetName() = std::string(300, 'n');
  const Bytes bytes = Store(t);
  // The 19 characters and their length byte go, three prefix bytes and 300 characters come: 436
  // bytes.
  ASSERT_EQ(bytes.size(), 153u - 19 - 1 + 3 + 300);
  // The name starts at offset 60, after 16 + 24 + 4 + 16 bytes of numbers.
  EXPECT_EQ(bytes[60], 0xFF);
  EXPECT_EQ(bytes[61], 0x2C);  // 300 = 0x012C
  EXPECT_EQ(bytes[62], 0x01);
  EXPECT_EQ(Load(bytes).GetName(), t.GetName());
}

TEST(ToolTable, LookupIsBoundedByTheTable) {
  CArray<CTool> table(10);
  table[0].GetName() = "NO Tool";
  // Compares addresses, so a lookup that handed out a copy of the tool would fail.
  for (int i : {0, 1, 9}) EXPECT_EQ(GetToolAt(&table, i), &table[static_cast<size_t>(i)]) << i;
  for (int i : {-1, 10, 11, INT_MAX, INT_MIN}) EXPECT_EQ(GetToolAt(&table, i), nullptr) << i;
  const CArray<CTool>* readOnly = &table;
  EXPECT_EQ(GetToolAt(readOnly, 9), &table[9]);
  EXPECT_EQ(GetToolAt(readOnly, 10), nullptr);
  EXPECT_EQ(GetToolAt(static_cast<CArray<CTool>*>(nullptr), 0), nullptr);
  CArray<CTool> empty;
  EXPECT_EQ(GetToolAt(&empty, 0), nullptr);

  // Through the design's table.
  CArray<CTool>* const saved = g_toolTable;
  g_toolTable = nullptr;
  EXPECT_EQ(GetToolAt(0), nullptr);
  g_toolTable = &table;
  EXPECT_EQ(GetToolAt(3), &table[3]);
  EXPECT_EQ(GetToolAt(-3), nullptr);
  // The local table dies with this test, so the global must not keep pointing at it.
  g_toolTable = saved;
}

TEST(ToolTable, EstimateFeedsByToolIndex) {
  for (int index : {0, -1, 10, INT_MIN, INT_MAX}) {
    EXPECT_EQ(GetEstimateTool(index), nullptr) << index;
  }
  ASSERT_NE(GetEstimateTool(1), nullptr);
  EXPECT_EQ(GetEstimateTool(1)->feedXY, 80);
  EXPECT_EQ(GetEstimateTool(1)->feedZ, 20);
  ASSERT_NE(GetEstimateTool(9), nullptr);
  EXPECT_EQ(GetEstimateTool(9)->feedXY, 100);
  // The estimate table describes the same tools as the standard one, row for row.
  for (int row = 0; row < kBuiltinToolCount; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(g_estimateTools[row].type, g_defaultTools[row].type);
    EXPECT_EQ(g_estimateTools[row].diameter, g_defaultTools[row].diameter);
    EXPECT_STREQ(g_estimateTools[row].name, g_defaultTools[row].name);
  }
  // Both tables end in an all-zero row.
  for (const DefaultToolSpec* table : {g_defaultTools, g_estimateTools}) {
    const DefaultToolSpec& end = table[kBuiltinToolCount];
    EXPECT_EQ(end.type, 0);
    EXPECT_EQ(end.diameter, 0);
    EXPECT_EQ(end.name, nullptr);
  }
}

TEST(FillColors, LookupByExactValue) {
  // Expecting index i for each row also rules out two rows with the same colour, since one lookup
  // cannot return both.
  for (int i = 0; i < kFillColorCount; ++i) {
    const COLORREF c = g_fillColors[i].color;
    SCOPED_TRACE(g_fillColors[i].name);
    EXPECT_EQ(FindFillColor(c), i);
    // One unit off in any channel is another colour.
    for (COLORREF unit : {0x000001u, 0x000100u, 0x010000u}) {
      // unit * 0xFF masks one channel. A full channel steps down from 0xFF to 0xFE, the others
      // step up, so no carry spills into the neighbouring channel.
      const COLORREF off = (c & unit * 0xFF) == unit * 0xFF ? c - unit : c + unit;
      EXPECT_EQ(FindFillColor(off), FILL_COLOR_OTHER);
    }
  }
  EXPECT_EQ(FindFillColor(0x468C00), 4);
  // One unit of red away from row 4, whose 0x468C00 is RGB(0, 140, 70).
  EXPECT_EQ(FindFillColor(RGB(1, 140, 70)), 11);
  EXPECT_EQ(FindFillColor(0x01A0A0A0), 11);  // not "No Fill": the top byte counts
  EXPECT_STREQ(g_fillColors[0].name, "No Fill");
}

}  // namespace
