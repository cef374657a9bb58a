// The panel's price on real documents against values worked by hand, and the price dialog's
// texts byte for byte.
#include "ordering/price.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One object of a design: a shape whose tool path is a straight cut of pathMm, so that its
// machining time is worked out from the tool's estimate feeds alone.
struct Cut {
  int tool;
  int mode;  // machining type and mode flags
  double depth;
  int passes;
  double pathMm;
  COLORREF fill;
};

constexpr int kOwnPasses = MODE_DIR_LEFT;
constexpr int kFromTable = MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE;
constexpr COLORREF kNoFill = 0xA0A0A0;
const COLORREF kRed = g_fillColors[3].color;
const COLORREF kBlue = g_fillColors[5].color;
constexpr COLORREF kOtherColour = 0x123456;  // in no fill-colour row

struct Design {
  const char* what;
  int widthHundredths;
  int heightHundredths;
  double thickness;
  int material;
  int frameTool;
  double cornerRadius;  // all eight radii
  LengthUnit unit;
  std::vector<Cut> cuts;
};

class PriceTest : public ::testing::Test {
 protected:
  void Load(const Design& d) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_panelSize = CSize{d.widthHundredths, d.heightHundredths};
    doc.m_thickness = d.thickness;
    doc.m_intParams[PanelProperties::kMaterialSlot] = d.material;
    doc.m_intParams[PanelProperties::kFrameToolSlot] = d.frameTool;
    for (int i = 0; i < 8; ++i) doc.m_doubleParams[PanelProperties::kRadiusX1 + i] = d.cornerRadius;
    doc.m_display.SetUnit(d.unit);
    for (const Cut& c : d.cuts) {
      auto* s = new CShape;
      s->m_toolIndex = c.tool;
      s->m_mode = c.mode;
      s->m_depth = c.depth;
      s->m_passes = c.passes;
      s->m_fillColor = c.fill;
      s->SetToolPath({CDPoint(0.0, 0.0), CDPoint(c.pathMm * 100, 0.0)});
      doc.m_rootList->AddTail(s, 0);
    }
  }

  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
};

struct PriceRow {
  Design design;
  double milling, material, frame, infill, toolChange, total;
  const char* breakdown;
  const char* sizeLine;
};

TEST_F(PriceTest, ItemsAndTextsOfWholeDesigns) {
  const PriceRow rows[] = {
      {{"100 x 50 mm, 2 mm anodized, frame tool 4, no objects", 10000, 5000, 2, 1, 4, 0, LENGTH_MM, {}},
       // frame: RoundToInt(2 / 0.4) = 5 passes over 300 mm at 300 and 2 mm at 40 mm/min
       0,
       12.5 * 7.5 * 1.1 / 100,
       (5 * (300 / 300.0 + 2 / 40.0) * 1.15 + 0.1) * 0.25,
       0,
       0,
       7.765625,
       "Price:\t\t$\r\n-----------------------------\r\nFrame\t\t2.07\r\nPreparing\t7.02\r\nMilling\t\t0.00\r\n"
       "Material\t\t1.39\r\nTool change\t0.00\r\nIn Fill\t\t0.00\r\n-----------------------------\r\n"
       "Total:\t\t$10.48",
       "Panel size: 100.00 x 50.00 mm x 2.00 mm"},
      {{"199.99 x 80 mm, 5 mm raw, no frame tool, two tools and two colours",
        19999,
        8000,
        5,
        2,
        0,
        0,
        LENGTH_MM,
        {{3, MT_CAVITY | kOwnPasses, 1, 2, 100, kRed},
         {6, MT_ENGRAVING | kOwnPasses, 0.5, 1, 60, kBlue},
         {3, MT_CAVITY | kOwnPasses, 1, 1, 20, kNoFill}}},
       // 2 * (100/250 + 1/40), (60/100 + 0.5/40) and (20/250 + 1/40), each * 1.15 + 0.1
       (1.0775 + 0.804375 + 0.22075) * 0.25,
       // 199.99 mm counts as 199: (224 / 10) * (105 / 10) at 5 * 2.7 / 5
       22.4 * 10.5 * 2.7 / 100,
       0,
       1.6 * 0.25 + 2 * 2.0,
       1.0,
       0.52565625 + 6.3504 + 5.2 + 1.0 + 4.4,
       "Price:\t\t$\r\n-----------------------------\r\nFrame\t\t0.00\r\nPreparing\t7.02\r\nMilling\t\t0.71\r\n"
       "Material\t\t8.57\r\nTool change\t1.35\r\nIn Fill\t\t5.94\r\n-----------------------------\r\n"
       "Total:\t\t$23.59",
       "Panel size: 199.00 x 80.00 mm x 5.00 mm"},
      {{"254 x 101.6 mm in inches, 1.5 mm, frame tool 5, a through cut from the tool table",
        25400,
        10160,
        1.5,
        1,
        5,
        0,
        LENGTH_INCH,
        {{7, MT_THRU_HOLE | kFromTable, 1, 2, 60, kOtherColour}}},
       // through the 1.5 mm panel in RoundToInt(1.5 / 0.3) = 5 passes of 60 mm at 100 mm/min
       (5 * (60 / 100.0 + 1.5 / 40) * 1.15 + 0.1) * 0.25,
       27.9 * 12.6 * 0.9 / 100,
       // RoundToInt(1.5 / 0.5) = 3 passes round 711.2 mm at 350 mm/min
       (3 * (711.2 / 350 + 1.5 / 40) * 1.15 + 0.1) * 0.25,
       // a colour outside the table fills but is not counted as a colour
       0.6 * 0.25,
       0,
       0.94140625 + 3.16386 + 1.80994375 + 5.2 + 0.15,
       "Price:\t\t$\r\n-----------------------------\r\nFrame\t\t2.44\r\nPreparing\t7.02\r\nMilling\t\t1.27\r\n"
       "Material\t\t4.27\r\nTool change\t0.00\r\nIn Fill\t\t0.20\r\n-----------------------------\r\n"
       "Total:\t\t$15.21",
       "Panel size: 10.000 x 3.976 inch x 1.50 mm"},
      {{"the first design of a run: no thickness yet, inches", 15239, 10160, 0, 1, 4, 0, LENGTH_INCH, {}},
       0,
       // 152 + 25 and 101 + 25 mm at the first column
       17.7 * 12.6 * 0.9 / 100,
       // no thickness: RoundToInt(0) passes raised to one, 506 mm round
       ((2 * 152.39 + 2 * 101.6) / 300 * 1.15 + 0.1) * 0.25,
       0,
       0,
       2.00718 + ((2 * 152.39 + 2 * 101.6) / 300 * 1.15 + 0.1) * 0.25 + 5.2,
       "Price:\t\t$\r\n-----------------------------\r\nFrame\t\t0.69\r\nPreparing\t7.02\r\nMilling\t\t0.00\r\n"
       "Material\t\t2.71\r\nTool change\t0.00\r\nIn Fill\t\t0.00\r\n-----------------------------\r\n"
       "Total:\t\t$10.42",
       "Panel size: 5.984 x 3.976 inch x 0.00 mm"},
  };
  for (const PriceRow& r : rows) {
    SCOPED_TRACE(r.design.what);
    Load(r.design);
    double milling = kNaN, material = kNaN, frame = kNaN, infill = kNaN, toolChange = kNaN;
    const double total = doc.ComputePrice(&milling, &material, &frame, &infill, &toolChange);
    // The outline's points are single precision: lengths differ from the decimal sizes by ~1e-5 mm.
    EXPECT_NEAR(milling, r.milling, 1e-7);
    EXPECT_NEAR(material, r.material, 1e-7);
    EXPECT_NEAR(frame, r.frame, 1e-7);
    EXPECT_NEAR(infill, r.infill, 1e-7);
    EXPECT_NEAR(toolChange, r.toolChange, 1e-7);
    EXPECT_NEAR(total, r.total, 1e-7);
    EXPECT_NEAR(doc.ComputePrice(), total, 1e-12);  // no item asked for: the same total

    host.priceDialogs.clear();
    doc.ShowPriceCalculator();
    ASSERT_EQ(host.priceDialogs.size(), 1u);
    const PriceDialogTexts& t = host.priceDialogs[0];
    EXPECT_EQ(t.m_breakdown, r.breakdown);
    EXPECT_EQ(t.m_sizeText, r.sizeLine);
    EXPECT_EQ(t.m_note1, "The price calculation is exclude tax and shipping charges.");
    EXPECT_EQ(t.m_note2, "Prices are subject to change without notice.");
    EXPECT_FALSE(doc.IsModified());  // showing the price changes nothing
  }
}

TEST_F(PriceTest, RoundedPanelOutlineIsCutAlongItsLength) {
  Design d{"radii 5 mm", 10000, 5000, 2, 1, 4, 5, LENGTH_MM, {}};
  Load(d);
  CArray<CDPoint> outline;
  const double length = doc.BuildPanelOutline(outline);
  EXPECT_NEAR(length, 2 * 90 + 2 * 40 + 2 * 3.14159265 * 5, 0.05);
  EXPECT_NEAR(doc.ComputeFramePrice(), 5 * (length / 300 + 2 / 40.0) * 1.15 + 0.1, 1e-12);
}

// Tool tables from files may be longer than the nine tools with estimate feeds, and their extra
// tools have no pass depth.
TEST_F(PriceTest, FrameToolWithoutFeedsOrPassDepth) {
  Load({"100 x 50 mm, 2 mm", 10000, 5000, 2, 1, 4, 0, LENGTH_MM, {}});
  doc.m_tools.resize(12);
  struct Row {
    int frameTool;
    double passDepth;  // of that tool, when it is in the table
    double minutes;
  };
  const double onePass = (300 / 300.0 + 2 / 40.0) * 1.15 + 0.1;
  const Row rows[] = {
      {0, 0.4, 0},   // NO Tool
      {-1, 0.4, 0},  // a negative index from a file
      {10, 0.4, 0},  // in the table, but no estimate row
      {11, 0, 0},    // the same with the default pass depth of an added tool
      {12, 0.4, 0},  // beyond the table
      {4, 0.4, 5 * (300 / 300.0 + 2 / 40.0) * 1.15 + 0.1},
      {4, 0, onePass},                                      // no pass depth: one pass
      {4, -0.4, onePass},                                   // a negative one too
      {4, kNaN, onePass},                                   // and one that is no number
      {4, 5, onePass},                                      // deeper than the panel: RoundToInt(0.4) raised to one
      {9, 0.4, 5 * (300 / 100.0 + 2 / 40.0) * 1.15 + 0.1},  // the last tool with estimate feeds
      // A pass depth that would ask for more passes than an int holds: as many as it holds.
      {4, 1e-300, 2147483647.0 * (300 / 300.0 + 2 / 40.0) * 1.15 + 0.1},
  };
  for (const Row& r : rows) {
    doc.m_intParams[PanelProperties::kFrameToolSlot] = r.frameTool;
    if (r.frameTool >= 0 && r.frameTool < 12) doc.m_tools[r.frameTool].m_passDepth = r.passDepth;
    EXPECT_DOUBLE_EQ(doc.ComputeFramePrice(), r.minutes) << r.frameTool << " " << r.passDepth;
    double frame = kNaN;
    doc.ComputePrice(nullptr, nullptr, &frame);
    EXPECT_DOUBLE_EQ(frame, r.minutes * 0.25);
  }
}

TEST(MaterialFactor, ColumnsByThicknessAndMaterial) {
  struct Row {
    int material;
    double thickness;
    double factor;
  };
  const Row rows[] = {
      {1, 0, 0.9},    {1, 1.5, 0.9},  {1, 1.51, 1.1},      {1, 2, 1.1},
      {1, 2.5, 1.21}, {1, 3, 1.4},    {1, 4, 1.7},         {1, 4.01, 4.01 * 2.7 / 5},
      {1, 5, 2.7},    {2, 1.5, 0.65}, {2, 2, 0.8},         {2, 2.5, 0.88},
      {2, 3, 1.0},    {2, 4, 1.2},    {2, 6, 6 * 2.7 / 5}, {3, 1.5, 1.0},
      {3, 2.2, 1.5},  {3, 3, 1.7},    {4, 2, 1.2},         {4, 4, 2.0},
      {4, 10, 5.4},   {0, 2, 0},      {5, 2, 0},           {-1, 2, 0},
      {5, 10, 0},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(MaterialFactor(r.material, r.thickness), r.factor, 1e-12) << r.material << " " << r.thickness;
  }
}

TEST(MaterialPrice, WholeMillimetresPlusTheAllowance) {
  EXPECT_NEAR(MaterialPrice(10000, 5000, 2, 1), 1.03125, 1e-12);
  EXPECT_NEAR(MaterialPrice(10000, 5000, 5, 1), 12.5 * 7.5 * 2.7 / 100, 1e-12);
  // 199.99 and 0.99 mm count as 199 and 0.
  EXPECT_NEAR(MaterialPrice(19999, 99, 2, 2), 22.4 * 2.5 * 0.8 / 100, 1e-12);
  EXPECT_EQ(MaterialPrice(10000, 5000, 2, 7), 0);
}

TEST(PanelSizeLine, WholeMillimetresInEitherUnit) {
  EXPECT_EQ(FormatPanelSizeLine(25400, 50800, 2, true), "Panel size: 10.000 x 20.000 inch x 2.00 mm");
  EXPECT_EQ(FormatPanelSizeLine(25400, 50800, 2, false), "Panel size: 254.00 x 508.00 mm x 2.00 mm");
  EXPECT_EQ(FormatPanelSizeLine(19999, 10160, 1.5, false), "Panel size: 199.00 x 101.00 mm x 1.50 mm");
  EXPECT_EQ(FormatPanelSizeLine(19999, 10160, 1.5, true), "Panel size: 7.835 x 3.976 inch x 1.50 mm");
}

}  // namespace
