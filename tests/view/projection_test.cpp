// Pixel <-> panel mapping, fitting, zoom to a rectangle, zoom about a point and the zoom limits.
#include <gtest/gtest.h>

#include <cmath>

#include "view/view_fixtures.h"

namespace {

struct FitCase {
  const char* what;
  int W, H, cw, ch;
  double zoom;
  double halfX, halfY;
  CPoint center;
  CPoint screenOriginToPanel;  // ScreenToPanel((0, 0))
  CPoint panelOriginToScreen;  // PanelToScreen((0, 0))
  CPoint panelCornerToScreen;  // PanelToScreen((W, H))
  CPoint lastPixelToPanel;     // ScreenToPanel((cw - 1, ch - 1))
};

const FitCase kFitCases[] = {
    {"landscape, width-limited",
     20000,
     10000,
     1000,
     1000,
     0.05,
     10000,
     10000,
     {10000, 5000},
     {0, 15000},
     {0, 750},
     {1000, 250},
     {19980, -4979}},
    // Truncation toward zero: -2499.5 becomes -2499, not -2500.
    {"landscape, height-limited",
     20000,
     10000,
     1000,
     400,
     0.04,
     12500,
     5000,
     {10000, 5000},
     {-2499, 10000},
     {100, 400},
     {900, 0},
     {22475, 25}},
    {"landscape, odd sizes",
     15239,
     10160,
     800,
     600,
     800.0 / 15239,
     7620,
     5715,
     {7619, 5080},
     {0, 10794},
     {0, 567},
     {800, 34},
     {15219, -615}},
    {"portrait, height-limited",
     10000,
     30000,
     600,
     800,
     800.0 / 30000,
     11250,
     15000,
     {5000, 15000},
     {-6249, 30000},
     {166, 800},
     {433, 0},
     {16213, 38}},
    {"portrait, width-limited",
     10000,
     30000,
     200,
     1000,
     0.02,
     5000,
     25000,
     {5000, 15000},
     {0, 40000},
     {0, 800},
     {200, 200},
     {9950, -9949}},
};

TEST(ViewProjection, ZoomAllFitsThePanelAndTheConversionsAgree) {
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(c.what);
    FittedView f(c.W, c.H, c.cw, c.ch);
    const CVelnorView& v = f.view;
    EXPECT_DOUBLE_EQ(v.m_zoom, c.zoom);
    EXPECT_EQ(v.m_halfViewX, c.halfX);
    EXPECT_EQ(v.m_halfViewY, c.halfY);
    EXPECT_EQ(v.m_center, c.center);
    EXPECT_EQ(v.ScreenToPanel(CPoint(0, 0)), c.screenOriginToPanel);
    EXPECT_EQ(v.PanelToScreen(CPoint(0, 0)), c.panelOriginToScreen);
    EXPECT_EQ(v.PanelToScreen(CPoint(c.W, c.H)), c.panelCornerToScreen);
    EXPECT_EQ(v.ScreenToPanel(CPoint(c.cw - 1, c.ch - 1)), c.lastPixelToPanel);
    // The panel touches two opposite edges of the window and lies inside the other two.
    const CRect onScreen = v.PanelRectToScreen(CRect(0, c.H, c.W, 0));
    EXPECT_TRUE((onScreen.left == 0 && onScreen.right == c.cw) || (onScreen.top == 0 && onScreen.bottom == c.ch));
    EXPECT_GE(onScreen.left, 0);
    EXPECT_LE(onScreen.right, c.cw);
    EXPECT_GE(onScreen.top, 0);
    EXPECT_LE(onScreen.bottom, c.ch);
    // The thumbs follow the centre: the vertical bar counts from the panel's top edge.
    EXPECT_EQ(f.host.scroll[SB_HORZ].pos, c.center.x);
    EXPECT_EQ(f.host.scroll[SB_VERT].pos, c.H - c.center.y);
  }
}

struct ConversionCase {
  int cw, ch;
  double zoom;
  CPoint center;
  CPoint client;
  CPoint panel;   // ScreenToPanel
  CDPoint exact;  // ScreenToPanelD
  CPoint back;    // PanelToScreen(panel)
};

const ConversionCase kConversions[] = {
    {800, 600, 2.0, {1000, 500}, {0, 0}, {800, 650}, {800.0, 650.0}, {0, 0}},
    {800, 600, 2.0, {1000, 500}, {400, 300}, {1000, 500}, {1000.0, 500.0}, {400, 300}},
    {800, 600, 2.0, {1000, 500}, {1, 1}, {801, 650}, {800.5, 649.5}, {2, 0}},
    {800, 600, 0.3, {0, 0}, {0, 0}, {-1332, 1000}, {-1333.0, 1000.0}, {0, 0}},
    {800, 600, 0.3, {0, 0}, {800, 600}, {1334, -999}, {1333.666666666667, -1000.0}, {800, 600}},
    {800, 600, 0.3, {0, 0}, {17, -5}, {-1275, 1017}, {-1276.3333333333333, 1016.6666666666667}, {17, -5}},
    {640, 480, 0.05, {20000, 10000}, {639, 0}, {26380, 14800}, {26380.0, 14800.0}, {639, 0}},
    {640, 480, 7.5, {123, -77}, {321, 7}, {123, -45}, {122.8, -45.93333333333333}, {322, 0}},
};

TEST(ViewProjection, ConversionsOverZoomsAndScrollPositions) {
  RecordingViewHost host;
  TestViewDocument doc(20000, 10000);
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " centre " << c.center.x << "," << c.center.y << " client "
                                    << c.client.x << "," << c.client.y);
    CVelnorView v(host);
    v.SetDocument(&doc);
    v.OnSize(c.cw, c.ch);
    v.m_zoom = c.zoom;
    v.m_center = c.center;
    v.UpdateHalfView();
    EXPECT_EQ(v.ScreenToPanel(c.client), c.panel);
    const CDPoint d = v.ScreenToPanelD(c.client);
    EXPECT_NEAR(d.x, c.exact.x, 1e-9);
    EXPECT_NEAR(d.y, c.exact.y, 1e-9);
    EXPECT_EQ(v.PanelToScreen(c.panel), c.back);
    EXPECT_EQ(v.PanelToScreenD(CDPoint(c.panel.x, c.panel.y)), c.back);
  }
}

TEST(ViewProjection, RectanglesConvertCornerByCornerWithoutNormalising) {
  FittedView f(20000, 10000, 1000, 1000);
  // A client rectangle becomes a panel rectangle whose top is its larger y (and -4999.5 is
  // truncated toward zero).
  EXPECT_EQ(f.view.ScreenRectToPanel(CRect(0, 0, 1000, 1000)), CRect(0, 15000, 20000, -4999));
  // Corners given the other way round stay that way round.
  EXPECT_EQ(f.view.ScreenRectToPanel(CRect(1000, 1000, 0, 0)), CRect(20000, -4999, 0, 15000));
  EXPECT_EQ(f.view.PanelRectToScreen(CRect(0, 10000, 20000, 0)), CRect(0, 250, 1000, 750));
  EXPECT_EQ(f.view.PanelDRectToScreen(CDRect(0, 10000, 20000, 0)), CRect(0, 250, 1000, 750));
}

TEST(ViewZoom, ZoomRatioTable) {
  struct Case {
    CRect rect, client;
    double ratio;
  } cases[] = {
      {{0, 0, 500, 250}, {0, 0, 1000, 1000}, 2.0},  // width ratio 2, height ratio 4
      {{0, 0, 250, 500}, {0, 0, 1000, 1000}, 2.0},  // height ratio is the smaller
      {{500, 250, 0, 0}, {0, 0, 1000, 1000}, 2.0},  // normalised first
      {{10, 10, 10, 60}, {0, 0, 1000, 500}, 10.0},  // no width: the heights decide
      {{10, 10, 210, 10}, {0, 0, 1000, 500}, 1.0},  // no height: width ratio 5 against 1.0
      {{10, 10, 10, 10}, {0, 0, 1000, 500}, 1.0},   // no size at all
      {{0, 0, 100, 100}, {0, 0, 300, 300}, 3.0},    // a tie
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(CVelnorView::GetZoomRatio(c.rect, c.client), c.ratio)
        << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
  }
}

TEST(ViewZoom, ZoomToRectZoomsAndCentresWithoutClamping) {
  FittedView f(20000, 10000, 1000, 1000);
  f.view.ZoomToRect(CRect(250, 250, 750, 500));
  EXPECT_DOUBLE_EQ(f.view.m_zoom, 0.1);
  EXPECT_EQ(f.view.m_center, CPoint(10000, 7500));
  EXPECT_EQ(f.host.scroll[SB_VERT].pos, 2500);

  // A rectangle dragged from right to left over the area above the panel: the centre may leave
  // the panel.
  FittedView g(20000, 10000, 1000, 1000);
  g.view.ZoomToRect(CRect(100, 100, 0, 0));
  EXPECT_DOUBLE_EQ(g.view.m_zoom, 0.5);
  EXPECT_EQ(g.view.m_center, CPoint(1000, 14000));
  EXPECT_EQ(g.host.scroll[SB_VERT].pos, 10000 - 14000);
}

TEST(ViewZoom, ZoomToAnEmptyRectangleOnlyMovesTheCentre) {
  FittedView f(20000, 10000, 1000, 1000);
  const int before = f.host.invalidations;
  f.view.ZoomToRect(CRect(300, 200, 300, 200));
  EXPECT_DOUBLE_EQ(f.view.m_zoom, 0.05);
  EXPECT_EQ(f.view.m_center, CPoint(6000, 11000));
  EXPECT_GT(f.host.invalidations, before);
}

TEST(ViewZoom, ZoomAtPointKeepsThePointUnderTheMouse) {
  struct Case {
    CPoint mouse;
    double factor;
  } cases[] = {
      {{500, 500}, 3.3}, {{500, 500}, 1 / 3.3}, {{500, 500}, 1.1},
      {{200, 700}, 3.3}, {{900, 100}, 1.1},     {{333, 456}, 3.3 * 3.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mouse " << c.mouse.x << "," << c.mouse.y << " factor " << c.factor);
    FittedView f(20000, 10000, 1000, 1000);
    f.view.m_lastMouse = c.mouse;
    const CPoint p = f.view.ScreenToPanel(c.mouse);
    f.view.ZoomAtPoint(p, f.view.m_zoom * c.factor);
    EXPECT_DOUBLE_EQ(f.view.m_zoom, 0.05 * c.factor);
    const CPoint q = f.view.ScreenToPanel(c.mouse);
    EXPECT_LE(std::abs(q.x - p.x), 1);
    EXPECT_LE(std::abs(q.y - p.y), 1);
    EXPECT_EQ(f.host.scroll[SB_HORZ].pos, f.view.m_center.x);
    EXPECT_EQ(f.host.scroll[SB_VERT].pos, 10000 - f.view.m_center.y);
  }
}

TEST(ViewZoom, ZoomAtPointClampsTheCentreToThePanel) {
  FittedView f(20000, 10000, 1000, 1000);
  // Zooming out about a point far outside the panel would move the centre out of it.
  f.view.m_lastMouse = CPoint(500, 500);
  f.view.ZoomAtPoint(CPoint(-50000, 90000), 0.01);
  EXPECT_EQ(f.view.m_center, CPoint(0, 10000));
  EXPECT_EQ(f.host.scroll[SB_VERT].pos, 0);

  f.view.m_center = CPoint(-5, 10007);
  f.view.ClampCenter();
  EXPECT_EQ(f.view.m_center, CPoint(0, 10000));
  f.view.m_center = CPoint(3000, 2000);
  f.view.ClampAndScroll();
  EXPECT_EQ(f.host.scroll[SB_HORZ].pos, 3000);
  EXPECT_EQ(f.host.scroll[SB_VERT].pos, 8000);
}

TEST(ViewZoom, RepeatedZoomStepsStopAtTheLimits) {
  FittedView f(20000, 10000, 1000, 1000);
  f.view.m_lastMouse = CPoint(10, 990);
  for (int i = 0; i < 60; ++i) f.view.ZoomAtPoint(f.view.ScreenToPanel(CPoint(10, 990)), f.view.m_zoom / 3.3);
  EXPECT_EQ(f.view.m_zoom, CVelnorView::kMinZoom);
  // Zoomed that far out the whole panel sits in one pixel, and the window's edges lie far
  // outside the int range: the conversions saturate instead of overflowing.
  EXPECT_TRUE(std::isfinite(f.view.m_halfViewX));
  const CPoint corner = f.view.ScreenToPanel(CPoint(0, 0));
  EXPECT_LT(corner.x, -1000000);
  EXPECT_GT(corner.y, 1000000);

  for (int i = 0; i < 60; ++i) f.view.ZoomAtPoint(CPoint(10000, 5000), f.view.m_zoom * 3.3);
  EXPECT_EQ(f.view.m_zoom, CVelnorView::kMaxZoom);
  EXPECT_EQ(f.view.PanelToScreen(CPoint(INT32_MAX, INT32_MIN)), CPoint(INT32_MAX, INT32_MAX));
  EXPECT_EQ(f.view.PanelToScreen(CPoint(INT32_MIN, INT32_MAX)), CPoint(INT32_MIN, INT32_MIN));
}

TEST(ViewZoom, ZoomThatIsNotAPositiveNumberChangesNothing) {
  for (double z : {0.0, -1.0, std::nan(""), static_cast<double>(INFINITY)}) {
    FittedView f(20000, 10000, 1000, 1000);
    f.view.m_lastMouse = CPoint(100, 100);
    f.view.ZoomAtPoint(CPoint(0, 0), z);
    EXPECT_DOUBLE_EQ(f.view.m_zoom, 0.05) << z;
    EXPECT_EQ(f.view.m_center, CPoint(10000, 5000)) << z;
  }
}

TEST(ViewZoom, ZeroSizedWindowKeepsTheZoomAndFitsOnceItHasASize) {
  RecordingViewHost host;
  TestViewDocument doc(20000, 10000);
  CVelnorView v(host);
  v.SetDocument(&doc);
  v.ResetView();
  v.ZoomAll();  // the window is not shown yet
  EXPECT_EQ(v.m_zoom, 1.0);
  v.OnSize(1000, 0);
  EXPECT_EQ(v.m_zoom, 1.0);
  v.OnSize(1000, 1000);
  EXPECT_DOUBLE_EQ(v.m_zoom, 0.05);
  EXPECT_EQ(v.m_center, CPoint(10000, 5000));
  // Later sizes leave the zoom to the user.
  v.ZoomAtPoint(CPoint(10000, 5000), 0.5);
  v.OnSize(800, 600);
  EXPECT_DOUBLE_EQ(v.m_zoom, 0.5);
}

TEST(ViewZoom, EmptyPanelLeavesTheZoomFinite) {
  for (CSize size : {CSize{0, 10000}, CSize{20000, 0}, CSize{-100, 500}, CSize{0, 0}}) {
    RecordingViewHost host;
    TestViewDocument doc(size.cx, size.cy);
    CVelnorView v(host);
    v.SetDocument(&doc);
    v.OnSize(1000, 1000);
    v.ResetView();
    v.ZoomAll();
    EXPECT_EQ(v.m_zoom, 1.0);
    v.UpdateHalfView();
    EXPECT_TRUE(std::isfinite(v.m_halfViewX) && std::isfinite(v.m_halfViewY));
    EXPECT_GE(host.scroll[SB_HORZ].max, 0);
    EXPECT_GE(host.scroll[SB_VERT].max, 0);
    // The upper bound first, then the lower: a negative size still leaves the centre at 0.
    v.m_center = CPoint(7, 7);
    v.ClampCenter();
    EXPECT_GE(v.m_center.x, 0);
    EXPECT_GE(v.m_center.y, 0);
  }
}

TEST(ViewZoom, ZoomAllClampsAPanelTooSmallForTheLimit) {
  // A 0.01 mm panel would need 1000 pixels per unit.
  FittedView f(1, 1, 1000, 1000);
  EXPECT_EQ(f.view.m_zoom, CVelnorView::kMaxZoom);
  EXPECT_EQ(f.view.m_center, CPoint(0, 0));
}

}  // namespace
