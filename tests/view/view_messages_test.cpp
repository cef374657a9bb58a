// Page notifications, the display settings page, the context menu, the wheel and the scroll
// bars.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "resources/command_ids.h"
#include "view/view_fixtures.h"

namespace {

// Client points of the spy view's zones (client 1000 x 500, bars 16 pixels).
const CPoint kOverClient(500, 250);
// The client area ends at y 500 and the window at y 516, so y 508 falls in the 16 pixel strip
// below the client.
const CPoint kOverHorizontalBar(500, 508);
// Likewise x 1008 lies between the client's right edge at 1000 and the window's at 1016.
const CPoint kOverVerticalBar(1008, 250);

TEST(ViewPageNotify, EachCodeSnapshotsPinsOrAppliesTheCopy) {
  struct Case {
    int code;
    int snapshots;
    bool applied;
    bool pinned;
    bool redraw;
  };
  // Codes 0, 5, 10 and -1 must be ignored without any effect, while 7 has to apply the copy like
  // the named change codes. No row expects both a snapshot and an applied copy: saving the undo
  // state and changing the shapes are separate notifications.
  const Case cases[] = {
      {0, 0, false, false, false},
      {PN_BEFORE_CHANGE, 1, false, false, false},
      {PN_PIN_TO_CENTER, 0, false, true, true},
      {PN_SHAPE_CHANGED, 0, true, false, true},
      {PN_TOOL_OR_COLOR_CHANGED, 0, true, false, true},
      {5, 0, false, false, false},
      {PN_COMMANDS_CHANGED, 0, true, false, true},
      {7, 0, true, false, true},
      {PN_PROTECTION_CHANGED, 0, true, false, true},
      {PN_LINE_CHANGED, 0, true, false, true},
      {10, 0, false, false, false},
      {-1, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SpyView f;
    CmyRect* r = AddRect(f.doc.root, 0, 0, 1000, 500, true);
    // Moves the pin off the centre of the rectangle. The centre is (500, 250), so the pinned check
    // below can only hold if the notification itself put the pin there.
    r->MovePin(100, 100, 0);
    CmyRect copy;
    // Setting up the view may already have asked for redraws, so only an increase over this count
    // is credited to the notification.
    const int redraws = f.host.invalidations;
    EXPECT_EQ(f.view.OnPageNotify(c.code, &copy), 0);
    EXPECT_EQ(f.doc.snapshots, c.snapshots);
    // Compares addresses, not contents: the view must hand on the very copy it was given, once,
    // and nothing at all for the other codes.
    EXPECT_EQ(f.doc.applied, c.applied ? std::vector<const CShape*>{&copy} : std::vector<const CShape*>{});
    EXPECT_EQ(r->GetPinX() == 500 && r->GetPinY() == 250, c.pinned);
    EXPECT_EQ(f.host.invalidations > redraws, c.redraw);
    // None of them is a change of the display settings or marks the design itself.
    EXPECT_TRUE(f.doc.modifiedCalls.empty());
  }
}

TEST(ViewPageNotify, TheRealDocumentTakesTheCopysChangesOnEverySelectedShape) {
  DesignView f;
  CmyRect* a = AddRect(f.Root(), 0, 0, 1000, 500, true);
  CmyRect* b = AddRect(f.Root(), 2000, 0, 3000, 500, true);
  CmyRect* c = AddRect(f.Root(), 4000, 0, 5000, 500, false);
  // The clone never enters the root list, so the unique_ptr frees it. It starts with all of a's
  // attributes, which leaves the tool as the only difference the document can find.
  std::unique_ptr<CShape> copy(a->Clone());
  copy->SetTool(7);
  // Has to come before the change, because the snapshot must still hold the old tool for undo to
  // bring back. This code needs no copy, hence the null pointer.
  EXPECT_EQ(f.view.OnPageNotify(PN_BEFORE_CHANGE, nullptr), 0);
  EXPECT_EQ(f.view.OnPageNotify(PN_TOOL_OR_COLOR_CHANGED, copy.get()), 0);
  EXPECT_EQ(a->m_toolIndex, 7);
  EXPECT_EQ(b->m_toolIndex, 7);
  EXPECT_NE(c->m_toolIndex, 7);
  // One undo step takes the change back.
  EXPECT_EQ(f.doc.m_undo.GetSize(), 1);
  ASSERT_TRUE(f.view.OnCommand(ID_EDIT_UNDO));
  // Fetches the shape from the list again instead of reading through a, so the check does not rely
  // on the old object outliving the undo.
  EXPECT_NE(f.Root().GetHead()->m_toolIndex, 7);
}

TEST(ViewDisplayApply, ThePagesSettingsBecomeTheDesignsAndTheGridIsApplied) {
  SpyView f;
  // Starting from the current settings keeps the fields not set below at their present values,
  // such as the grid's y origin, which is expected to stay 0.
  DisplayData d = f.doc.display.GetData();
  d.m_snapOn = 0;
  d.m_snapPitchX = 2.0;
  d.m_snapPitchY = 0.5;
  d.m_gridOriginX = 3.0;
  const int redraws = f.host.invalidations;
  EXPECT_EQ(f.view.OnDisplayApply(d), 0);
  EXPECT_TRUE(f.doc.display.GetData() == d);
  EXPECT_FALSE(f.view.m_panelTracker.IsSnapOn());
  // Settings are in millimetres and the tracker works in 1/100 mm: pitches of 2.0 and 0.5 become
  // 200 and 50, and the origin of 3.0 becomes 300.
  EXPECT_EQ(f.view.m_panelTracker.GetSnapStep(), (CSize{200, 50}));
  EXPECT_EQ(f.view.m_panelTracker.GetOrigin(), CPoint(300, 0));
  EXPECT_GT(f.host.invalidations, redraws);
  EXPECT_TRUE(f.doc.modifiedCalls.empty());
}

TEST(ViewContextMenu, ShownUnlessSuppressedAndOnceAfterASuppression) {
  struct Case {
    const char* what;
    std::function<void(CVelnorView&)> setup;
    bool shown;
  };
  const Case cases[] = {
      {"selection tool", [](CVelnorView&) {}, true},
      {"zoom window tool", [](CVelnorView& v) { v.OnCommand(ID_VIEW_ZOOM_WINDOW); }, true},
      {"zoom in tool", [](CVelnorView& v) { v.OnCommand(ID_VIEW_ZOOM_IN); }, false},
      {"zoom out tool", [](CVelnorView& v) { v.OnCommand(ID_VIEW_ZOOM_OUT); }, false},
      {"Shift and Ctrl held",
       [](CVelnorView& v) {
         // The test sets the key states directly, with no key messages. Both are set together;
         // neither key alone is covered here.
         v.m_shiftDown = TRUE;
         v.m_ctrlDown = TRUE;
       },
       false},
      {"after a right click deleted a vertex", [](CVelnorView& v) { v.m_contextMenuAllowed = FALSE; }, false},
      {"arc under construction", [](CVelnorView& v) { v.m_arcStep = 1; }, false},
      {"left drag", [](CVelnorView& v) { v.OnLButtonDown(MK_LBUTTON, CPoint(5, 5)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpyView f;
    f.host.screenOffset = CPoint(300, 200);
    c.setup(f.view);
    // The request carries screen coordinates. The menu opens 5 pixels right and down of them, at
    // (405, 325); had the view converted the point again, the screen offset of (300, 200) would
    // show up in the result.
    f.view.OnContextMenu(CPoint(400, 320));
    if (c.shown) {
      ASSERT_EQ(f.host.popups.size(), 1u);
      EXPECT_EQ(f.host.popups[0].menuId, IDR_EDITOR_MENU);
      EXPECT_EQ(f.host.popups[0].subMenu, 0);
      EXPECT_EQ(f.host.popups[0].screen, CPoint(405, 325));
    } else {
      EXPECT_TRUE(f.host.popups.empty());
    }
    // The flag must be back to allowed after every request, shown or not, or one suppression would
    // block all later menus.
    EXPECT_TRUE(f.view.m_contextMenuAllowed);
  }
  // A suppression lasts for one request.
  SpyView f;
  f.view.m_contextMenuAllowed = FALSE;
  f.view.OnContextMenu(CPoint(400, 320));
  f.view.OnContextMenu(CPoint(400, 320));
  EXPECT_EQ(f.host.popups.size(), 1u);
}

TEST(ViewContextMenu, FromTheKeyboardAtTheClientCorner) {
  SpyView f;
  f.host.screenOffset = CPoint(300, 200);
  f.view.OnContextMenu(CPoint(-1, -1));
  ASSERT_EQ(f.host.popups.size(), 1u);
  // The point (-1, -1) marks a request without a mouse position. The client origin (0, 0) then
  // maps to (300, 200) on the screen, and the usual 5 pixels are added.
  EXPECT_EQ(f.host.popups[0].screen, CPoint(305, 205));
}

TEST(ViewContextMenu, AMouseRequestDuringThePressWaitsForTheRelease) {
  {
    SpyView f;
    f.host.screenOffset = CPoint(300, 200);
    f.view.OnRButtonDown(MK_RBUTTON, CPoint(100, 120));
    // With the right button still down the request is only remembered, as the release may yet turn
    // out to be an edit.
    f.view.OnContextMenu(CPoint(400, 320));
    EXPECT_TRUE(f.host.popups.empty());
    f.view.OnRButtonUp(0, CPoint(110, 125));
    f.view.ShowDeferredContextMenu(CPoint(110, 125));
    ASSERT_EQ(f.host.popups.size(), 1u);
    // The place comes from the release and not from the request: (110, 125) plus the offset (300,
    // 200) plus 5 gives (415, 330), where the request's own point would have given (405, 325).
    EXPECT_EQ(f.host.popups[0].screen, CPoint(415, 330));
    // Shown once.
    f.view.ShowDeferredContextMenu(CPoint(110, 125));
    EXPECT_EQ(f.host.popups.size(), 1u);
  }
  {
    // The release deleted a polyline vertex: no menu, and the next right click shows it again.
    SpyView f;
    f.view.OnRButtonDown(MK_RBUTTON, CPoint(100, 120));
    f.view.OnContextMenu(CPoint(400, 320));
    f.view.OnRButtonUp(0, CPoint(100, 120));
    // Set between the release and the deferred call, since the view has to look at the flag when
    // the menu is due and not when it was requested.
    f.view.m_contextMenuAllowed = FALSE;
    f.view.ShowDeferredContextMenu(CPoint(100, 120));
    EXPECT_TRUE(f.host.popups.empty());
    f.view.OnRButtonDown(MK_RBUTTON, CPoint(100, 120));
    f.view.OnContextMenu(CPoint(400, 320));
    f.view.OnRButtonUp(0, CPoint(100, 120));
    f.view.ShowDeferredContextMenu(CPoint(100, 120));
    EXPECT_EQ(f.host.popups.size(), 1u);
  }
}

TEST(ViewWheel, ZoomsOverTheClientAreaWithinItsLimits) {
  struct Case {
    const char* what;
    double zoom;
    bool quickZoom;
    UINT flags;
    int delta;
    double expected;
  };
  // One step is a factor of 1.1. A quick zoom tries a second step, but only within the limit: 0.5
  // becomes 0.55 and then 0.605, while 1.05 becomes 1.155 and stops there. A plain step in from
  // 1.05 is refused altogether. The tool doubles the step only with both Ctrl and Shift held.
  const Case cases[] = {
      {"in at 1.05: beyond the limit", 1.05, false, 0, 120, 1.05},
      {"out at 1.05", 1.05, false, 0, -120, 1.05 / 1.1},
      {"in at 0.5", 0.5, false, 0, 120, 0.5 * 1.1},
      {"out at 0.01: at the limit", 0.01, false, 0, -120, 0.01},
      {"quick zoom in at 0.5: twice", 0.5, true, MK_CONTROL | MK_SHIFT, 120, 0.5 * 1.1 * 1.1},
      {"quick zoom out at 0.5: twice", 0.5, true, MK_CONTROL | MK_SHIFT, -120, 0.5 / 1.1 / 1.1},
      {"quick zoom in at 1.05: once", 1.05, true, MK_CONTROL | MK_SHIFT, 120, 1.05 * 1.1},
      {"quick zoom tool with Ctrl alone: once", 0.5, true, MK_CONTROL, 120, 0.5 * 1.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpyView f;
    CVelnorView& v = f.view;
    f.host.cursorPos = kOverClient;
    v.OnMouseMove(c.flags, kOverClient);
    // Written after the mouse move and directly into the field, so the half view sizes that depend
    // on the zoom must be refreshed by hand.
    v.m_zoom = c.zoom;
    v.UpdateHalfView();
    if (c.quickZoom) v.m_toolState.SetTemporary(TOOL_QUICK_ZOOM);
    // Any rectangle that is not null will do: a change of zoom must clear it, and a refused step
    // must leave it alone.
    v.m_feedbackRect = CRect(1, 2, 3, 4);
    EXPECT_TRUE(v.OnMouseWheel(c.flags, c.delta, kOverClient));
    EXPECT_DOUBLE_EQ(v.m_zoom, c.expected);
    EXPECT_EQ(v.m_feedbackRect.IsRectNull(), c.expected != c.zoom);
  }
}

TEST(ViewWheel, ScrollsOverTheScrollBarsByAHundredthOrATenthOfTheWidth) {
  struct Case {
    const char* what;
    CPoint mouse;
    UINT flags;
    int delta;
    CPoint center, expected;
  };
  // The panel is 20000 wide, so a step is 200, or 2000 with Shift, on both axes. The limit is
  // tested before the step and the result is not capped: 19900 is still below 20000 and ends at
  // 20100, whereas 20000 stays put.
  const Case cases[] = {
      {"right", kOverHorizontalBar, 0, 120, {10000, 5000}, {10200, 5000}},
      {"right with Shift", kOverHorizontalBar, MK_SHIFT, 120, {10000, 5000}, {12000, 5000}},
      {"left with Shift", kOverHorizontalBar, MK_SHIFT, -120, {10000, 5000}, {8000, 5000}},
      {"at the right end", kOverHorizontalBar, 0, 120, {20000, 5000}, {20000, 5000}},
      {"at the left end", kOverHorizontalBar, 0, -120, {0, 5000}, {0, 5000}},
      {"just below the right end: one more step", kOverHorizontalBar, 0, 120, {19900, 5000}, {20100, 5000}},
      {"up, by the width's step", kOverVerticalBar, 0, 120, {10000, 5000}, {10000, 5200}},
      {"down with Shift", kOverVerticalBar, MK_SHIFT, -120, {10000, 5000}, {10000, 3000}},
      {"at the top", kOverVerticalBar, 0, 120, {10000, 10000}, {10000, 10000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpyView f;
    CVelnorView& v = f.view;
    f.host.cursorPos = c.mouse;
    v.m_center = c.center;
    const double zoom = v.m_zoom;
    const int redraws = f.host.invalidations;
    // The wheel message counts as handled even at the end of the range, where neither the centre
    // nor the screen changes.
    EXPECT_TRUE(v.OnMouseWheel(c.flags, c.delta, c.mouse));
    EXPECT_EQ(v.m_center, c.expected);
    EXPECT_DOUBLE_EQ(v.m_zoom, zoom);
    const bool moved = !(c.expected == c.center);
    EXPECT_EQ(f.host.invalidations > redraws, moved);
    if (moved) {
      EXPECT_EQ(f.host.scroll[SB_HORZ].pos, c.expected.x);
      // Panel y grows upwards and the scroll bar downwards, so the position is mirrored in the
      // panel height: a centre at 5200 gives 4800.
      EXPECT_EQ(f.host.scroll[SB_VERT].pos, 10000 - c.expected.y);
    }
  }
}

TEST(ViewScrollBars, LineAndPageStepsFromTheVisibleRectangle) {
  // The fitted spy view shows 20000 x 10000 units: vertical page 10000 and line 500,
  // horizontal page 20000 and line 1000.
  struct Case {
    const char* what;
    bool vertical;
    UINT code;
    int trackPos;
    int32_t center, expected;
    // Tells whether the code is handled, not whether the view moves: a line up at the top returns
    // true and redraws with the centre unchanged.
    bool acts;
  };
  // Unlike the wheel, these steps are capped to the panel: 9800 plus a line of 500 ends at 10000,
  // not 10300. A vertical thumb position is mirrored, so 2500 puts the centre at 10000 - 2500 =
  // 7500.
  const Case cases[] = {
      {"line up", true, SB_LINEUP, 0, 5000, 5500, true},
      {"line up at the top: nothing moves", true, SB_LINEUP, 0, 10000, 10000, true},
      {"line up near the top: capped", true, SB_LINEUP, 0, 9800, 10000, true},
      {"line down", true, SB_LINEDOWN, 0, 5000, 4500, true},
      {"line down near the bottom", true, SB_LINEDOWN, 0, 300, 0, true},
      {"page up: capped", true, SB_PAGEUP, 0, 5000, 10000, true},
      {"page down, not above a page", true, SB_PAGEDOWN, 0, 5000, 0, true},
      {"thumb track", true, SB_THUMBTRACK, 2500, 5000, 7500, true},
      {"thumb position: nothing", true, SB_THUMBPOSITION, 2500, 5000, 5000, false},
      {"end scroll: nothing", true, SB_ENDSCROLL, 0, 5000, 5000, false},
      {"line left", false, SB_LINELEFT, 0, 10000, 9000, true},
      {"line left near the end", false, SB_LINELEFT, 0, 999, 0, true},
      {"line right", false, SB_LINERIGHT, 0, 10000, 11000, true},
      {"line right at the end", false, SB_LINERIGHT, 0, 20000, 20000, true},
      {"page left", false, SB_PAGELEFT, 0, 10000, 0, true},
      {"page right: capped", false, SB_PAGERIGHT, 0, 10000, 20000, true},
      {"thumb track", false, SB_THUMBTRACK, 1234, 10000, 1234, true},
      {"top: nothing", false, SB_TOP, 0, 10000, 10000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << c.what);
    SpyView f;
    CVelnorView& v = f.view;
    (c.vertical ? v.m_center.y : v.m_center.x) = c.center;
    const CPoint before = v.m_center;
    const int redraws = f.host.invalidations;
    // Fitting the view may already have set the bar, so an ignored code is checked against this
    // count and not against zero.
    const int posCalls = f.host.scroll[c.vertical ? SB_VERT : SB_HORZ].posCalls;
    const BOOL acted = c.vertical ? v.OnVScroll(c.code, c.trackPos) : v.OnHScroll(c.code, c.trackPos);
    EXPECT_EQ(acted != FALSE, c.acts);
    EXPECT_EQ(c.vertical ? v.m_center.y : v.m_center.x, c.expected);
    // The other axis never moves.
    EXPECT_EQ(c.vertical ? v.m_center.x : v.m_center.y, c.vertical ? before.x : before.y);
    EXPECT_EQ(f.host.invalidations > redraws, c.acts);
    if (c.acts) {
      if (c.vertical)
        EXPECT_EQ(f.host.scroll[SB_VERT].pos, 10000 - c.expected);
      else
        EXPECT_EQ(f.host.scroll[SB_HORZ].pos, c.expected);
    } else {
      EXPECT_EQ(f.host.scroll[c.vertical ? SB_VERT : SB_HORZ].posCalls, posCalls);
    }
  }
}

TEST(ViewScrollBars, ATinyViewStillStepsByOneUnit) {
  // Zoomed in so far that the window shows less than 20 units: the line step is still 1.
  SpyView f;
  CVelnorView& v = f.view;
  // At 100 pixels per unit the 1000 x 500 window shows 10 x 5 units. A twentieth of either is
  // below one unit, and without a minimum the arrows would do nothing.
  v.m_zoom = 100;
  v.UpdateHalfView();
  // The middle of the panel, far from both ends, so that capping cannot hide a missing step.
  v.m_center = CPoint(10000, 5000);
  v.OnVScroll(SB_LINEUP, 0);
  EXPECT_EQ(v.m_center.y, 5001);
  v.OnHScroll(SB_LINELEFT, 0);
  EXPECT_EQ(v.m_center.x, 9999);
}

}  // namespace
