// The print bitmap drawn off-screen beside a screen context: the panel in its colour or white
// with its black outline, a rectangle at its true size in pixels, the strips the bitmap adds, a
// bitmap drawn smaller than the page takes it, GL errors of the print pass reported, and the
// screen's context and display lists as they were.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/view/print_layout.h"
#include "document/default_tools.h"
#include "platform/offscreen_gl.h"
#include "view/view_fixtures.h"

namespace {

using Rgba = std::array<int, 4>;
constexpr COLORREF kPanelColor = RGB(40, 60, 200);
constexpr Rgba kPanel{40, 60, 200, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A shape whose drawing is a GL fault: an end without a begin.
class FaultyShape : public CShape {
 public:
  CShape* Clone() const override { return new FaultyShape(*this); }
  int Draw(CDC*, double, int, CArray<CTool>*) override {
    glEnd();
    return 0;
  }
};

// A 50 x 30 mm panel at 254 dpi: ten panel units a pixel, the panel 500 x 300 pixels in a
// 504 x 304 bitmap. The view's own window is a small off-screen context with its lists built.
struct PrintRender : testing::Test {
  PrintRender() : screenCtx(64, 64), screenScope(screenCtx), doc(5000, 3000), view(host) {
    host.canMakeCurrent = true;
    doc.color = kPanelColor;
    BuildDefaultTools(doc.tools);
    view.SetDocument(&doc);
    view.InitGLState();
    view.OnSize(64, 64);
    view.ResetView();
    view.ZoomAll();
  }

  // Renders with the options; false with the error on failure.
  bool Print(const PrintOptions& options, bool preview = false, CSize area = {1000, 1000}) {
    layout = ComputePrintLayout(doc.size, area, CSize{254, 254}, options);
    return view.RenderPrintBitmap(layout, options, preview, bitmap, error);
  }
  // The bitmap's pixel at column x, row y counted from the bottom.
  Rgba At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * bitmap.width + x) * 4;
    return {bitmap.rgba[i], bitmap.rgba[i + 1], bitmap.rgba[i + 2], bitmap.rgba[i + 3]};
  }
  // From the first to the last pixel other than the panel's colour along a row or a column.
  int ExtentOfRow(int y, int from, int to) const {
    int first = -1, last = -1;
    for (int x = from; x < to; ++x)
      if (At(x, y) != kPanel) {
        if (first < 0) first = x;
        last = x;
      }
    return first < 0 ? 0 : last - first;
  }
  int ExtentOfColumn(int x, int from, int to) const {
    int first = -1, last = -1;
    for (int y = from; y < to; ++y)
      if (At(x, y) != kPanel) {
        if (first < 0) first = y;
        last = y;
      }
    return first < 0 ? 0 : last - first;
  }
  // A frame of the screen's scene in the screen's context.
  std::vector<uint8_t> ScreenFrame() {
    view.SetupProjection(GL_RENDER);
    view.OnEraseBkgnd();
    view.DrawScene(SCENE_GRID | SCENE_PANEL);
    return screenCtx.ReadPixels();
  }

  OffscreenGLContext screenCtx;
  OffscreenGLScope screenScope;
  RecordingViewHost host;
  TestViewDocument doc;
  CVelnorView view;
  PrintLayout layout;
  PrintBitmap bitmap;
  std::string error;
};

TEST_F(PrintRender, PanelInItsColourOrWhiteWithItsOutline) {
  struct Case {
    const char* what;
    BOOL background;
    Rgba inside;
  } cases[] = {
      {"background colour", TRUE, kPanel},
      {"no background", FALSE, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintOptions o;
    o.background = c.background;
    ASSERT_TRUE(Print(o)) << error;
    ASSERT_EQ(bitmap.width, 504);
    ASSERT_EQ(bitmap.height, 304);
    ASSERT_EQ(bitmap.rgba.size(), 504u * 304u * 4u);
    EXPECT_EQ(At(250, 150), c.inside);
    EXPECT_EQ(At(100, 50), c.inside);
    // The black outline on the panel's left and bottom edges.
    EXPECT_EQ(At(0, 150), kBlack);
    EXPECT_EQ(At(250, 0), kBlack);
    // The strips that the bitmap adds at the right and the top stay paper.
    EXPECT_EQ(At(503, 150), kWhite);
    EXPECT_EQ(At(250, 303), kWhite);
  }
}

TEST_F(PrintRender, RectanglePrintsAtItsTrueSize) {
  // 10 x 5 mm at 254 dpi: 100 x 50 pixels.
  AddRect(doc.root, 1000, 1000, 2000, 1500, false);
  PrintOptions o;
  o.background = TRUE;
  ASSERT_TRUE(Print(o)) << error;
  EXPECT_NEAR(ExtentOfRow(125, 20, 480), 100, 1);
  EXPECT_NEAR(ExtentOfColumn(150, 20, 280), 50, 1);
  // Beside it the panel.
  EXPECT_EQ(At(95, 125), kPanel);
  EXPECT_EQ(At(205, 125), kPanel);
  EXPECT_EQ(At(150, 155), kPanel);
}

TEST_F(PrintRender, BitmapBeyondTheLimitIsDrawnSmallerWithTheSamePicture) {
  // 2 m x 5 mm at 600 dpi: 47244 x 118 pixels, drawn 16384 pixels wide.
  doc.size = CSize{200000, 500};
  PrintOptions o;
  o.background = TRUE;
  layout = ComputePrintLayout(doc.size, CSize{60000, 1000}, CSize{600, 600}, o);
  ASSERT_TRUE(layout.valid);
  ASSERT_GT(layout.bw, kMaxPrintBitmapSide);
  ASSERT_TRUE(view.RenderPrintBitmap(layout, o, false, bitmap, error)) << error;
  const PrintRenderSize size = LimitPrintBitmap(layout.bw, layout.bh);
  EXPECT_EQ(bitmap.width, size.width);
  EXPECT_EQ(bitmap.height, size.height);
  EXPECT_EQ(bitmap.width, kMaxPrintBitmapSide);
  // The panel spans the same share of the smaller bitmap.
  const int w = static_cast<int>(layout.w * size.factor), h = static_cast<int>(layout.h * size.factor);
  EXPECT_EQ(At(w / 2, h / 2), kPanel);
  EXPECT_EQ(At(w * 98 / 100, h / 2), kPanel);
}

TEST_F(PrintRender, ScreenContextAndListsAreTheSameAfterAPrint) {
  if (!doc.display.IsGridShown()) doc.display.ToggleGrid();
  ASSERT_TRUE(doc.display.IsGridShown());
  const unsigned gridX = view.m_gridListX, gridY = view.m_gridListY, panel = view.m_panelList;
  ASSERT_NE(gridX, 0u);
  ASSERT_NE(panel, 0u);
  const std::vector<uint8_t> before = ScreenFrame();
  PrintOptions o;
  o.background = TRUE;
  o.printGrid = TRUE;
  ASSERT_TRUE(Print(o)) << error;
  EXPECT_EQ(view.m_gridListX, gridX);
  EXPECT_EQ(view.m_gridListY, gridY);
  EXPECT_EQ(view.m_panelList, panel);
  // Still the screen's context, its lists alive, and a screen frame shows the panel.
  EXPECT_TRUE(glIsList(gridX));
  EXPECT_TRUE(glIsList(gridY));
  EXPECT_TRUE(glIsList(panel));
  const std::vector<uint8_t> after = ScreenFrame();
  EXPECT_TRUE(after == before) << "the screen draws the frame it drew before the print";
  size_t panelPixels = 0;
  for (size_t i = 0; i + 3 < after.size(); i += 4)
    panelPixels += Rgba{after[i], after[i + 1], after[i + 2], after[i + 3]} == kPanel;
  EXPECT_GT(panelPixels, 64u * 64u / 4) << "the frame shows the panel";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PrintRender, GLErrorOfThePrintPassIsItsOwn) {
  doc.root.AddTail(new FaultyShape, 0);
  PrintOptions o;
  EXPECT_FALSE(Print(o));
  EXPECT_NE(error.find("OpenGL error: invalid operation"), std::string::npos) << error;
  EXPECT_TRUE(bitmap.rgba.empty()) << "nothing to put on paper";
  // The fault stayed in the print context.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(glIsList(view.m_panelList));
}

TEST_F(PrintRender, NothingToPrintIsAnError) {
  PrintOptions o;
  o.scaleX = 0;
  EXPECT_FALSE(Print(o));
  EXPECT_FALSE(error.empty());
  view.SetDocument(nullptr);
  o.scaleX = 1;
  EXPECT_FALSE(Print(o));
  EXPECT_FALSE(error.empty());
}

}  // namespace
