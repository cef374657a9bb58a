// The start state of a design: menu entries, ResetView, grid and snap settings, cursor zones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/view_fixtures.h"

namespace {

// The first and last entries are ones the view must leave alone. The five between them are those
// it greys or deletes.
const std::vector<int> kFullMenu = {
    57600, ID_FILE_EXPORT_GCODE, ID_FILE_EXPORT_DXF, ID_FILE_EXPORT_DWG, ID_VIEW_TOOL_PATH, ID_SHAPE_REVERSE_ENDS,
    32775};

// The expected ids are written as numbers, so changing the value of one of the named constants
// fails here. The three export entries stay in the menu greyed, and the other two named entries
// are taken out.
TEST(ViewInitialUpdate, GreysTheExportsAndRemovesTwoEntriesOnce) {
  RecordingViewHost host;
  host.menu = kFullMenu;
  TestViewDocument doc(20000, 10000);
  CVelnorView view(host);
  view.SetDocument(&doc);
  view.OnInitialUpdate();
  EXPECT_EQ(host.grayed, (std::vector<int>{32875, 32947, 32948}));
  EXPECT_EQ(host.deleted, (std::vector<int>{32873, 32861}));
  EXPECT_EQ(host.menu, (std::vector<int>{57600, 32875, 32947, 32948, 32775}));
  EXPECT_EQ(host.menuRedraws, 1);
  // The second design (File > New) runs it again: nothing to delete any more.
  view.OnInitialUpdate();
  // The host's logs add up over both runs: greying is repeated, 3 + 3 = 6 entries, while the
  // delete log stays at 2.
  EXPECT_EQ(host.badDeletes, 0);
  EXPECT_EQ(host.deleted.size(), 2u);
  EXPECT_EQ(host.grayed.size(), 6u);
}

// The centre at half of 20000 x 10000 shows that the reset still runs when there is no menu to
// change.
TEST(ViewInitialUpdate, WithoutAMenuOnlyTheViewIsReset) {
  RecordingViewHost host;
  TestViewDocument doc(20000, 10000);
  CVelnorView view(host);
  view.SetDocument(&doc);
  view.OnInitialUpdate();
  EXPECT_TRUE(host.grayed.empty());
  EXPECT_EQ(host.menuRedraws, 0);
  EXPECT_EQ(view.m_center, CPoint(10000, 5000));
}

// Each piece of state is first given a value the reset must replace, or must keep in the case of
// the zoom and the end message. Otherwise a field that ResetView forgets could pass by already
// holding its start value.
TEST(ViewReset, CentresSelectsAndSetsTheScrollBarsButKeepsTheZoom) {
  FittedView f(20000, 10000, 1000, 1000);
  CVelnorView& v = f.view;
  v.ZoomAtPoint(CPoint(100, 100), 0.5);
  v.m_toolState.Init(TOOL_RECTANGLE, END_NEVER);
  v.m_toolState.SetTemporary(TOOL_MOVE);
  v.m_feedbackRect = CRect(1, 2, 3, 4);
  v.m_redrawPending = TRUE;
  v.m_feedbackShown = TRUE;
  v.m_contextMenuAllowed = FALSE;
  // Pointers into the design before, which a new or opened design would leave dangling.
  CmyRect shape;
  v.m_hitShape = v.m_arcShape = &shape;
  v.m_arcStep = 1;
  v.m_hitId = 3;
  // Odd sizes show the integer halving: 30001 / 2 gives 15000 and 15001 / 2 gives 7500.
  f.doc.size = CSize{30001, 15001};

  v.ResetView();
  EXPECT_DOUBLE_EQ(v.m_zoom, 0.5);
  EXPECT_EQ(v.m_center, CPoint(15000, 7500));
  EXPECT_EQ(v.m_orthoExtent, (CSize{30001, 15001}));
  EXPECT_TRUE(v.m_feedbackRect.IsRectNull());
  EXPECT_EQ(v.m_toolState.GetTool(), TOOL_SELECT);
  EXPECT_FALSE(v.m_toolState.HasTemporary());
  // The tool goes back to selection and the temporary tool is dropped, but the end message given
  // to Init survives.
  EXPECT_EQ(v.m_toolState.GetEndMessage(), END_NEVER);
  EXPECT_FALSE(v.m_redrawPending);
  EXPECT_FALSE(v.m_feedbackShown);
  EXPECT_TRUE(v.m_contextMenuAllowed);
  EXPECT_EQ(v.m_hitShape, nullptr);
  EXPECT_EQ(v.m_arcShape, nullptr);
  EXPECT_EQ(v.m_arcStep, 0);
  EXPECT_EQ(v.m_hitId, 0);
  EXPECT_EQ(v.m_hCursor, IDC_CURSOR_SELECT);
  EXPECT_EQ(f.host.cursors.back(), IDC_CURSOR_SELECT);
  EXPECT_EQ(f.host.scroll[SB_HORZ].min, 0);
  EXPECT_EQ(f.host.scroll[SB_HORZ].max, 30001);
  EXPECT_EQ(f.host.scroll[SB_VERT].max, 15001);
  EXPECT_EQ(f.host.scroll[SB_HORZ].pos, 15000);
  // This is 7501, not 7500, so the odd height also tells a position counted from the top apart
  // from the plain centre.
  EXPECT_EQ(f.host.scroll[SB_VERT].pos, 15001 - 7500);
}

TEST(ViewGridSettings, SnapStepsAndOriginComeFromTheSettingsRounded) {
  struct Case {
    const char* what;
    double snapX, snapY, originX, originY;
    int gridIsSnap;
    CSize step;
    CPoint origin;
  } cases[] = {
      {"defaults", 1.27, 1.27, 0, 0, 0, {127, 127}, {0, 0}},
      // In doubles 2.3 * 100 is 229.99999999999997: truncated it would snap at 2.29 mm.
      {"2.3 mm stays 2.3 mm", 2.3, 0.29, 0.57, 1.15, 0, {230, 29}, {57, 115}},
      {"grid as snap", 0.1, 0.1, 0, 0, 1, {1270, 1270}, {0, 0}},
      {"below 0.01 mm", 0.004, 0, -0.006, 0, 0, {0, 0}, {-1, 0}},
      {"huge origin", 1.0, 1.0, 1e300, -1e300, 0, {100, 100}, {INT32_MAX, INT32_MIN}},
      {"not a number", std::nan(""), 1.0, std::nan(""), 0, 0, {0, 100}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingViewHost host;
    TestViewDocument doc(20000, 10000);
    // This is a copy, so the changes reach the document only through SetData, which must come
    // before ResetView reads the settings.
    DisplayData d = doc.display.GetData();
    d.m_snapPitchX = c.snapX;
    d.m_snapPitchY = c.snapY;
    d.m_gridOriginX = c.originX;
    d.m_gridOriginY = c.originY;
    d.m_gridIsSnap = c.gridIsSnap;
    doc.display.SetData(d);
    CVelnorView view(host);
    view.SetDocument(&doc);
    view.ResetView();
    EXPECT_EQ(view.m_panelTracker.GetSnapStep(), c.step);
    EXPECT_EQ(view.m_panelTracker.GetOrigin(), c.origin);
    // The settings switch snapping on for the panel tracker alone; the screen tracker stays free.
    EXPECT_TRUE(view.m_panelTracker.IsSnapOn());
    EXPECT_FALSE(view.m_screenTracker.IsSnapOn());
  }
}

// With a step of 230 the tenth grid line is at 2300, the nearest to both 2290 and 2310. A step
// truncated to 229 would put it at 2290 instead.
TEST(ViewGridSettings, TenSnapStepsOf2point3mmLandOn23mm) {
  RecordingViewHost host;
  TestViewDocument doc(20000, 10000);
  DisplayData d = doc.display.GetData();
  d.m_snapPitchX = d.m_snapPitchY = 2.3;
  doc.display.SetData(d);
  CVelnorView view(host);
  view.SetDocument(&doc);
  view.ResetView();
  EXPECT_EQ(view.m_panelTracker.Snap(CPoint(2290, 2310)), CPoint(2300, 2300));
}

// With snapping on and a step of 127, both 49 and 51 would go to 0; unchanged coordinates prove
// that Snap passes the point through.
TEST(ViewGridSettings, SnapOffInTheSettingsTurnsTheTrackerOff) {
  RecordingViewHost host;
  TestViewDocument doc(20000, 10000);
  doc.display.SetSnap(FALSE);
  CVelnorView view(host);
  view.SetDocument(&doc);
  view.ResetView();
  EXPECT_FALSE(view.m_panelTracker.IsSnapOn());
  EXPECT_EQ(view.m_panelTracker.Snap(CPoint(49, 51)), CPoint(49, 51));
}

// ResetView does try to make a context current, but without one the lists must not be marked as
// ready. The number of attempts is left open.
TEST(ViewGridSettings, ListsWaitForAContext) {
  RecordingViewHost host;
  TestViewDocument doc(20000, 10000);
  CVelnorView view(host);
  view.SetDocument(&doc);
  view.ResetView();
  EXPECT_GE(host.makeCurrentCalls, 1);
  EXPECT_FALSE(view.m_listsReady);
}

// Zones are bits that combine. The client test excludes the right and bottom edges, while right
// and below start only past them, so x 800 gets no bit at all. The scroll bits also need the point
// to be inside the window: (805, 605) has all four, but (817, 617), on the window's excluded
// corner, keeps just right and below.
TEST(ViewCursorZone, ZonesOfTheClientAreaAndTheScrollBars) {
  const CRect client(0, 0, 800, 600), window(0, 0, 817, 617);
  struct Case {
    CPoint p;
    int zone;
  } cases[] = {
      {{10, 10}, ZONE_CLIENT},
      {{0, 0}, ZONE_CLIENT},
      {{799, 599}, ZONE_CLIENT},
      {{805, 10}, ZONE_RIGHT | ZONE_VSCROLL},
      {{10, 605}, ZONE_BELOW | ZONE_HSCROLL},
      {{805, 605}, ZONE_RIGHT | ZONE_VSCROLL | ZONE_BELOW | ZONE_HSCROLL},
      // The right and bottom edges are outside the client area but not beyond it.
      {{800, 10}, 0},
      {{10, 600}, 0},
      {{-3, 10}, ZONE_LEFT},
      {{10, -3}, ZONE_ABOVE},
      {{-3, -3}, ZONE_LEFT | ZONE_ABOVE},
      {{820, 10}, ZONE_RIGHT},
      {{10, 620}, ZONE_BELOW},
      {{817, 617}, ZONE_RIGHT | ZONE_BELOW},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVelnorView::CursorZoneOf(client, window, c.p), c.zone) << c.p.x << "," << c.p.y;

  // GetCursorZone needs no document: the client size comes from OnSize, and the window rectangle
  // and the cursor from the host. The corner point must give the same four bits as in the table.
  RecordingViewHost host;
  CVelnorView view(host);
  view.OnSize(800, 600);
  host.windowRect = window;
  host.cursorPos = CPoint(805, 605);
  EXPECT_EQ(view.GetCursorZone(), ZONE_RIGHT | ZONE_VSCROLL | ZONE_BELOW | ZONE_HSCROLL);
}

TEST(ViewRedraw, EveryChangeOfTheViewAsksForARedraw) {
  FittedView f(20000, 10000, 1000, 1000);
  // Cleared first, so that finding it set afterwards can be put down to ClampAndScroll and not to
  // the fixture's setup.
  f.view.m_redrawPending = FALSE;
  const int before = f.host.invalidations;
  f.view.ClampAndScroll();
  EXPECT_TRUE(f.view.m_redrawPending);
  EXPECT_EQ(f.host.invalidations, before + 1);
}

}  // namespace
