// G-code of the kinds: whole texts worked out by hand for small designs, the result codes, the
// pass rule, the units and the number format, and a replay of the blocks that checks where the
// tool cuts, plunges and lifts.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/gcode.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "fixtures/fake_glyph_source.h"
#include "fixtures/gcode_reader.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"
#include "shapes/my_text.h"

namespace {

using fixtures::ExpectCutsOnPath;
using fixtures::ExpectLiftsToSafeZ;
using fixtures::ExpectPlungesAt;
using fixtures::ReplayGCode;

constexpr int kOwnValues = int32_t{MODE_DIR_LEFT};  // feeds, speed and passes from the shape

// A design's tool table of our own: "NO Tool", a 3 mm end mill (1), a 2 mm end mill (2) and
// a 0.4 mm engraver (7); the others unused end mills.
class GCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tools.resize(8);
    m_tools[0].m_type = TOOLTYPE_NONE;
    m_tools[0].m_diameter = 0;
    m_tools[1].m_diameter = 3;
    m_tools[1].m_feedXY = 500;
    m_tools[1].m_feedZ = 40;
    m_tools[1].m_rpm = 18000;
    m_tools[1].m_passDepth = 0.5;
    m_tools[2].m_diameter = 2;
    m_tools[7].m_type = TOOLTYPE_ENGRAVER;
    m_tools[7].m_diameter = 0.4;
    m_tools[7].m_passDepth = 0.2;
    g_toolTable = &m_tools;
  }
  void TearDown() override { g_toolTable = nullptr; }

  // One object's text with block numbers from 1.
  std::string Write(CShape& s, int flags, double thickness = 2, int* currentTool = nullptr, int* result = nullptr) {
    std::string out;
    int block = 1;
    const int r = s.WriteGCode(out, &block, &m_tools, flags, thickness, currentTool);
    if (result) *result = r;
    return out;
  }

  // The shape's tool path in mm, as the writer builds it.
  CArray<CDPoint> PathMm(CShape& s) {
    CArray<CDPoint> outline, path;
    s.GetOutline(outline, TRUE, 0);
    s.GetToolPath(path, m_tools[static_cast<size_t>(s.m_toolIndex)].GetDiameter() * 50, outline, 1.001, 0);
    for (CDPoint& p : path) p = CDPoint(p.x / 100, p.y / 100);
    return path;
  }

  // A line from (0, 0) to (100 mm, 0) engraved with tool 7 on its centre line.
  static std::unique_ptr<CmyLine> Line() {
    auto l = std::make_unique<CmyLine>();
    l->SetRectPts(CDPoint(0.0, 0.0), CDPoint(10000.0, 0.0));
    l->m_mode = int32_t{MT_ENGRAVING} | MODE_DIR_LEFT | MODE_USE_TOOL_DIAMETER;
    l->m_toolIndex = 7;
    l->m_depth = 0.3;
    l->m_passes = 2;
    l->m_feedXY = 250;
    l->m_feedZ = 40;
    l->m_spindleSpeed = 12000;
    l->m_ncCommands = 0x406;
    return l;
  }

  CArray<CTool> m_tools;
};

TEST(GCodeNumbers, CLocaleAndTiesToEvenPinned) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  } cases[] = {
      {0.0625, 3, "0.062"},  // exactly halfway: the even digit
      {0.1875, 3, "0.188"},  // exactly halfway: the even digit upwards
      {1.125, 2, "1.12"},    // feeds likewise
      {-0.15, 3, "-0.150"},  // not exactly halfway in binary: the nearest
      {2.0005, 3, "2.001"},  // 2.000500000000000078 in binary: above the half
      {123456.0, 2, "123456.00"},
  };
  for (const Case& c : cases) {
    std::string s;
    AppendFixed(s, c.v, c.decimals);
    EXPECT_EQ(s, c.text) << c.v;
  }
  // A locale with a decimal comma changes nothing.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr || std::setlocale(LC_NUMERIC, "de_DE") != nullptr) {
    std::string s;
    AppendFixed(s, 1.5, 3);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(s, "1.500");
  }
}

// The open line of two passes, spindle started before and stopped after, switched off during
// the return (0x406).
TEST_F(GCodeTest, OpenLineReturnsBetweenPassesWithSpindleOffOnTheWay) {
  auto line = Line();
  int result = -1;
  const std::string text = Write(*line, GC_UNIT_MM, 2, nullptr, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(text,
            "N1 T7 M06\r\n"
            "N2 F250.00\r\n"
            "N3 G00 X0.000Y0.000\r\n"
            "N4 M07\r\n"
            "N5 M03 S12000\r\n"
            "N6 G00 Z0.500\r\n"
            "(loop: 2)\r\n"
            "\r\n(L1)\r\n"
            "N7 G01 Z-0.150 F40.00\r\n"
            "N8 F250.00\r\n"
            "N9 X100.000\r\n"
            "N10 G00 Z2.000 (safe Z-1)\r\n"
            "N11 M05\r\n"
            "N12 M09\r\n"
            "N13 G00 X0.000Y0.000\r\n"
            "N14 M03 S12000\r\n"
            "N15 M07\r\n"
            "N16 G00 Z-0.150 (safe Z-2)\r\n"
            "\r\n(L2)\r\n"
            "N17 G01 Z-0.300 F40.00\r\n"
            "N18 F250.00\r\n"
            "N19 X100.000\r\n"
            "N20 G00 Z2.000 (safe-z)\r\n"
            "N21 M05\r\n"
            "N22 M09\r\n");
  const auto r = ReplayGCode(text);
  EXPECT_TRUE(r.ok) << r.error;
  ExpectCutsOnPath(r, PathMm(*line));
  ExpectPlungesAt(r, {CDPoint(0.0, 0.0)});
  ExpectLiftsToSafeZ(r, 2.0);
}

TEST_F(GCodeTest, ToolChangeOnlyWhenTheToolChangesOrAlways) {
  auto line = Line();
  int current = 7;
  EXPECT_EQ(Write(*line, 0, 2, &current).rfind("N1 F250.00\r\n", 0), 0u);
  EXPECT_EQ(Write(*line, GC_ALWAYS_M06, 2, &current).rfind("N1 T7 M06\r\n", 0), 0u);
  current = 2;
  EXPECT_EQ(Write(*line, 0, 2, &current).rfind("N1 T7 M06\r\n", 0), 0u);
  EXPECT_EQ(current, 7);
}

// Without return lifts the tool goes back at depth; back and forth needs no return at all.
TEST_F(GCodeTest, ReturnFlagsOfAnOpenPath) {
  auto line = Line();
  line->m_ncCommands = 0;
  const std::string noReturn = Write(*line, GC_NO_RETURN | GC_NO_PROLOGUE | GC_NO_EPILOGUE);
  EXPECT_EQ(noReturn,
            "N1 F250.00\r\n"
            "N2 G00 X0.000Y0.000\r\n"
            "(loop: 2)\r\n"
            "\r\n(L1)\r\n"
            "N3 G01 Z-0.150 F40.00\r\n"
            "N4 F250.00\r\n"
            "N5 X100.000\r\n"
            "N6 G00 X0.000Y0.000\r\n"
            "\r\n(L2)\r\n"
            "N7 G01 Z-0.300 F40.00\r\n"
            "N8 F250.00\r\n"
            "N9 X100.000\r\n");

  line->m_passes = 3;
  const std::string multi = Write(*line, GC_MULTI_DIRECTION);
  EXPECT_EQ(multi.find("safe Z-1"), std::string::npos);
  const auto r = ReplayGCode(multi);
  EXPECT_TRUE(r.ok) << r.error;
  ExpectCutsOnPath(r, PathMm(*line));
  // Pass 2 starts where pass 1 ended, pass 3 where the line began.
  ExpectPlungesAt(r, {CDPoint(0.0, 0.0), CDPoint(100.0, 0.0)});
  ExpectLiftsToSafeZ(r, 2.0);
  EXPECT_NE(multi.find("\r\n(L2)\r\nN9 Z-0.200 F40.00\r\nN10 F250.00\r\nN11 X0.000\r\n"), std::string::npos) << multi;
}

// A 20 x 10 mm through cut with 1.5 mm corners and the 3 mm end mill: the tool centre runs on
// the rectangle 1.5 mm inside, clockwise from its top right corner, through the 2 mm panel.
TEST_F(GCodeTest, ThroughCutRectangle) {
  CmyRect rect;
  rect.SetRectXYXY(-1000, 500, 1000, -500);
  rect.m_mode = int32_t{MT_THRU_HOLE} | kOwnValues;
  rect.m_toolIndex = 1;
  rect.m_passes = 2;
  rect.m_feedXY = 500;
  rect.m_feedZ = 40;
  rect.m_ncCommands = 0;
  const std::string text = Write(rect, GC_UNIT_MM, 2);
  EXPECT_EQ(text,
            "N1 T1 M06\r\n"
            "N2 F500.00\r\n"
            "N3 G00 X8.500Y3.500\r\n"
            "N4 M07\r\n"
            "N5 G00 Z0.500\r\n"
            "(loop: 2)\r\n"
            "\r\n(L1)\r\n"
            "N6 G01 Z-1.000 F40.00\r\n"
            "N7 F500.00\r\n"
            "N8 Y-3.500\r\n"
            "N9 X-8.500\r\n"
            "N10 Y3.500\r\n"
            "N11 X8.500\r\n"
            "\r\n(L2)\r\n"
            "N12 Z-2.000 F40.00\r\n"
            "N13 F500.00\r\n"
            "N14 Y-3.500\r\n"
            "N15 X-8.500\r\n"
            "N16 Y3.500\r\n"
            "N17 X8.500\r\n"
            "N18 G00 Z2.000 (safe-z)\r\n"
            "N19 M09\r\n");
}

// Every machining type of a rectangle: the replay stays on the rectangle's own path, plunges
// only at its start, passes at equal steps to the depth, and a rectangle never lifts to return.
TEST_F(GCodeTest, RectangleOfEachMachiningTypeStaysOnItsPath) {
  struct Case {
    int type;
    int tool;
    double depth;
  } cases[] = {
      {MT_CENTER, 1, 1.0}, {MT_INSIDE, 1, 1.0},    {MT_OUTSIDE, 1, 1.0},
      {MT_CAVITY, 2, 1.0}, {MT_ENGRAVING, 7, 0.3}, {MT_THRU_HOLE, 1, 0},
  };
  for (const Case& c : cases) {
    CmyRect rect;
    rect.SetRectXYXY(-1500, 1000, 1500, -1000);
    rect.m_mode = c.type | kOwnValues;
    rect.m_toolIndex = c.tool;
    rect.m_depth = c.depth;
    rect.m_passes = 3;
    const CArray<CDPoint> path = PathMm(rect);
    ASSERT_FALSE(path.empty()) << c.type;
    int result = -1;
    const std::string text = Write(rect, GC_UNIT_MM, 2, nullptr, &result);
    EXPECT_EQ(result, 0) << c.type;
    EXPECT_EQ(text.find("safe Z-1"), std::string::npos) << c.type;
    const auto r = ReplayGCode(text);
    EXPECT_TRUE(r.ok) << r.error;
    // A cavity's path ends at the middle of its clearing: the rapid back to its start runs at
    // depth through what this pass cleared, as a rectangle never lifts to return.
    ExpectCutsOnPath(r, path, c.type == MT_CAVITY ? &path[0] : nullptr);
    ExpectPlungesAt(r, {path[0]});
    ExpectLiftsToSafeZ(r, 2.0);
    const double depth = c.depth != 0 ? c.depth : 2;
    std::vector<double> passes;
    for (const auto& m : r.moves)
      if (m.z1 < m.z0 && m.z1 < 0 && !m.rapid) passes.push_back(m.z1);
    ASSERT_EQ(passes.size(), 3u) << c.type;
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(passes[static_cast<size_t>(j)], -(j + 1) * depth / 3, 0.0005) << c.type;
    // Every path point is reached in every pass.
    size_t cuts = 0;
    for (const auto& m : r.moves)
      if (m.z0 < 0 && m.z1 < 0 && (m.x0 != m.x1 || m.y0 != m.y1)) ++cuts;
    size_t steps = 0;
    for (size_t i = 1; i < path.size(); ++i)
      if (std::fabs(path[i].x - path[i - 1].x) >= 0.0005 || std::fabs(path[i].y - path[i - 1].y) >= 0.0005) ++steps;
    EXPECT_GE(cuts, 3 * steps - 3) << c.type;
  }
}

// A through hole as wide as its tool: the path is one point, so the later passes lift clear
// and come back down to the depth cut before.
TEST_F(GCodeTest, HoleAsWideAsTheToolLiftsBetweenPasses) {
  CmyEllipse hole;
  hole.SetRectXYXY(-150, 150, 150, -150);
  hole.m_mode = int32_t{MT_THRU_HOLE} | kOwnValues;
  hole.m_toolIndex = 1;
  hole.m_passes = 3;
  hole.m_feedXY = 500;
  hole.m_feedZ = 40;
  hole.m_ncCommands = 0;
  EXPECT_EQ(Write(hole, GC_UNIT_MM, 1.5),
            "N1 T1 M06\r\n"
            "N2 F500.00\r\n"
            "N3 G00 X0.000Y0.000\r\n"
            "N4 M07\r\n"
            "N5 G00 Z0.500\r\n"
            "(loop: 3)\r\n"
            "\r\n(L1)\r\n"
            "N6 G01 Z-0.500 F40.00\r\n"
            "\r\n(L2)\r\n"
            "N7 G00 Z2.000 (xy-same)\r\n"
            "N8 G00 Z-0.500\r\n"
            "N9 G01 Z-1.000\r\n"
            "\r\n(L3)\r\n"
            "N10 G00 Z2.000 (xy-same)\r\n"
            "N11 G00 Z-1.000\r\n"
            "N12 G01 Z-1.500\r\n"
            "N13 G00 Z2.000 (safe-z)\r\n"
            "N14 M09\r\n");
}

// An arc of 2 degrees on a 10 mm radius: an open path of two points, which returns between
// passes even when the caller asks for no returns.
TEST_F(GCodeTest, ArcAlwaysLiftsToReturn) {
  CmyArc arc;
  arc.SetRectXYXY(-1000, 1000, 1000, -1000);
  arc.SetStartAngle(0);
  arc.SetSweep(2);
  arc.m_mode = int32_t{MT_ENGRAVING} | MODE_DIR_LEFT | MODE_USE_TOOL_DIAMETER;
  arc.m_toolIndex = 7;
  arc.m_depth = 0.2;
  arc.m_passes = 2;
  arc.m_feedXY = 300;
  arc.m_feedZ = 30;
  arc.m_ncCommands = NC_STOP_BEFORE | NC_STOP_AFTER | NC_COOLANT_ON_AFTER;
  const CArray<CDPoint> path = PathMm(arc);
  // The engraving path repeats the arc's end; the repeat moves nothing.
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(Write(arc, GC_NO_RETURN),
            "N1 M00\r\n"
            "N2 T7 M06\r\n"
            "N3 F300.00\r\n"
            "N4 G00 X10.000Y0.000\r\n"
            "N5 M07\r\n"
            "N6 G00 Z0.500\r\n"
            "(loop: 2)\r\n"
            "\r\n(L1)\r\n"
            "N7 G01 Z-0.100 F30.00\r\n"
            "N8 F300.00\r\n"
            "N9 X9.994Y0.349\r\n"
            "N10 G00 Z2.000 (safe Z-1)\r\n"
            "N11 G00 X10.000Y0.000\r\n"
            "N12 G00 Z-0.100 (safe Z-2)\r\n"
            "\r\n(L2)\r\n"
            "N13 G01 Z-0.200 F30.00\r\n"
            "N14 F300.00\r\n"
            "N15 X9.994Y0.349\r\n"
            "N16 G00 Z2.000 (safe-z)\r\n"
            "N17 M00\r\n"
            "N18 M07\r\n");
}

TEST_F(GCodeTest, ResultCodes) {
  // A shape without an outline.
  struct NoOutline : CShape {
    int GetOutline(CArray<CDPoint>&, BOOL, double) const override { return 0; }
  };
  struct Case {
    const char* what;
    std::function<void(CShape&)> edit;
    bool noTable;
    int flags;
    double thickness;
    int result;
    const char* text;
  };
  const Case cases[] = {
      {"no tool", [](CShape& s) { s.m_toolIndex = 0; }, false, 0, 2, 5, ""},
      {"no table", [](CShape&) {}, true, 0, 2, 4, ""},
      {"tool beyond the table", [](CShape& s) { s.m_toolIndex = 8; }, false, 0, 2, 2, ""},
      {"no tool beats no table", [](CShape& s) { s.m_toolIndex = -1; }, true, 0, 2, 5, ""},
      {"depth and thickness 0", [](CShape& s) { s.m_depth = 0; }, false, 0, 0, 6, " (depth=tickness=0 !)\r\n"},
      {"empty cached path", [](CShape&) {}, false, GC_CACHED_PATH | GC_NO_PROLOGUE, 2, 3, ""},
      {"empty cached path after the tool change", [](CShape&) {}, false, GC_CACHED_PATH, 2, 3, "N1 T7 M06\r\n"},
      {"face below the panel", [](CShape& s) { s.EditCold().m_userDoubles[0] = -2.5; }, false, 0, 2, 0,
       " (The face of this object is deeper as material !)\r\nN1 G00 Z2.000 (safe-z)\r\nN2 M05\r\nN3 M09\r\n"},
  };
  for (const Case& c : cases) {
    auto line = Line();
    c.edit(*line);
    std::string out;
    int block = 1;
    EXPECT_EQ(line->WriteGCode(out, &block, c.noTable ? nullptr : &m_tools, c.flags, c.thickness, nullptr), c.result)
        << c.what;
    EXPECT_EQ(out, c.text) << c.what;
  }
  NoOutline none;
  none.m_toolIndex = 1;
  none.m_depth = 1;
  std::string out;
  int block = 1;
  EXPECT_EQ(none.WriteGCode(out, &block, &m_tools, GC_NO_PROLOGUE, 2, nullptr), 1);
  EXPECT_EQ(out, "");
}

// The pass count from the tool's depth per pass: whole passes and one more for a rest above a
// fifth; a depth per pass that is no positive number gives one pass.
TEST_F(GCodeTest, PassCountFromTheToolTable) {
  struct Case {
    double depth, passDepth, thickness;
    int passes;
  } cases[] = {
      {1.0, 0.25, 2, 4},
      {1.0, 0.3, 2, 4},   // 3.33: rest 0.33
      {1.0, 0.45, 2, 3},  // 2.22: rest 0.22
      {1.0, 0.48, 2, 2},  // 2.08: rest 0.08
      {1.0, 2.0, 2, 1},   // 0.5: rest 0.5, no whole pass
      {1.0, 0.0, 2, 1},
      {1.0, -0.5, 2, 1},
      {1.0, std::numeric_limits<double>::quiet_NaN(), 2, 1},
      {1.0, std::numeric_limits<double>::infinity(), 2, 1},
      {1.0, 1e-300, 2, 1},
      {3.0, 0.5, 2, 4},  // deeper than the panel: the panel's thickness
  };
  for (const Case& c : cases) {
    auto line = Line();
    line->m_mode = int32_t{MT_CENTER} | MODE_DIR_LEFT | MODE_USE_TOOL_DIAMETER | MODE_FROM_TOOL_TABLE;
    line->m_depth = c.depth;
    m_tools[7].m_passDepth = c.passDepth;
    const std::string text = Write(*line, GC_NO_PROLOGUE, c.thickness);
    EXPECT_NE(text.find("(loop: " + std::to_string(c.passes) + ")\r\n"), std::string::npos)
        << c.depth << " by " << c.passDepth << ":\n"
        << text;
  }
}

// Own passes when deeper than the panel: scaled to the panel's share of the depth.
TEST_F(GCodeTest, OwnPassesScaledToThePanel) {
  auto line = Line();
  line->m_depth = 4;
  line->m_passes = 3;
  const std::string text = Write(*line, GC_NO_PROLOGUE | GC_NO_EPILOGUE | GC_MULTI_DIRECTION, 2);
  EXPECT_NE(text.find("(loop: 2)\r\n"), std::string::npos);  // 3 * 2 / 4 = 1.5 rounds to 2
  EXPECT_NE(text.find("Z-1.000 "), std::string::npos);
  EXPECT_NE(text.find("Z-2.000 "), std::string::npos);
}

// A pass not below the face writes only its comment.
TEST_F(GCodeTest, PassesAboveTheFaceWriteOnlyTheirComment) {
  auto line = Line();
  line->m_depth = 1.2;
  line->m_passes = 4;
  line->m_ncCommands = 0;
  line->EditCold().m_userDoubles[0] = -0.6;
  const std::string text = Write(*line, GC_NO_PROLOGUE | GC_NO_EPILOGUE | GC_MULTI_DIRECTION);
  EXPECT_EQ(text,
            "N1 F250.00\r\n"
            "N2 G00 X0.000Y0.000\r\n"
            "(loop: 4)\r\n"
            "\r\n(L1)\r\n"
            "\r\n(L2)\r\n"
            "\r\n(L3)\r\n"
            "N3 G01 Z-0.900 F40.00\r\n"
            "N4 F250.00\r\n"
            "N5 X100.000\r\n"
            "\r\n(L4)\r\n"
            "N6 Z-1.200 F40.00\r\n"
            "N7 F250.00\r\n"
            "N8 X0.000\r\n");
}

// Inches: every coordinate, depth, height and feed divided by 25.4 (mm to the inch).
TEST_F(GCodeTest, InchUnitIsMillimetresOver25Point4) {
  auto line = Line();
  line->m_ncCommands = 0;
  line->m_passes = 1;
  EXPECT_EQ(Write(*line, GC_UNIT_INCH),
            "N1 T7 M06\r\n"
            "N2 F9.84\r\n"
            "N3 G00 X0.000Y0.000\r\n"
            "N4 M07\r\n"
            "N5 G00 Z0.020\r\n"
            "(loop: 1)\r\n"
            "\r\n(L1)\r\n"
            "N6 G01 Z-0.012 F1.57\r\n"
            "N7 F9.84\r\n"
            "N8 X3.937\r\n"
            "N9 G00 Z0.079 (safe-z)\r\n"
            "N10 M09\r\n");
  // Unit 64: the stored values themselves.
  EXPECT_NE(Write(*line, GC_UNIT_STORED).find("N8 X10000.000\r\n"), std::string::npos);
}

// Text: the tool flies up between glyphs and comes down to the depth at each glyph's start.
TEST_F(GCodeTest, TextFliesBetweenGlyphs) {
  fixtures::FakeGlyphSource glyphs;
  fixtures::GlyphSourceScope scope(glyphs);
  CmyText text;
  text.SetRectXYXY(1000, 5000, 11000, 3000);
  text.SetTextHeight(5);
  text.SetName("AB");
  text.SetLetterSpacing(100);
  text.SetLineSpacing(100);
  text.RebuildPointsWith(glyphs);
  text.m_mode = int32_t{MT_ENGRAVING} | kOwnValues;
  text.m_toolIndex = 7;
  text.m_depth = 0.2;
  text.m_passes = 2;
  text.m_feedXY = 200;
  text.m_feedZ = 20;
  text.m_ncCommands = 0;
  CArray<CDPoint> path = PathMm(text);
  ASSERT_EQ(path.size(), 10u);
  ASSERT_TRUE(text.IsGlyphBreak(5));
  // Two boxes 2.8 x 4.8 mm side by side (3 mm advance, 0.1 mm inset, 5 mm cell below the top
  // at 50 mm), each walked clockwise from its top left corner.
  const std::string written = Write(text, GC_NO_EPILOGUE);
  EXPECT_EQ(written,
            "N1 T7 M06\r\nN2 F200.00\r\nN3 G00 X10.100Y49.900\r\nN4 M07\r\nN5 G00 Z0.500\r\n(loop: 2)\r\n"
            "\r\n(L1)\r\n"
            "N6 G01 Z-0.100 F20.00\r\nN7 F200.00\r\nN8 X12.900\r\nN9 Y45.100\r\nN10 X10.100\r\nN11 Y49.900\r\n"
            "  ( Fly to next glyf !)\r\nN12 G00 Z2.000 (safe Z-0)\r\nN13 X13.100\r\n"
            "  ( start next glyf !)\r\nN14 G00 Z0.000 (safe Z-4)\r\nN15 G01 Z-0.100 F20.00\r\nN16 F200.00\r\n"
            "N17 X15.900\r\nN18 Y45.100\r\nN19 X13.100\r\nN20 Y49.900\r\n"
            // The text ends at its second glyph: an open path, so the tool returns.
            "N21 G00 Z2.000 (safe Z-1)\r\nN22 G00 X10.100Y49.900\r\nN23 G00 Z-0.100 (safe Z-2)\r\n"
            "\r\n(L2)\r\n"
            "N24 G01 Z-0.200 F20.00\r\nN25 F200.00\r\nN26 X12.900\r\nN27 Y45.100\r\nN28 X10.100\r\nN29 Y49.900\r\n"
            "  ( Fly to next glyf !)\r\nN30 G00 Z2.000 (safe Z-0)\r\nN31 X13.100\r\n"
            "  ( start next glyf !)\r\nN32 G00 Z-0.100 (safe Z-4)\r\nN33 G01 Z-0.200 F20.00\r\nN34 F200.00\r\n"
            "N35 X15.900\r\nN36 Y45.100\r\nN37 X13.100\r\nN38 Y49.900\r\n");
  const auto r = ReplayGCode(written);
  EXPECT_TRUE(r.ok) << r.error;
  ExpectPlungesAt(r, {path[0], path[5]});
  ExpectLiftsToSafeZ(r, 2.0);
  // The flight between the glyphs is no cut: every cut lies on one glyph's box.
  ExpectCutsOnPath(r, {CArray<CDPoint>(path.begin(), path.begin() + 5), CArray<CDPoint>(path.begin() + 5, path.end())});
}

}  // namespace

namespace {

// The line's blocks from block 1, as the first test works them out.
const char* const kLineBlocks =
    "N1 T7 M06\r\nN2 F250.00\r\nN3 G00 X0.000Y0.000\r\nN4 M07\r\nN5 M03 S12000\r\nN6 G00 Z0.500\r\n(loop: 2)\r\n"
    "\r\n(L1)\r\nN7 G01 Z-0.150 F40.00\r\nN8 F250.00\r\nN9 X100.000\r\nN10 G00 Z2.000 (safe Z-1)\r\nN11 M05\r\n"
    "N12 M09\r\nN13 G00 X0.000Y0.000\r\nN14 M03 S12000\r\nN15 M07\r\nN16 G00 Z-0.150 (safe Z-2)\r\n"
    "\r\n(L2)\r\nN17 G01 Z-0.300 F40.00\r\nN18 F250.00\r\nN19 X100.000\r\nN20 G00 Z2.000 (safe-z)\r\nN21 M05\r\n"
    "N22 M09\r\n";

TEST_F(GCodeTest, RootListNamesEachChildAndEndsWithM30) {
  CShapeList root;
  auto* rect = new CmyRect;
  rect->SetRectXYXY(0, 1000, 1000, 0);
  rect->m_toolIndex = 0;
  root.AddTail(rect, 0);
  root.AddTail(Line().release(), 0);
  std::string out;
  int block = 1, current = 0;
  EXPECT_EQ(root.WriteGCode(out, &block, &m_tools, 0, 2, &current), 0);
  EXPECT_EQ(out, std::string("\n\n( This is a Rectangle )\r\n(No tool is selected)\r\n"
                             "\n\n( This is a Line )\r\n") +
                     kLineBlocks + "N23 M30\r\n");
  EXPECT_EQ(block, 24);
  EXPECT_EQ(current, 7);

  out.clear();
  block = 1;
  root.WriteGCode(out, &block, &m_tools, GC_NO_M30, 2, nullptr);
  EXPECT_EQ(out.find("M30"), std::string::npos);
}

// A group that is no closed chain writes its children after its own comment, and no M30.
TEST_F(GCodeTest, GroupWritesItsChildrenInOrder) {
  CShapeList root;
  auto* group = new CShapeList;
  root.AddTail(group, 0);
  group->SetRectXYXY(0, 1000, 10000, 0);
  group->m_toolIndex = 1;
  auto* rect = new CmyRect;
  rect->SetRectXYXY(0, 1000, 1000, 0);
  rect->m_toolIndex = -3;
  group->AddTail(rect, 0);
  group->AddTail(Line().release(), 0);
  std::string out;
  int block = 1, current = 0;
  root.WriteGCode(out, &block, &m_tools, 0, 2, &current);
  EXPECT_EQ(out, std::string("\n\n( ******** This is a Group ********** )\r\n"
                             "\n\n( This is a Rectangle )\r\n(No tool is selected)\r\n"
                             "\n\n( This is a Line )\r\n") +
                     kLineBlocks + "N23 M30\r\n");
  // A group without a tool writes none of its children.
  group->m_toolIndex = 0;
  out.clear();
  block = 1;
  root.WriteGCode(out, &block, &m_tools, 0, 2, nullptr);
  EXPECT_EQ(out, "\n\n( ******** This is a Group ********** )\r\n(No tool is selected)\r\nN1 M30\r\n");
}

// Four lines around a 10 mm square, each ending where the next begins: one object along the
// joined outline, with the group's own tool and values.
TEST_F(GCodeTest, ClosedChainIsOneObject) {
  CShapeList root;
  auto* group = new CShapeList;
  root.AddTail(group, 0);
  group->SetRectXYXY(0, 0, 1000, 1000);
  const CDPoint corners[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    auto* l = new CmyLine;
    l->SetRectPts(corners[i], corners[i + 1]);
    l->m_toolIndex = 7;
    group->AddTail(l, 0);
  }
  ASSERT_TRUE(group->IsClosedChain());
  group->m_mode = int32_t{MT_CENTER} | kOwnValues;
  group->m_toolIndex = 1;
  group->m_depth = 0.5;
  group->m_passes = 1;
  group->m_feedXY = 300;
  group->m_feedZ = 30;
  group->m_ncCommands = 0;
  std::string out;
  int block = 1;
  root.WriteGCode(out, &block, &m_tools, 0, 2, nullptr);
  EXPECT_EQ(out,
            "\n\n( ******** This is a Group ********** )\r\n"
            "N1 T1 M06\r\nN2 F300.00\r\nN3 G00 X0.000Y0.000\r\nN4 M07\r\nN5 G00 Z0.500\r\n(loop: 1)\r\n"
            "\r\n(L1)\r\nN6 G01 Z-0.500 F30.00\r\nN7 F300.00\r\nN8 X10.000\r\nN9 Y10.000\r\nN10 X0.000\r\n"
            "N11 Y0.000\r\nN12 G00 Z2.000 (safe-z)\r\nN13 M09\r\nN14 M30\r\n");
}

class HoleMacroGCode : public GCodeTest {
 protected:
  // A hole macro of the given kind at the origin, its rings through holes with the shape's own
  // values and the 3 mm end mill.
  static std::unique_ptr<CHoleMacro> Macro(int kind, double mm, int table, int row) {
    auto m = std::make_unique<CHoleMacro>();
    m->m_kind = kind;
    m->m_countersinkTable = table;
    m->m_countersinkRow = row;
    m->SetRectXYXY(-mm * 50, mm * 50, mm * 50, -mm * 50);
    m->m_mode = int32_t{MT_THRU_HOLE} | kOwnValues;
    m->m_passes = 2;
    m->m_feedXY = 500;
    m->m_feedZ = 40;
    m->m_ncCommands = 0;
    m->Rebuild(0.15);
    m->SetTool(1);
    for (CShape* r = m->GetFirst(); r != nullptr; r = m->GetNext()) {
      r->m_feedXY = 500;
      r->m_feedZ = 40;
      r->m_ncCommands = 0;
    }
    return m;
  }
};

// A plain hole as wide as the tool: one ring, written with the prologue and the epilogue, and
// its comment as the macro writes it.
TEST_F(HoleMacroGCode, PlainHoleIsOneRing) {
  auto m = Macro(HOLE_NORMAL, 3, 0, 0);
  ASSERT_EQ(m->GetChildCount(), 1);
  std::string out;
  int block = 1;
  EXPECT_EQ(m->WriteGCode(out, &block, &m_tools, GC_NO_PROLOGUE | GC_NO_EPILOGUE, 2, nullptr), 0);
  EXPECT_EQ(out,
            "\n\n( This is an Ellipse )\r\n"
            "N1 T1 M06\r\nN2 F500.00\r\nN3 G00 X0.000Y0.000\r\nN4 M07\r\nN5 G00 Z0.500\r\n(loop: 2)\r\n"
            "\r\n(L1)\r\nN6 G01 Z-1.000 F40.00\r\n"
            "\r\n(L2)\r\nN7 G00 Z2.000 (xy-same)\r\nN8 G00 Z-1.000\r\nN9 G01 Z-2.000\r\n"
            "N10 G00 Z2.000 (safe-z)\r\nN11 M09\r\n");
}

// The machine commands before and after go with the first and last ring written: rings without
// a tool at either end leave them to their neighbours.
TEST_F(HoleMacroGCode, OnePrologueAndOneEpilogueWhateverRingsHaveNoTool) {
  struct Case {
    const char* what;
    std::vector<int> noTool;  // ring positions without a tool
  } cases[] = {
      {"all rings", {}},
      {"first and last without", {0, 11}},
      {"two at each end without", {0, 1, 10, 11}},
      {"one in the middle without", {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = Macro(HOLE_STANDARD_COUNTERSINK, 6.5, 0, 2);  // DIN 74A middle M3: twelve rings
    std::vector<CShape*> rings;
    for (CShape* r = m->GetFirst(); r != nullptr; r = m->GetNext()) rings.push_back(r);
    ASSERT_EQ(rings.size(), 12u);
    for (int i : c.noTool) rings[static_cast<size_t>(i)]->m_toolIndex = 0;
    std::string out;
    int block = 1;
    m->WriteGCode(out, &block, &m_tools, 0, 2, nullptr);
    auto count = [&](const std::string& what) {
      size_t n = 0;
      for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("( This is an Ellipse )"), 12 - c.noTool.size());
    EXPECT_EQ(count(" T1 M06\r\n"), 1u);
    EXPECT_EQ(count(" M07\r\n"), 1u);
    EXPECT_EQ(count(" G00 Z0.500\r\n"), 1u);
    EXPECT_EQ(count("(safe-z)"), 1u);
    EXPECT_EQ(count("(safe Z-1)"), 0u);
    // The prologue right after the first comment, the epilogue closing the text.
    EXPECT_EQ(out.rfind("\n\n( This is an Ellipse )\r\nN1 T1 M06\r\n", 0), 0u);
    const std::string end = " M09\r\n";
    ASSERT_GE(out.size(), end.size());
    EXPECT_EQ(out.compare(out.size() - end.size(), end.size(), end), 0);
    const auto r = ReplayGCode(out);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.firstBlock, 1);
  }
}

}  // namespace

namespace {

// DIN 74A fine M2 with the 3 mm end mill: the innermost rings, down to 2.2 mm wide, have no
// tool path. The hole's epilogue goes with the last ring that has one; the narrow rings after
// it write only their comments.
TEST_F(HoleMacroGCode, EpilogueGoesWithTheLastRingThatHasAPath) {
  auto m = Macro(HOLE_STANDARD_COUNTERSINK, 4.3, 1, 0);
  std::vector<CShape*> rings;
  for (CShape* r = m->GetFirst(); r != nullptr; r = m->GetNext()) rings.push_back(r);
  ASSERT_EQ(rings.size(), 9u);
  size_t last = 0;  // the last ring with a path
  for (size_t i = 0; i < rings.size(); ++i)
    if (!PathMm(*rings[i]).empty()) last = i;
  ASSERT_GT(last, 0u);
  ASSERT_LT(last, 8u) << "the innermost rings are narrower than the tool";
  std::string out;
  int block = 1;
  m->WriteGCode(out, &block, &m_tools, 0, 2, nullptr);
  std::string tail = " G00 Z2.000 (safe-z)\r\nN" + std::to_string(block - 1) + " M09\r\n";
  for (size_t i = last + 1; i < rings.size(); ++i) tail += "\n\n( This is an Ellipse )\r\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  EXPECT_EQ(out.find("(safe-z)"), out.rfind("(safe-z)"));
  EXPECT_EQ(out.rfind("\n\n( This is an Ellipse )\r\nN1 T1 M06\r\n", 0), 0u);
}

}  // namespace

namespace {

// The macro names its rings by the kinds it knows (groups to arcs, and texts); a D-hole among
// them is an unknown object to it, though the root list knows D-holes.
TEST_F(HoleMacroGCode, RingCommentsByTheMacrosOwnList) {
  auto m = Macro(HOLE_NORMAL, 3, 0, 0);
  auto* d = new CDHole;
  d->m_toolIndex = 1;
  m->AddTail(d, 0);
  std::string out;
  int block = 1;
  m->WriteGCode(out, &block, &m_tools, 0, 2, nullptr);
  EXPECT_EQ(out.rfind("\n\n( This is an Ellipse )\r\n", 0), 0u);
  EXPECT_NE(out.find("\n\n( This is an Error (Unknown object) ! )\r\n"), std::string::npos);
  EXPECT_EQ(std::string(GCodeKindComment(SHAPE_DHOLE)), "\n\n( This is a D-Hole )\r\n");
}

}  // namespace
