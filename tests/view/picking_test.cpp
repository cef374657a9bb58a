// Hit records as the pick pass reads them, decoded by the click rule and the hover rule: which
// shape ends selected, which grip and temporary tool the hover finds, which cursor it shows.
#include <gtest/gtest.h>

#include <vector>

#include "core/draw_flags.h"
#include "view/mouse_fixture.h"

namespace {

// A selection buffer holding the records (each the names of one hit) in the order given.
struct Hits {
  // A record is a name count, two depth words and then the names, packed with no gap. {{2}, {2,
  // PICK_CORNER_TL}} fills entries 0 to 3 and 4 to 8, and count ends at 2. Nothing checks the
  // writes against the buffer's size, so the records together must fit in kPickBufferSize entries.
  Hits(std::initializer_list<std::vector<unsigned>> records) : buffer(CVelnorView::kPickBufferSize) {
    size_t at = 0;
    for (const std::vector<unsigned>& names : records) {
      buffer[at] = static_cast<unsigned>(names.size());
      buffer[at + 1] = buffer[at + 2] = 0;  // depths
      for (size_t i = 0; i < names.size(); ++i) buffer[at + 3 + i] = names[i];
      // The three header words count too, so a record with no names still takes three entries.
      at += 3 + names.size();
      ++count;
    }
  }
  // Built with parentheses, which gives kPickBufferSize zeroed entries; braces would make a single
  // entry holding that number.
  std::vector<unsigned> buffer;
  int count = 0;
};

// Two overlapping rectangles with fixed names, so that the tables can write hits as plain numbers.
// The records go straight to the decoding rules without a selection pass, which keeps these cases
// independent of what is drawn.
struct PickRules : MouseView {
  PickRules() {
    a = AddRect(10, 10, 20, 20);
    // Added after a, so b is the upper one where they overlap; the tables list hits in the same
    // order, lowest first.
    b = AddRect(15, 15, 25, 25);
    a->m_pickName = 2;
    b->m_pickName = 3;
    // Kept equal to the highest name given out above.
    g_pickName = 3;
  }
  void Hover(const Hits& h) { view.HoverFromHits(h.buffer.data(), h.count, &Root()); }
  void Select(const Hits& h, BOOL shift) { view.SelectFromHits(h.buffer.data(), h.count, &Root(), shift); }
  CShape* a;
  CShape* b;
};

// Each row sets up a tool, a sub-state and a selection, hovers over hand-made records and checks
// the temporary tool, the remembered hit and the cursor. All rows share one view, so the loop has
// to reset whatever an earlier row could leave behind.
TEST_F(PickRules, HoverDecodesGripsIntoToolsAndCursors) {
  struct Case {
    const char* what;
    int tool;
    int subState;
    bool selected;  // shape a (name 2)
    Hits hits;
    // 0 means that the hover leaves no temporary tool, so the chosen tool stays in force.
    int temp;  // temporary tool afterwards
    // A hit can be remembered without a temporary tool: a line end under the drawing line tool
    // gives temp 0 but hitId 2. hitVertex is -1 wherever no vertex is reported, as with the hand
    // tool over a vertex.
    int hitId, hitPart, hitVertex;
    int cursor;  // last cursor shown; -1: none shown
  } cases[] = {
      {"top-left corner, selection tool",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2}, {2, PICK_CORNER_TL}},
       TOOL_GRIP_DRAG,
       2,
       PICK_CORNER_TL,
       -1,
       IDC_SIZENWSE},
      {"top-right corner",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2, PICK_CORNER_TR}},
       TOOL_GRIP_DRAG,
       2,
       PICK_CORNER_TR,
       -1,
       IDC_SIZENESW},
      {"top edge",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2, PICK_EDGE_TOP}},
       TOOL_GRIP_DRAG,
       2,
       PICK_EDGE_TOP,
       -1,
       IDC_SIZENS},
      {"left edge",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2, PICK_EDGE_LEFT}},
       TOOL_GRIP_DRAG,
       2,
       PICK_EDGE_LEFT,
       -1,
       IDC_SIZEWE},
      {"corner with the rotate tool",
       TOOL_ROTATE,
       EDIT_DRAW,
       true,
       {{2}, {2, PICK_CORNER_BR}},
       TOOL_ROTATE,
       2,
       PICK_CORNER_BR,
       -1,
       IDC_CURSOR_ROTATE},
      {"pin", TOOL_SELECT, EDIT_DRAW, true, {{2, PICK_PIN}}, TOOL_GRIP_DRAG, 2, PICK_PIN, -1, IDC_CURSOR_PIN},
      {"frame line, last", TOOL_SELECT, EDIT_DRAW, true, {{2, PICK_PATH}}, TOOL_MOVE, 2, 0, -1, CURSOR_ARROW},
      {"frame line, then a grip",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2, PICK_PATH}, {2, PICK_EDGE_RIGHT}},
       TOOL_GRIP_DRAG,
       2,
       PICK_EDGE_RIGHT,
       -1,
       IDC_SIZEWE},
      {"body of a selected shape", TOOL_SELECT, EDIT_DRAW, true, {{2}, {3}}, TOOL_MOVE, 2, 0, -1, CURSOR_ARROW},
      {"body of unselected shapes: the topmost",
       TOOL_SELECT,
       EDIT_DRAW,
       false,
       {{2}, {3}},
       TOOL_MOVE,
       3,
       0,
       -1,
       CURSOR_ARROW},
      {"insert tool over an unselected shape", TOOL_RECTANGLE, EDIT_DRAW, false, {{2}, {3}}, 0, 0, 0, -1, -1},
      {"zoom tool never edits", TOOL_ZOOM_WINDOW, EDIT_DRAW, true, {{2, PICK_CORNER_TL}}, 0, 0, 0, -1, -1},
      {"line end, draw sub-state: a start point",
       TOOL_LINE,
       EDIT_DRAW,
       true,
       {{2, PICK_LINE_END}},
       0,
       2,
       PICK_LINE_END,
       -1,
       -1},
      {"line end, grips sub-state",
       TOOL_LINE,
       EDIT_GRIPS,
       true,
       {{2, PICK_LINE_END}},
       TOOL_GRIP_DRAG,
       2,
       PICK_LINE_END,
       -1,
       IDC_SIZEALL},
      {"line end, selection tool",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2, PICK_LINE_START}},
       TOOL_GRIP_DRAG,
       2,
       PICK_LINE_START,
       -1,
       IDC_SIZEALL},
      {"spline control",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2, PICK_SPLINE_CONTROL1}},
       TOOL_GRIP_DRAG,
       2,
       PICK_SPLINE_CONTROL1,
       -1,
       IDC_SIZEALL},
      {"vertex, polyline tool drawing",
       TOOL_POLYLINE,
       EDIT_DRAW,
       true,
       {{2, PICK_VERTEX, 4}},
       0,
       2,
       PICK_VERTEX,
       4,
       IDC_CURSOR_POLYLINE_VERTEX},
      {"vertex, selection tool",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2, PICK_VERTEX, 1}},
       TOOL_GRIP_DRAG,
       2,
       PICK_VERTEX,
       1,
       IDC_SIZEALL},
      {"vertex, hand tool", TOOL_HAND, EDIT_DRAW, true, {{2, PICK_VERTEX, 1}}, 0, 2, PICK_VERTEX, -1, -1},
      {"arc end, selection tool",
       TOOL_SELECT,
       EDIT_DRAW,
       true,
       {{2, PICK_ARC_END}},
       TOOL_GRIP_DRAG,
       2,
       PICK_ARC_END,
       -1,
       IDC_CURSOR_ARC_END},
      {"arc end, polyline tool drawing",
       TOOL_POLYLINE,
       EDIT_DRAW,
       true,
       {{2, PICK_ARC_START}},
       0,
       2,
       PICK_ARC_START,
       -1,
       IDC_CURSOR_POLYLINE},
      {"part no grip uses", TOOL_SELECT, EDIT_DRAW, true, {{2, 30}}, 0, 0, 0, -1, -1},
      {"no hits", TOOL_SELECT, EDIT_DRAW, true, {}, 0, 0, 0, -1, -1},
      {"a name no shape has", TOOL_SELECT, EDIT_DRAW, true, {{9, PICK_CORNER_TL}}, 0, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.m_toolState.Init(c.tool, END_NEVER);
    // A temporary tool from before is replaced or cleared by every hover.
    view.m_toolState.SetTemporary(TOOL_HAND);
    // Set after Init, so that the row and not Init decides the sub-state.
    view.m_toolState.SetSubState(c.subState);
    // Clears a's selection from the row before; b is never selected in this test.
    Root().Select(FALSE);
    if (c.selected) a->Select(TRUE);
    // Emptied just before the hover, so that both the empty check and back() speak of this row
    // alone.
    host.cursors.clear();
    Hover(c.hits);
    EXPECT_EQ(view.m_toolState.GetTempTool(), c.temp);
    EXPECT_EQ(view.m_hitId, c.hitId);
    EXPECT_EQ(view.m_hitPart, c.hitPart);
    EXPECT_EQ(view.m_hitVertex, c.hitVertex);
    // Any negative value is taken as "none shown", so a cursor expected by a row must have an id
    // of zero or more.
    if (c.cursor < 0) {
      EXPECT_TRUE(host.cursors.empty());
    } else {
      // Must be an ASSERT: back() on an empty list is undefined. A failure here ends the whole
      // test, and the rows after it do not run.
      ASSERT_FALSE(host.cursors.empty()) << "no cursor shown";
      EXPECT_EQ(host.cursors.back(), c.cursor);
    }
  }
}

// A grip's direction is mirrored by the signs, turned counterclockwise by the angle and matched to
// the nearest of four cursor axes. The top-left corner points to 135 degrees: turned by 45 it
// reaches 180, the west-east cursor. The bottom edge turned by 30 points to 300, nearer to 315
// than to 270, hence the diagonal one.
TEST_F(PickRules, SizeCursorTurnsWithTheShapeAndItsMirroring) {
  struct Case {
    int part;
    // In degrees and not limited to one turn: negative angles and even 1e300 must give a cursor.
    double angle;
    // -1 mirrors along that axis, so a top-left corner with sx -1 gets the cursor of a top-right
    // one.
    int sx, sy;
    int cursor;
  } cases[] = {
      {PICK_CORNER_TL, 0, 1, 1, IDC_SIZENWSE},    {PICK_CORNER_BR, 0, 1, 1, IDC_SIZENWSE},
      {PICK_CORNER_TR, 0, 1, 1, IDC_SIZENESW},    {PICK_CORNER_BL, 0, 1, 1, IDC_SIZENESW},
      {PICK_CORNER_TL, 0, -1, 1, IDC_SIZENESW},   {PICK_CORNER_TR, 0, 1, -1, IDC_SIZENWSE},
      {PICK_CORNER_TL, 45, 1, 1, IDC_SIZEWE},     {PICK_CORNER_TL, -45, 1, 1, IDC_SIZENS},
      {PICK_EDGE_TOP, 90, 1, 1, IDC_SIZEWE},      {PICK_EDGE_RIGHT, 90, 1, 1, IDC_SIZENS},
      {PICK_EDGE_RIGHT, 180, 1, 1, IDC_SIZEWE},   {PICK_EDGE_RIGHT, -170, 1, 1, IDC_SIZEWE},
      {PICK_EDGE_BOTTOM, 30, 1, 1, IDC_SIZENWSE}, {PICK_EDGE_LEFT, 1e300, 1, 1, IDC_SIZEWE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "part " << c.part << " angle " << c.angle << " signs " << c.sx << c.sy);
    EXPECT_EQ(CVelnorView::SizeCursorFor(c.part, c.angle, c.sx, c.sy), c.cursor);
  }
}

// The same 45 degree case as in the table above, but here the hover has to take the angle from the
// shape it hit.
TEST_F(PickRules, HoverOverATurnedRectangleGivesTheTurnedCursor) {
  a->SetAngle(45);
  a->Select(TRUE);
  view.m_toolState.Init(TOOL_SELECT, END_NEVER);
  Hover(Hits{{2, PICK_CORNER_TL}});
  // GetTool reports the temporary tool while one is set, although Init chose the selection tool.
  EXPECT_EQ(view.m_toolState.GetTool(), TOOL_GRIP_DRAG);
  EXPECT_EQ(host.cursors.back(), IDC_SIZEWE);
}

// The expected states are 0 for unselected, 1 for primary and 2 for secondary. Without Shift, a
// click on a selected top shape passes the selection to the one below: with b selected and hits
// {2}, {3}, a ends at 1 and b at 0.
TEST_F(PickRules, ClickRuleOnRecords) {
  struct Case {
    const char* what;
    bool aSelected, bSelected;
    BOOL shift;
    Hits hits;
    int aState, bState;
    int hitId;
  } cases[] = {
      {"topmost of two", false, false, FALSE, {{2}, {3}}, 0, 1, 3},
      {"selected top passes it down", false, true, FALSE, {{2}, {3}}, 1, 0, 2},
      {"marks repeat the name of a selected shape", false, true, FALSE, {{2}, {3}, {3}}, 1, 0, 2},
      {"beside everything", true, true, FALSE, {}, 0, 0, 0},
      {"beside everything with Shift", true, true, TRUE, {}, 1, 2, 0},
      {"Shift toggles the top off", true, true, TRUE, {{2}, {3}}, 0, 0, 0},
      {"Shift toggles the top on, lower selected ones off", true, false, TRUE, {{2}, {3}}, 0, 1, 3},
      {"Shift with the marks' repeated name", false, true, TRUE, {{3}, {3}}, 0, 0, 0},
      {"a grip below the shape: the shape", false, false, FALSE, {{3}, {3, PICK_EDGE_TOP}}, 0, 1, 3},
      {"a name no shape has", true, false, FALSE, {{7}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().Select(FALSE);
    if (c.aSelected) a->Select(TRUE);
    // Selected after a, so when both are selected a is primary (1) and b secondary (2), as the
    // Shift click beside everything expects to find them.
    if (c.bSelected) b->Select(TRUE);
    // Reset so that a 2 or 3 found afterwards comes from this click and not from an earlier row.
    view.m_hitId = 0;
    Select(c.hits, c.shift);
    EXPECT_EQ(a->GetSelectionState(), c.aState);
    EXPECT_EQ(b->GetSelectionState(), c.bState);
    EXPECT_EQ(view.m_hitId, c.hitId);
  }
}

TEST_F(PickRules, ARecordReachingPastTheBufferIsNoHit) {
  std::vector<unsigned> damaged(CVelnorView::kPickBufferSize, 0);
  damaged[0] = 100000;  // a name count no buffer holds
  a->Select(TRUE);
  view.m_toolState.Init(TOOL_SELECT, END_NEVER);
  // The hit count is 1, so the decoder does look at the record and has to reject it by its length.
  view.HoverFromHits(damaged.data(), 1, &Root());
  EXPECT_EQ(view.m_hitId, 0);
  EXPECT_EQ(view.m_toolState.GetTempTool(), 0);
  // With its only record rejected, the click counts as one beside everything, which without Shift
  // clears the selection.
  view.SelectFromHits(damaged.data(), 1, &Root(), FALSE);
  EXPECT_EQ(a->GetSelectionState(), 0);
}

// The real pass over drawn shapes: a selected rectangle's corner grip under the mouse.
TEST_F(MouseView, PickPassFindsTheCornerGripOfTheSelectedRectangle) {
  CShape* s = AddRect(20, 20, 40, 30);
  s->Select(TRUE);
  view.m_toolState.Init(TOOL_SELECT, END_NEVER);
  // The right and top edges meet here, as y grows upwards in these coordinates; hence the
  // top-right grip below.
  Hover(40, 30);
  EXPECT_EQ(view.m_toolState.GetTool(), TOOL_GRIP_DRAG);
  EXPECT_EQ(view.m_hitPart, PICK_CORNER_TR);
  EXPECT_EQ(view.ResolveHitShape(), s);
  EXPECT_EQ(host.cursors.back(), IDC_SIZENESW);
  // The middle of the same rectangle, away from its grips: the part must fall back to 0 and the
  // tool change from dragging to moving.
  Hover(30, 25);
  EXPECT_EQ(view.m_toolState.GetTool(), TOOL_MOVE);
  EXPECT_EQ(view.m_hitPart, 0);
  // Off the shape, the temporary tool is dropped and GetTool shows the selection tool again.
  Hover(70, 70);
  EXPECT_EQ(view.m_toolState.GetTool(), TOOL_SELECT);
  EXPECT_EQ(view.m_hitId, 0);
  EXPECT_EQ(view.ResolveHitShape(), nullptr);
}

TEST_F(MouseView, PickPassLeavesAPendingRedrawAsItFoundIt) {
  AddRect(20, 20, 40, 30);
  // Both values are tried, since a pass that simply cleared or set the flag would still get one of
  // them right.
  for (BOOL pending : {FALSE, TRUE}) {
    view.m_redrawPending = pending;
    view.PickAt(Px(30, 25), 2);
    EXPECT_EQ(view.m_redrawPending, pending);
  }
}

TEST_F(MouseView, WithoutTheGLContextAPickChangesNothing) {
  CShape* s = AddRect(20, 20, 40, 30);
  s->Select(TRUE);
  host.canMakeCurrent = false;
  // An empty spot is chosen on purpose: if the failed pass were taken for one without hits, the
  // selection could be lost.
  view.PickAt(Px(70, 70), 3);
  EXPECT_EQ(s->GetSelectionState(), 1);
}

}  // namespace
