// A shape's path caches, tool-dependent values and price estimates against hand-computed values.
#include <gtest/gtest.h>

#include <limits>

#include "core/shape.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "fixtures/builtin_tools_test.h"

namespace {

// Plain ints, so that machining types and mode flags combine without enum arithmetic.
constexpr int kCenter = MT_CENTER, kCavity = MT_CAVITY, kEngraving = MT_ENGRAVING, kThru = MT_THRU_HOLE;
constexpr int kDirLeft = MODE_DIR_LEFT, kFromTable = MODE_FROM_TOOL_TABLE;

class MachiningTest : public fixtures::BuiltinToolsTest {};

// A shape whose outline is a given open polyline (as a line or spline would give).
class PathShape : public CShape {
 public:
  explicit PathShape(CArray<CDPoint> outline) : m_points(std::move(outline)) {}
  int GetOutline(CArray<CDPoint>& out, BOOL, double) const override {
    out = m_points;
    return static_cast<int>(out.size());
  }
  CArray<CDPoint> m_points;
};

// A shape whose tool path is set to a straight cut of the given length in mm.
void SetPath(CShape& s, double mm) { s.SetToolPath({CDPoint(0.0, 0.0), CDPoint(mm * 100, 0.0)}); }

TEST_F(MachiningTest, BuildPathsStatusAndCaches) {
  PathShape line({CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0)});
  line.m_mode = kEngraving | kDirLeft;
  line.m_toolIndex = 1;  // 1.0 mm end mill
  EXPECT_EQ(line.BuildPaths(), 1 | 8);
  // 3 mm groove, r = 50: five passes and the end point.
  EXPECT_EQ(line.GetCachedToolPath().size(), 11u);
  EXPECT_EQ(line.BuildPaths(), 2 | 0x10);
  EXPECT_EQ(line.GetCachedToolPath().size(), 11u);
  // Five 10 mm passes, the steps between them (0.5, 1, 1.5, 2 mm) and the 1 mm back to the line.
  EXPECT_NEAR(line.GetPathLength(), 50 + 0.5 + 1 + 1.5 + 2 + 1, 1e-9);

  PathShape noTool({CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0)});
  noTool.m_toolIndex = 0;
  EXPECT_EQ(noTool.BuildPaths(), 1 | 0x10);
  EXPECT_TRUE(noTool.GetCachedToolPath().empty());

  PathShape nothing({});
  EXPECT_EQ(nothing.BuildPaths(), 1 | 4);

  // Tool records from a file may carry any diameter: none of these may build a path.
  for (double dia : {-2.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    m_tools[4].m_diameter = dia;
    PathShape bad({CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0)});
    bad.m_toolIndex = 4;
    EXPECT_EQ(bad.BuildPaths(), 1 | 0x10) << dia;
    EXPECT_TRUE(bad.GetCachedToolPath().empty()) << dia;
  }
}

TEST_F(MachiningTest, PathLengthOfTheBuiltPath) {
  PathShape line({CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0)});
  line.m_mode = kCenter | kDirLeft;
  line.m_toolIndex = 5;  // 3.0 mm in a 3 mm groove: one pass on the line
  EXPECT_DOUBLE_EQ(line.GetPathLength(), 10.0);
}

TEST_F(MachiningTest, ToolDependentValues) {
  CShape s;
  s.m_toolIndex = 3;
  EXPECT_DOUBLE_EQ(s.GetToolRadius(), 1.0);
  s.m_toolIndex = 10;
  EXPECT_EQ(s.GetToolRadius(), 0);
  s.m_toolIndex = -1;
  EXPECT_EQ(s.GetToolRadius(), 0);

  s.m_toolIndex = 6;  // 0.2 mm engraver: engraving depth 0.12, pass depth 0.2
  s.m_mode = kEngraving | kDirLeft | kFromTable;
  EXPECT_DOUBLE_EQ(s.GetDepth(1), 0.12);
  EXPECT_DOUBLE_EQ(s.GetDepth(0), 1.0);
  EXPECT_EQ(s.GetPassCount(g_toolTable), 1);  // RoundToInt(0.6)
  s.m_mode = kThru | kDirLeft | kFromTable;
  EXPECT_EQ(s.GetDepth(1), 0);
  s.m_mode = kCavity | kDirLeft;
  EXPECT_EQ(s.GetPassCount(g_toolTable), 2);

  s.m_mode = kCavity | kFromTable;
  m_tools[6].m_passDepth = 0;  // no pass depth of its own: the shape's passes
  EXPECT_EQ(s.GetPassCount(g_toolTable), 2);
}

struct TimeRow {
  const char* what;
  int tool;
  int mode;
  double depth;
  int passes;
  double faceLevel;
  double pathMm;
  double thickness;
  double minutes;
};

TEST_F(MachiningTest, MachiningTimeOfOneShape) {
  constexpr int kOwn = kDirLeft;
  constexpr int kTable = kDirLeft | kFromTable;
  const TimeRow rows[] = {
      {"2 * (100/250 + 1/40) * 1.15 + 0.1", 3, kCavity | kOwn, 1, 2, 0, 100, 2, 1.0775},
      {"through hole, own passes: depth = thickness", 3, kThru | kOwn, 1, 2, 0, 100, 2,
       2 * (100 / 250.0 + 2 / 40.0) * 1.15 + 0.1},
      {"through hole from the table: RoundToInt(2 / 0.4) = 5 passes", 3, kThru | kTable, 1, 2, 0, 100, 2,
       5 * (100 / 250.0 + 2 / 40.0) * 1.15 + 0.1},
      {"deeper than the panel", 3, kCavity | kOwn, 3, 3, 0, 100, 2, 2 * (100 / 250.0 + 2 / 40.0) * 1.15 + 0.1},
      {"engraving from the table: 0.12 mm in one pass", 6, kEngraving | kTable, 1, 2, 0, 50, 2,
       1 * (50 / 100.0 + 0.12 / 40) * 1.15 + 0.1},
      {"face below the panel", 3, kCavity | kOwn, 1, 2, -3, 100, 2, 0.1},
      {"no tool", 0, kCavity | kOwn, 1, 2, 0, 100, 2, 0.1},
      {"negative tool index", -4, kCavity | kOwn, 1, 2, 0, 100, 2, 0.1},
      {"index beyond the table", 10, kCavity | kOwn, 1, 2, 0, 100, 2, 0.1},
      {"through hole in a panel of thickness 0", 3, kThru | kOwn, 1, 2, 0, 100, 0, 0.0},
  };
  for (const auto& r : rows) {
    CShape s;
    s.m_toolIndex = r.tool;
    s.m_mode = r.mode;
    s.m_depth = r.depth;
    s.m_passes = r.passes;
    s.EditCold().m_userDoubles[0] = r.faceLevel;
    SetPath(s, r.pathMm);
    EXPECT_NEAR(s.GetMachiningTime(&m_tools, r.thickness, 0), r.minutes, 1e-12) << r.what;
  }
}

TEST_F(MachiningTest, ToolWithoutEstimateRowOrPassDepth) {
  // A design whose table has more than nine tools: tool 11 has no estimate row.
  m_tools.resize(12);
  m_tools[11].m_diameter = 2;
  CShape s;
  s.m_toolIndex = 11;
  s.m_mode = kCavity | kDirLeft;
  SetPath(s, 100);
  EXPECT_DOUBLE_EQ(s.GetMachiningTime(&m_tools, 2, 0), 0.1);

  // A pass depth of 0 in the design's table: one pass, never a division by zero.
  m_tools[3].m_passDepth = 0;
  CShape t;
  t.m_toolIndex = 3;
  t.m_mode = kCavity | kDirLeft | kFromTable;
  SetPath(t, 100);
  EXPECT_NEAR(t.GetMachiningTime(&m_tools, 2, 0), (100 / 250.0 + 1 / 40.0) * 1.15 + 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(t.GetMachiningTime(nullptr, 2, 0), 0.1);
}

TEST_F(MachiningTest, InfillAndCounts) {
  CShape red;
  red.m_fillColor = g_fillColors[3].color;
  SetPath(red, 100);
  EXPECT_DOUBLE_EQ(red.GetInfillAmount(&m_tools), 1.0);
  EXPECT_EQ(red.CountFillColors(), 1);
  EXPECT_EQ(red.CountTools(), 1);

  CShape other;
  other.m_fillColor = 0x01A0A0A0;  // not "No Fill": a colour outside the table
  SetPath(other, 50);
  EXPECT_EQ(other.GetFillColorIndex(), FILL_COLOR_OTHER);
  EXPECT_DOUBLE_EQ(other.GetInfillAmount(&m_tools), 0.5);

  CShape plain;  // "No Fill"
  SetPath(plain, 100);
  EXPECT_EQ(plain.GetInfillAmount(&m_tools), 0);
  EXPECT_EQ(plain.CountFillColors(), 0);

  red.m_toolIndex = 0;
  EXPECT_EQ(red.GetInfillAmount(&m_tools), 0);
  EXPECT_EQ(red.CountTools(), 0);
  red.m_toolIndex = 5;
  EXPECT_EQ(red.GetInfillAmount(nullptr), 0);
}

TEST_F(MachiningTest, GroupSumsItsChildren) {
  CShapeList root;
  const struct {
    int colour;
    int tool;
    double mm;
  } leaves[] = {{3, 5, 100}, {3, 5, 40}, {5, 7, 10}, {0, 0, 100}};
  double expected = 0;
  for (const auto& l : leaves) {
    CShape* s = new CShape;
    s->m_fillColor = g_fillColors[l.colour].color;
    s->m_toolIndex = l.tool;
    s->m_mode = kCavity | kDirLeft;
    SetPath(*s, l.mm);
    expected += s->GetMachiningTime(&m_tools, 2, 0);
    ASSERT_EQ(root.AddTail(s, 0), 0);
  }
  EXPECT_EQ(root.CountFillColors(), 2);
  EXPECT_EQ(root.CountTools(), 2);
  EXPECT_NEAR(root.GetMachiningTime(&m_tools, 2, 0), expected, 1e-12);
  EXPECT_NEAR(root.GetInfillAmount(&m_tools), 1.0 + 0.4 + 0.1, 1e-12);

  CShapeList empty;
  EXPECT_EQ(empty.GetMachiningTime(&m_tools, 2, 0), 0);
  EXPECT_EQ(empty.GetInfillAmount(&m_tools), 0);
  EXPECT_EQ(empty.CountFillColors(), 0);
  EXPECT_EQ(empty.CountTools(), 0);
}

}  // namespace
