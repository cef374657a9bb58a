/*
 * Checks that BuildDefaultTools turns a table of any tested length, empty, too long or too short,
 * into exactly ten entries: the "NO Tool" entry at index 0 and nine built-in tools. One helper
 * compares the fields the builder sets with a table written out here. The tests then check the
 * remaining fields, which start at a new tool's defaults and keep their values in entries that
 * already exist.
 */
#include "document/default_tools.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ToolRow {
  const char* name;
  int type;
  double diameter, feedXY, feedZ, passDepth, engraveDepth;
};

// What a new design's tools 1 to 9 must be.
const std::vector<ToolRow>& ExpectedTools() {
  static const std::vector<ToolRow> rows = {
      {"Shaft fraes: 1.00 mm", 1, 1.0, 200, 20, 0.3, 0.3},     {"Shaft fraes: 1.50 mm", 1, 1.5, 350, 30, 0.3, 0.3},
      {"Shaft fraes: 2.00 mm", 1, 2.0, 400, 40, 0.4, 0.4},     {"Shaft fraes: 2.50 mm", 1, 2.5, 450, 40, 0.4, 0.4},
      {"Shaft fraes: 3.00 mm", 1, 3.0, 500, 40, 0.5, 0.5},     {"Engraving tool: 0.20 mm", 64, 0.2, 200, 40, 0.2, 0.12},
      {"Engraving tool: 0.40 mm", 64, 0.4, 200, 40, 0.3, 0.2}, {"Engraving tool: 0.60 mm", 64, 0.6, 200, 40, 0.3, 0.3},
      {"Engraving tool: 0.80 mm", 64, 0.8, 250, 40, 0.4, 0.3},
  };
  return rows;
}

// Covers only the fields the builder overwrites; speed, colours and spares are left to the
// callers. A failed size check ends this helper, not the calling test.
void ExpectDefaultTable(const CArray<CTool>& tools) {
  ASSERT_EQ(tools.size(), 10u);
  EXPECT_EQ(tools[0].GetNumber(), 0);
  EXPECT_EQ(tools[0].GetDiameter(), 0);
  EXPECT_EQ(tools[0].GetName(), "NO Tool");
  EXPECT_EQ(tools[0].GetType(), TOOLTYPE_NONE);
  for (size_t i = 1; i < 10; ++i) {
    // The expected rows start at tool 1, hence the shift by one: tool 6 is row 5, the 0.20 mm
    // engraving tool.
    const ToolRow& row = ExpectedTools()[i - 1];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tools[i].GetNumber(), static_cast<int>(i));
    EXPECT_EQ(tools[i].GetName(), row.name);
    EXPECT_EQ(tools[i].GetType(), row.type);
    EXPECT_EQ(tools[i].GetDiameter(), row.diameter);
    EXPECT_EQ(tools[i].m_feedXY, row.feedXY);
    EXPECT_EQ(tools[i].m_feedZ, row.feedZ);
    EXPECT_EQ(tools[i].m_passDepth, row.passDepth);
    EXPECT_EQ(tools[i].m_engraveDepth, row.engraveDepth);
  }
}

TEST(DefaultTools, NewTableHasNoToolAndTheNineBuiltInTools) {
  CArray<CTool> tools;
  EXPECT_EQ(BuildDefaultTools(tools), TRUE);
  ExpectDefaultTable(tools);
  for (const CTool& t : tools) {
    EXPECT_EQ(t.m_rpm, 15000);
    EXPECT_EQ(t.m_version, 3);
    EXPECT_EQ(t.m_color, 0xD0D0D0u);
  }
}

TEST(DefaultTools, ExistingEntriesKeepSpeedColoursAndSpares) {
  CArray<CTool> tools(12);
  tools[0].m_rpm = 1234;
  // GetName returns a reference, so this renames the tool.
  tools[0].GetName() = "renamed";
  tools[0].SetDiameter(6);
  tools[3].m_rpm = 8000;
  tools[3].m_color = 0x112233;
  tools[3].m_alpha = 7;
  tools[3].m_spare2 = -1;
  tools[3].m_reserved[5] = 99;
  tools[3].m_version = 2;
  tools[11].GetName() = "dropped";
  BuildDefaultTools(tools);
  ExpectDefaultTable(tools);  // twelve entries cut to ten, the fields the table sets overwritten
  EXPECT_EQ(tools[0].m_rpm, 1234);
  EXPECT_EQ(tools[3].m_rpm, 8000);
  EXPECT_EQ(tools[3].m_color, 0x112233u);
  EXPECT_EQ(tools[3].m_alpha, 7);
  EXPECT_EQ(tools[3].m_spare2, -1);
  EXPECT_EQ(tools[3].m_reserved[5], 99);
  EXPECT_EQ(tools[3].m_version, 2);

  // A short table grows with default entries.
  CArray<CTool> shortTable(3);
  shortTable[2].m_rpm = 500;
  BuildDefaultTools(shortTable);
  ExpectDefaultTable(shortTable);
  EXPECT_EQ(shortTable[2].m_rpm, 500);
  // Index 9 did not exist before the call, so it has a new tool's speed.
  EXPECT_EQ(shortTable[9].m_rpm, 15000);
}

}  // namespace
