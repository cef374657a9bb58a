// The text's drawing: the bands its tool mills filled and nothing between them, strips when
// picked, and the painter preview's white bands.
#include <gtest/gtest.h>

#include <array>

#include "core/shape_list.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/fake_glyph_source.h"
#include "fixtures/gl_scene.h"
#include "platform/recording_painter.h"
#include "shapes/my_text.h"

namespace {

constexpr COLORREF kPanel = RGB(40, 60, 200);
const std::array<int, 4> kPanelPixel{40, 60, 200, 255};

class TextDrawing : public fixtures::BuiltinToolsTest {
 protected:
  void SetUp() override {
    BuiltinToolsTest::SetUp();
    // One square glyph of 80 x 80 pixels: its contour runs 10 units inside (1000, 4500)-(5000, 500).
    glyphs.advances['I'] = 4000;
    text = new CmyText;
    text->SetRectXYXY(1000, 4500, 9000, 500);
    text->SetTextHeight(40);
    text->SetName("I");
    text->SetTool(5);  // a 3 mm end mill: bands 3 pixels either side of the contour
    text->m_fillColor = RGB(255, 255, 0);
    text->m_fillAlpha = 255;
    text->RebuildPointsWith(glyphs);
    root.AddTail(text, 0);
  }
  void TearDown() override {
    root.DeleteChildren();
    BuiltinToolsTest::TearDown();
  }
  void Draw(int flags) {
    CShape::ResetPickNames();
    glInitNames();
    glPushName(0);
    root.Draw(nullptr, 1.0, flags, &m_tools);
  }
  fixtures::FakeGlyphSource glyphs;
  CShapeList root;
  CmyText* text = nullptr;
  GLScene scene{200, 100, 50};
};

TEST_F(TextDrawing, BandsAreFilledAlongTheContourAndNowhereElse) {
  scene.Clear(kPanel);
  Draw(DRAW_NO_TOOL_MARKS);
  EXPECT_EQ(scene.PixelAt(1025, 2525), (std::array<int, 4>{255, 255, 0, 255}));  // on the left edge
  EXPECT_EQ(scene.PixelAt(3025, 4475), (std::array<int, 4>{255, 255, 0, 255}));  // on the top edge
  EXPECT_EQ(scene.PixelAt(3025, 2525), kPanelPixel);                             // inside the glyph
  EXPECT_EQ(scene.PixelAt(7025, 2525), kPanelPixel);                             // beside it in the box
}

TEST_F(TextDrawing, PickingHitsTheStrokesOnly) {
  const auto pick = [&](double x, double y) { return scene.Pick(x, y, [&] { Draw(DRAW_PICKING); }); };
  EXPECT_FALSE(pick(1010, 2525).empty());
  EXPECT_TRUE(pick(3025, 2525).empty());
}

TEST_F(TextDrawing, PreviewFillsEachBandWhite) {
  CRecordingDC dc(200, 100);
  text->Draw(&dc, 1.0, 0, &m_tools);
  EXPECT_EQ(dc.CallsNamed("SelectBrush"), (std::vector<std::string>{"SelectBrush #ffffff"}));
  EXPECT_EQ(dc.CallsNamed("FillPath").size(), 4u);  // one per edge of the square
  EXPECT_EQ(dc.CallsNamed("LineTo").size(), 4u * 39);
  EXPECT_TRUE(dc.CallsNamed("StrokePath").empty());
}

}  // namespace
