// The panel frame's G-code: the outline moved outward by the frame tool's radius, cut through
// the panel with the frame tool after a stop, and the program's end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/gcode.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "fixtures/gcode_reader.h"

namespace {

class OutlineGCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_panelSize = CSize{10000, 5000};
    doc.m_thickness = 2;
    CTool& frame = doc.m_tools[static_cast<size_t>(doc.GetFrameTool())];
    frame.m_diameter = 2.5;
    frame.m_feedXY = 450;
    frame.m_feedZ = 40;
    frame.m_rpm = 16000;
    frame.m_passDepth = 1.0;
  }
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
};

// A 100 x 50 mm panel with square corners and the 2.5 mm frame tool: the tool centre runs
// 1.25 mm outside the panel, clockwise from the top left, in two passes through the 2 mm.
TEST_F(OutlineGCodeTest, SquarePanelFrame) {
  ASSERT_EQ(doc.GetFrameTool(), 4);
  std::string out;
  int block = 1;
  EXPECT_EQ(doc.WriteOutlineGCode(out, &block, 0, 0, nullptr), 0);
  EXPECT_EQ(out,
            "\r\n(Panel outline)\r\n"
            "N1 M00\r\nN2 T4 M06\r\nN3 F450.00\r\nN4 G00 X-1.250Y51.250\r\nN5 M07\r\nN6 M03 S16000\r\n"
            "N7 G00 Z0.500\r\n(loop: 2)\r\n"
            "\r\n(L1)\r\nN8 G01 Z-1.000 F40.00\r\nN9 F450.00\r\nN10 X101.250\r\nN11 Y-1.250\r\nN12 X-1.250\r\n"
            "N13 Y51.250\r\n"
            "\r\n(L2)\r\nN14 Z-2.000 F40.00\r\nN15 F450.00\r\nN16 X101.250\r\nN17 Y-1.250\r\nN18 X-1.250\r\n"
            "N19 Y51.250\r\n"
            "N20 G00 Z2.000 (safe-z)\r\nN21 M05\r\nN22 M09\r\nN23 M30\r\n");
  const auto r = fixtures::ReplayGCode(out);
  EXPECT_TRUE(r.ok) << r.error;
  fixtures::ExpectLiftsToSafeZ(r, 2.0);
  fixtures::ExpectPlungesAt(r, {CDPoint(-1.25, 51.25)});

  // The thickness given wins over the design's; GC_NO_M30 leaves the end out.
  out.clear();
  block = 1;
  doc.WriteOutlineGCode(out, &block, GC_NO_M30, 3, nullptr);
  EXPECT_NE(out.find("N8 G01 Z-1.000 F40.00\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\n(L3)\r\nN20 Z-3.000 F40.00\r\n"), std::string::npos);
  EXPECT_EQ(out.find("M30"), std::string::npos);

  // Inches: the frame in inches like the rest of the program.
  out.clear();
  block = 1;
  doc.WriteOutlineGCode(out, &block, GC_UNIT_INCH, 0, nullptr);
  EXPECT_NE(out.find("N4 G00 X-0.049Y2.018\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("N10 X3.986\r\n"), std::string::npos) << out;
}

TEST_F(OutlineGCodeTest, NoFrameToolWritesNothing) {
  for (int frame : {0, -1, 10, 1000}) {
    doc.m_intParams[PanelProperties::kFrameToolSlot] = frame;
    std::string out;
    int block = 1;
    EXPECT_EQ(doc.WriteOutlineGCode(out, &block, 0, 2, nullptr), 1) << frame;
    EXPECT_EQ(out, "") << frame;
    EXPECT_EQ(block, 1);
  }
}

// Rounded corners: every point of the offset lies the tool radius outside the outline's own
// points, measured along the corner's normal; the result is closed.
TEST_F(OutlineGCodeTest, OffsetOfRoundedCornersRunsOutside) {
  for (int i = 0; i < 8; ++i) doc.m_doubleParams[static_cast<size_t>(i)] = 5;
  CArray<CDPoint> outline, offset;
  doc.BuildPanelOutline(outline);
  doc.OffsetClosedPath(offset, outline, 1.0);
  ASSERT_EQ(offset.size(), outline.size() + 1);
  EXPECT_TRUE(offset.front() == offset.back());
  const CDPoint centres[] = {{5, 45}, {95, 45}, {95, 5}, {5, 5}};
  for (size_t i = 0; i < outline.size(); ++i) {
    // The nearest corner centre: points on the arcs move from 5 to 6.25 mm off it.
    double best = 1e9, bestOff = 0;
    for (const CDPoint& c : centres) {
      const double d = std::hypot(outline[i].x - c.x, outline[i].y - c.y);
      if (d < best) best = d, bestOff = std::hypot(offset[i].x - c.x, offset[i].y - c.y);
    }
    EXPECT_NEAR(bestOff - best, 1.25, 0.01) << i;
  }
  // Twice the factor, twice the distance.
  CArray<CDPoint> twice;
  doc.OffsetClosedPath(twice, outline, 2.0);
  EXPECT_NEAR(twice[0].x, -2.5, 1e-9);
  // Fewer than two points leave the array alone.
  CArray<CDPoint> kept = {CDPoint(1.0, 2.0)};
  doc.OffsetClosedPath(kept, CArray<CDPoint>{CDPoint(0.0, 0.0)}, 1.0);
  EXPECT_EQ(kept.size(), 1u);
}

TEST_F(OutlineGCodeTest, ExportCommandDoesNothing) {
  const auto before = doc.SaveToBytes();
  doc.OnExportGCode();
  EXPECT_EQ(doc.SaveToBytes(), before);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
