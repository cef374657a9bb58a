/*
 * Checks the display settings' binary record and the accessors over the same data. One Serialize
 * call serves both directions: an archive built empty collects what the settings write, and one
 * built from bytes feeds them back in. The record tests compare whole byte sequences against
 * records assembled by hand, so a change in field order, width or default shows up. The accessor
 * tests go through SetData and GetData instead and check unit scaling, fallbacks and toggles.
 */
#include "document/display_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/record_bytes.h"
#include "platform/archive.h"

namespace {

using fixtures::RecordBytes;
using Bytes = std::vector<uint8_t>;

Bytes Written(DisplaySettings& s) {
  CArchive ar;
  s.Serialize(ar);
  return ar.Bytes();
}

// The size adds up as 48 bytes through the snap pitches, 8 for flags and colour, 20 for origin and
// minimum pixels, then 48 and 40 for the spares.
TEST(DisplaySettingsRecord, DefaultsWrite164Bytes) {
  RecordBytes expected;
  expected.I32(1).I32(1).F64(12.7).F64(12.7).I32(1).I32(0).F64(1.27).F64(1.27);
  expected.I32(0).U32(0xFFFFFF);  // flags, then colour
  expected.F64(0).F64(0).I32(10);
  for (int i = 0; i < 6; ++i) expected.F64(0);
  for (int i = 0; i < 10; ++i) expected.I32(0);
  ASSERT_EQ(expected.Size(), 164u);

  DisplaySettings s;
  EXPECT_EQ(Written(s), expected.Bytes());
  EXPECT_EQ(s.GetUnit(), LENGTH_INCH);
  EXPECT_EQ(s.GetVersion(), 1);
}

// A record with a distinct value in every field; flags and colour tell a swapped order apart.
Bytes FilledRecord() {
  RecordBytes b;
  b.I32(7).I32(0).F64(2.5).F64(-3.25).I32(0).I32(1).F64(0.29).F64(0.57);
  b.I32(0x1).U32(0x123456);
  b.F64(-1.5).F64(4.75).I32(33);
  for (int i = 0; i < 6; ++i) b.F64(0.5 + i);
  for (int i = 0; i < 10; ++i) b.I32(100 + i);
  return b.Bytes();
}

TEST(DisplaySettingsRecord, FilledRecordReadsEveryFieldAndWritesBackUnchanged) {
  DisplaySettings s;
  // Differs from the default inch, so a load that reset the unit would be noticed.
  s.SetUnit(LENGTH_MM);
  CArchive ar(FilledRecord());
  s.Serialize(ar);
  EXPECT_EQ(ar.Remaining(), 0u);

  const DisplayData& d = s.GetData();
  EXPECT_EQ(s.GetVersion(), 7);
  EXPECT_EQ(d.m_showGrid, 0);
  EXPECT_EQ(d.m_gridPitchX, 2.5);
  EXPECT_EQ(d.m_gridPitchY, -3.25);
  EXPECT_EQ(d.m_snapOn, 0);
  EXPECT_EQ(d.m_gridIsSnap, 1);
  // Pitches are stored as raw doubles, so exact comparison holds even for 0.29, which has no exact
  // binary form.
  EXPECT_EQ(d.m_snapPitchX, 0.29);
  EXPECT_EQ(d.m_snapPitchY, 0.57);
  EXPECT_EQ(d.m_flags, 0x1);
  EXPECT_EQ(d.m_color, 0x123456u);
  EXPECT_EQ(d.m_gridOriginX, -1.5);
  EXPECT_EQ(d.m_gridOriginY, 4.75);
  EXPECT_EQ(d.m_minGridPixels, 33);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d.m_spareDoubles[i], 0.5 + i);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.m_spareInts[i], 100 + i);
  EXPECT_TRUE(s.IsToolPathShown());
  // The unit is not in the record: it keeps the running program's value.
  EXPECT_EQ(s.GetUnit(), LENGTH_MM);

  // Version 7 and the spare fields must come back out as read, not replaced by defaults.
  EXPECT_EQ(Written(s), FilledRecord());
}

TEST(DisplaySettingsRecord, EveryTruncatedRecordFailsAndChangesNothing) {
  const Bytes full = FilledRecord();
  // Stops one byte short of the full record. From n = 4 on, the version 7 is already readable, yet
  // GetVersion must stay 1: nothing may be committed until the whole record has been read.
  for (size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    DisplaySettings s;
    CArchive ar(Bytes(full.begin(), full.begin() + n));
    EXPECT_THROW(s.Serialize(ar), CArchiveException);
    EXPECT_TRUE(s.GetData() == DisplayData());
    EXPECT_EQ(s.GetVersion(), 1);
  }
}

struct PitchCase {
  const char* name;
  double gridX, gridY, snapX, snapY;
  int32_t gridIsSnap;
  double expGridX, expGridY, expSnapX, expSnapY;
};

// Stored pitches are millimetres and the getters multiply by 100, so 12.7 gives 1270. Only the
// grid's x getter replaces 0 with 100; with grid as snap, the snap getter still returns the stored
// 0.
TEST(DisplaySettingsAccessors, PitchesInHundredthsOfMillimetres) {
  const std::vector<PitchCase> cases = {
      {"defaults", 12.7, 12.7, 1.27, 1.27, 0, 1270, 1270, 127, 127},
      {"grid x of 0 falls back to 100 for the grid only", 0, 0, 1, 2, 1, 100, 0, 0, 0},
      {"grid x of 0, own snap pitch", 0, 5, 1, 2, 0, 100, 500, 100, 200},
      {"grid as snap ignores the snap pitches", 2, 3, 0.5, 0.25, 1, 200, 300, 200, 300},
      {"snap pitch of 0 stays 0", 2, 3, 0, 0, 0, 200, 300, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySettings s;
    DisplayData d;
    d.m_gridPitchX = c.gridX;
    d.m_gridPitchY = c.gridY;
    d.m_snapPitchX = c.snapX;
    d.m_snapPitchY = c.snapY;
    d.m_gridIsSnap = c.gridIsSnap;
    s.SetData(d);
    EXPECT_DOUBLE_EQ(s.GetGridPitchX(), c.expGridX);
    EXPECT_DOUBLE_EQ(s.GetGridPitchY(), c.expGridY);
    EXPECT_DOUBLE_EQ(s.GetSnapPitchX(), c.expSnapX);
    EXPECT_DOUBLE_EQ(s.GetSnapPitchY(), c.expSnapY);
  }
}

TEST(DisplaySettingsAccessors, TogglesOriginAndBlockExchange) {
  DisplaySettings s;
  EXPECT_TRUE(s.IsGridShown());
  s.ToggleGrid();
  EXPECT_FALSE(s.IsGridShown());
  s.ToggleGrid();
  EXPECT_TRUE(s.IsGridShown());

  DisplayData d = s.GetData();
  d.m_flags = 0x6;  // other bits are kept by the tool-path toggle
  s.SetData(d);
  EXPECT_FALSE(s.IsToolPathShown());
  s.ToggleToolPath();
  EXPECT_TRUE(s.IsToolPathShown());
  EXPECT_EQ(s.GetData().m_flags, 0x7);
  s.ToggleToolPath();
  EXPECT_EQ(s.GetData().m_flags, 0x6);

  EXPECT_TRUE(s.IsSnapOn());
  // SetSnap returns the previous state, not the new one.
  EXPECT_EQ(s.SetSnap(FALSE), TRUE);
  EXPECT_FALSE(s.IsSnapOn());
  EXPECT_EQ(s.SetSnap(TRUE), FALSE);
  EXPECT_TRUE(s.IsSnapOn());

  d = s.GetData();
  d.m_gridOriginX = -1.5;
  d.m_gridOriginY = 2.25;
  d.m_minGridPixels = 4;
  s.SetData(d);
  // The origin is scaled by 100 and keeps its sign, while the pixel minimum is returned unscaled.
  EXPECT_DOUBLE_EQ(s.GetGridOriginX(), -150);
  EXPECT_DOUBLE_EQ(s.GetGridOriginY(), 225);
  EXPECT_EQ(s.GetMinGridPixels(), 4);
  EXPECT_TRUE(s.GetData() == d);
}

}  // namespace
