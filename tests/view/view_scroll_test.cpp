// The mouse wheel and the scroll bars: zoom steps and their limits, scrolling over the bars, and
// the codes of both bars.
#include <gtest/gtest.h>

#include "view/view_fixtures.h"

namespace {

// A 200 x 100 mm panel in a 1000 x 1000 pixel client area with 17-pixel bars beside it,
// zoomed to 0.5 pixels per unit about the window centre: 2000 units visible each way, so a
// page is 2000 and a line 100.
struct ScrollView : FittedView {
  // Panel units are 0.01 mm, so 1000 pixels at 0.5 pixels per unit show 2000 units. The window is
  // 17 pixels larger than the client area on the right and below, which puts the bars at 1000 to
  // 1016. Zooming about the client centre leaves the panel centre at (10000, 5000), the start the
  // tests rely on.
  ScrollView() : FittedView(20000, 10000, 1000, 1000) {
    host.windowRect = CRect(0, 0, 1017, 1017);
    host.cursorPos = CPoint(500, 500);
    view.m_lastMouse = CPoint(500, 500);
    view.ZoomAtPoint(view.ScreenToPanel(CPoint(500, 500)), 0.5);
  }
};

// Panel y grows upwards while scroll positions count from the top, so line up adds 100 to the
// centre and thumb position 2500 gives 10000 - 2500 = 7500. The centre is held within 0 to 10000:
// line down from 50 would reach -50 and stops at 0.
TEST(ViewScrollBars, VerticalCodes) {
  struct Case {
    const char* what;
    UINT code;
    int pos;
    int startY, endY;
  } cases[] = {
      {"line up", SB_LINEUP, 0, 5000, 5100},
      {"line up at the top edge", SB_LINEUP, 0, 10000, 10000},
      {"line down", SB_LINEDOWN, 0, 5000, 4900},
      {"line down near the bottom edge", SB_LINEDOWN, 0, 50, 0},
      {"page up", SB_PAGEUP, 0, 5000, 7000},
      {"page up capped at the top", SB_PAGEUP, 0, 9990, 10000},
      {"page down", SB_PAGEDOWN, 0, 5000, 3000},
      {"page down from one page", SB_PAGEDOWN, 0, 2000, 0},
      {"thumb track", SB_THUMBTRACK, 2500, 5000, 7500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollView f;
    f.view.m_center.y = c.startY;
    // Counted after the setup, so that only redraws asked for by OnVScroll enter the comparison.
    const int redraws = f.host.invalidations;
    f.view.OnVScroll(c.code, c.pos);
    EXPECT_EQ(f.view.m_center.y, c.endY);
    EXPECT_EQ(f.view.m_center.x, 10000);
    // The thumb at the top shows the panel's top edge.
    EXPECT_EQ(f.host.scroll[SB_VERT].pos, 10000 - c.endY);
    // A handled code asks for one redraw even when the centre is already at the edge and does not
    // move, unlike the wheel over a bar.
    EXPECT_EQ(f.host.invalidations, redraws + 1);
  }
}

// Horizontally the scroll position is the centre's x itself, with no reversal: thumb 3000 gives x
// 3000. The limits are 0 and the panel width, so page right from 19000 would reach 21000 and stops
// at 20000.
TEST(ViewScrollBars, HorizontalCodes) {
  struct Case {
    const char* what;
    UINT code;
    int pos;
    int startX, endX;
  } cases[] = {
      {"line left", SB_LINELEFT, 0, 10000, 9900},
      {"line left near the left edge", SB_LINELEFT, 0, 50, 0},
      {"line right", SB_LINERIGHT, 0, 10000, 10100},
      {"line right at the right edge", SB_LINERIGHT, 0, 20000, 20000},
      {"page left", SB_PAGELEFT, 0, 10000, 8000},
      {"page left from one page", SB_PAGELEFT, 0, 2000, 0},
      {"page right capped at the edge", SB_PAGERIGHT, 0, 19000, 20000},
      {"thumb track", SB_THUMBTRACK, 3000, 10000, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollView f;
    f.view.m_center.x = c.startX;
    f.view.OnHScroll(c.code, c.pos);
    EXPECT_EQ(f.view.m_center.x, c.endX);
    EXPECT_EQ(f.host.scroll[SB_HORZ].pos, c.endX);
  }
}

// Position 1234 differs from the current centre on both axes, so a code wrongly treated like thumb
// tracking would move the view to y 8766 or x 1234 and fail here.
TEST(ViewScrollBars, ThumbReleaseAndEndChangeNothing) {
  for (UINT code : {UINT{SB_THUMBPOSITION}, UINT{SB_ENDSCROLL}, UINT{SB_TOP}}) {
    ScrollView f;
    const CPoint center = f.view.m_center;
    const int redraws = f.host.invalidations;
    // Counting the calls also catches a bar being set again to the position it already has, which
    // comparing positions would miss.
    const int vCalls = f.host.scroll[SB_VERT].posCalls, hCalls = f.host.scroll[SB_HORZ].posCalls;
    f.view.OnVScroll(code, 1234);
    f.view.OnHScroll(code, 1234);
    EXPECT_EQ(f.view.m_center, center);
    EXPECT_EQ(f.host.invalidations, redraws);
    EXPECT_EQ(f.host.scroll[SB_VERT].posCalls, vCalls);
    EXPECT_EQ(f.host.scroll[SB_HORZ].posCalls, hCalls);
  }
}

// One notch multiplies or divides the zoom by 1.1. A step in is refused at 1 and a step out at
// 0.01, but a zoom already above 1 may still step out: 2.0 becomes about 1.82 and is not pulled
// down to 1.
TEST(ViewWheel, ZoomsOverTheClientAreaWithinItsLimits) {
  struct Case {
    const char* what;
    double zoom;
    int delta;
    double expected;
  } cases[] = {
      {"in", 0.05, 120, 0.055},
      {"in stops at 1", 1.0, 120, 1.0},
      {"out", 0.05, -120, 0.05 / 1.1},
      {"out stops at 0.01", 0.01, -120, 0.01},
      {"out from above 1", 2.0, -120, 2.0 / 1.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollView f;
    // The mouse rests on a panel point, which stays under it.
    const CPoint mouse(300, 700);
    // The last mouse position, the panel tracker and the host's cursor are all given the same
    // spot, so the wheel step starts from one consistent position. The panel point is read after
    // the zoom is set, because the zoom changes the mapping.
    f.view.m_lastMouse = mouse;
    f.view.ZoomAtPoint(f.view.ScreenToPanel(mouse), c.zoom);
    const CPoint under = f.view.ScreenToPanel(mouse);
    f.view.m_panelTracker.OnMouseMove(0, under);
    f.host.cursorPos = mouse;
    // A rectangle that is not null serves as a marker: it must be cleared when the zoom changes
    // and left alone when a limit refuses the step.
    f.view.m_feedbackRect = CRect(1, 2, 3, 4);
    f.view.OnMouseWheel(0, c.delta, mouse);
    EXPECT_DOUBLE_EQ(f.view.m_zoom, c.expected);
    const CPoint now = f.view.ScreenToPanel(mouse);
    // One pixel covers 1 / zoom units, and one more unit allows for integer rounding. At 0.055
    // that permits about 19 units, at zoom 1 only 2.
    EXPECT_NEAR(now.x, under.x, 1.0 / c.expected + 1);
    EXPECT_NEAR(now.y, under.y, 1.0 / c.expected + 1);
    EXPECT_EQ(f.view.m_feedbackRect.IsRectNull(), c.expected != c.zoom);
  }
}

// With both keys held, 0.05 goes through two steps to 0.0605. From 1.5 just one step is taken, to
// 1.65, although a plain step in is already refused at 1.
TEST(ViewWheel, QuickZoomStepsTwiceWithinTheLimits) {
  struct Case {
    double zoom;
    UINT flags;
    double expected;
  } cases[] = {
      {0.05, MK_CONTROL | MK_SHIFT, 0.05 * 1.1 * 1.1},
      {1.5, MK_CONTROL | MK_SHIFT, 1.5 * 1.1},
      // Without both keys the quick-zoom tool zooms once, like any tool.
      {0.05, MK_CONTROL, 0.05 * 1.1},
  };
  for (const Case& c : cases) {
    ScrollView f;
    f.view.ZoomAtPoint(f.view.ScreenToPanel(CPoint(500, 500)), c.zoom);
    f.view.m_toolState.SetTemporary(TOOL_QUICK_ZOOM);
    f.view.OnMouseWheel(c.flags, 120, CPoint(500, 500));
    EXPECT_DOUBLE_EQ(f.view.m_zoom, c.expected);
  }
}

// The plain step of 200 is a hundredth of the 20000-unit panel width, and Shift makes it ten times
// as large, 2000. The bar under the cursor picks the axis: y 1008 lies in the horizontal bar, x
// 1008 in the vertical one, and x 1020 is beyond the 1017-pixel window, where nothing happens.
TEST(ViewWheel, ScrollsOverTheBars) {
  struct Case {
    const char* what;
    CPoint cursor;
    UINT flags;
    int delta;
    CPoint start, end;
  } cases[] = {
      {"horizontal bar, forward", {500, 1008}, 0, 120, {10000, 5000}, {10200, 5000}},
      {"horizontal bar, back with Shift", {500, 1008}, MK_SHIFT, -120, {10000, 5000},
       {8000, 5000}},
      {"horizontal bar at the right edge", {500, 1008}, 0, 120, {20000, 5000}, {20000, 5000}},
      {"horizontal bar at the left edge", {500, 1008}, 0, -120, {0, 5000}, {0, 5000}},
      // The step comes from the panel width on both bars.
      {"vertical bar, forward", {1008, 500}, 0, 120, {10000, 5000}, {10000, 5200}},
      {"vertical bar, back", {1008, 500}, 0, -120, {10000, 5000}, {10000, 4800}},
      {"vertical bar at the top edge", {1008, 500}, 0, 120, {10000, 10000}, {10000, 10000}},
      {"outside the window", {1020, 500}, 0, 120, {10000, 5000}, {10000, 5000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollView f;
    const double zoom = f.view.m_zoom;
    f.view.m_center = c.start;
    f.host.cursorPos = c.cursor;
    const int redraws = f.host.invalidations;
    f.view.OnMouseWheel(c.flags, c.delta, c.cursor);
    EXPECT_EQ(f.view.m_center, c.end);
    EXPECT_EQ(f.view.m_zoom, zoom);
    // At an edge the centre stays put, and then no redraw may be asked for.
    const bool moved = !(c.end == c.start);
    EXPECT_EQ(f.host.invalidations, redraws + (moved ? 1 : 0));
    // The centre was set directly, which leaves the bars at their earlier positions, so the thumbs
    // can be compared only after a step that really moved the view.
    if (moved) {
      EXPECT_EQ(f.host.scroll[SB_HORZ].pos, c.end.x);
      EXPECT_EQ(f.host.scroll[SB_VERT].pos, 10000 - c.end.y);
    }
  }
}

}  // namespace
