// Drag scripts on the grips of selected shapes against a real design: each grip family reshapes
// its shape live with its own constraint and snapping and commits at the release, in one undo
// step that marks the design modified; Shift and Ctrl changes re-apply the grip; a click toggles
// the sub-state; every end of the drag clears the editing mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/draw_flags.h"
#include "shapes/d_hole.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_spline.h"
#include "shapes/my_text.h"
#include "view/mouse_fixture.h"

namespace {

// What a drawing or a file sees of a shape: its world outline and its pin.
std::vector<double> Geometry(const CShape* s) {
  CArray<CDPoint> out;
  s->GetOutline(out, TRUE, 0);
  std::vector<double> g;
  for (const CDPoint& p : out) {
    g.push_back(p.x);
    g.push_back(p.y);
  }
  g.push_back(s->GetPinPoint().x);
  g.push_back(s->GetPinPoint().y);
  return g;
}

void ExpectAt(const CDPoint& p, double xmm, double ymm, double tol = 1e-6) {
  EXPECT_NEAR(p.x, xmm * 100, tol) << "x";
  EXPECT_NEAR(p.y, ymm * 100, tol) << "y";
}

struct GripDrag : MouseView {
  template <class T>
  T* Add(T* s) {
    Root().AddTail(s, 0);
    s->Select(TRUE);
    return s;
  }
  CShape* Rect(double l, double b, double r, double t) {
    CShape* s = AddRect(l, b, r, t);
    s->Select(TRUE);
    return s;
  }
  CmyEllipse* Ellipse(double l, double b, double r, double t) {
    auto* s = new CmyEllipse;
    s->SetRectPts(CDPoint(l * 100, b * 100), CDPoint(r * 100, t * 100));
    return Add(s);
  }
  template <class T = CmyLine>
  T* Path(double x1, double y1, double x2, double y2) {
    auto* s = new T;
    s->SetRectPts(CDPoint(x1 * 100, y1 * 100), CDPoint(x2 * 100, y2 * 100));
    return Add(s);
  }
  // (20, 20), (50, 30), (40, 50) mm, drawn by the polyline tool, selected.
  CShape* Polyline() {
    SetTool(TOOL_POLYLINE);
    Drag(20, 20, 50, 30);
    Drag(50, 30, 40, 50);
    EXPECT_EQ(Count(), 1);
    At(0)->Select(TRUE);
    return At(0);
  }
  // About (50, 40) mm, radius 20 mm, a quarter from (70, 40) to (50, 60).
  CmyArc* Arc() {
    auto* s = new CmyArc;
    s->SetCircle(CDPoint(5000.0, 4000.0), 2000);
    s->SetSweep(90);
    return Add(s);
  }
  static CDPoint Vertex(const CShape* s, int i) {
    CDPoint q;
    dynamic_cast<const CmyPolyline&>(*s).GetWorldPoint(i, q, 1);
    return q;
  }
  // Hovers the grip and checks that the hover offers it for a drag.
  void HoverGrip(double x, double y, int part, UINT keys = 0) {
    Hover(x, y, keys);
    ASSERT_EQ(view.m_toolState.GetTool(), TOOL_GRIP_DRAG);
    ASSERT_EQ(view.m_hitPart, part);
  }
  // A key as the window delivers it, with the moves it posts handled before the next paint.
  void Key(UINT vk, bool down) {
    if (down)
      view.OnKeyDown(vk);
    else
      view.OnKeyUp(vk);
    DrainPostedMoves(view, host);
    Paint();
  }
};

struct Step {
  double x, y;
  UINT keys;
};

struct GripCase {
  const char* what;
  std::function<CShape*(GripDrag&)> make;
  double gx, gy;  // the grip, mm
  int part;
  std::vector<Step> moves;  // the release follows at the last move's point and keys
  std::function<void(const CShape&)> during;
  std::function<void(const CShape&)> after;  // empty: the same check as during
  int tool = TOOL_SELECT;                    // the menu tool under which the grip is shown
};

TEST_F(GripDrag, EveryGripFamilyFollowsTheMouseAndCommitsOneUndoStep) {
  using Box = std::vector<double>;
  const auto box = [](const CShape& s) { return BoxMm(const_cast<CShape*>(&s)); };
  // The unrotated frame (a text's box, not its glyphs'), mm.
  const auto frame = [](const CShape& s) {
    const CDRect r = s.GetRect();
    return Box{std::min(r.left, r.right) / 100, std::min(r.top, r.bottom) / 100, std::max(r.left, r.right) / 100,
               std::max(r.top, r.bottom) / 100};
  };
  const GripCase cases[] = {
      {"box corner, free, snapped",
       [](GripDrag& t) { return t.Rect(20, 20, 40, 40); },
       40,
       40,
       PICK_CORNER_TR,
       {{45, 47, 0}, {50.2, 55.2, 0}},
       [&](const CShape& s) {
         EXPECT_EQ(box(s), (Box{20, 20, 50, 55}));
       },
       {}},
      {"box edge",
       [](GripDrag& t) { return t.Rect(20, 20, 40, 40); },
       40,
       30,
       PICK_EDGE_RIGHT,
       {{52, 33, 0}},
       [&](const CShape& s) {
         EXPECT_EQ(box(s), (Box{20, 20, 52, 40}));
       },
       {}},
      {"box corner, Shift keeps the aspect",
       [](GripDrag& t) { return t.Rect(20, 20, 40, 30); },
       40,
       30,
       PICK_CORNER_TR,
       {{50, 40, MK_SHIFT}, {60, 50, MK_SHIFT}},
       [&](const CShape& s) {
         EXPECT_EQ(box(s), (Box{20, 20, 80, 50}));
       },
       {}},
      {"ellipse corner, Ctrl keeps the aspect about the centre",
       [](GripDrag& t) { return t.Ellipse(40, 30, 60, 50); },
       40,
       30,
       PICK_CORNER_BL,
       {{35, 20, MK_CONTROL}},
       [&](const CShape& s) {
         EXPECT_EQ(box(s), (Box{30, 20, 70, 60}));
       },
       {}},
      {"text box corner",
       [](GripDrag& t) {
         auto* x = new CmyText;
         x->SetRectXYXY(2000, 4000, 6000, 3000);
         x->SetTextHeight(5);
         x->SetName("AB");
         x->RebuildPoints();
         return t.Add(x);
       },
       60,
       40,
       PICK_CORNER_TR,
       {{65, 43, 0}, {70, 45, 0}},
       [&](const CShape& s) {
         EXPECT_EQ(frame(s), (Box{20, 30, 70, 45}));
       },
       [&](const CShape& s) {
         EXPECT_EQ(frame(s), (Box{20, 30, 70, 45}));
         EXPECT_GT(box(s)[3], 40) << "the glyphs stay at the top of the frame";
       }},
      {"pin: only at the release, the outline stays",
       [](GripDrag& t) { return t.Rect(20, 20, 40, 40); },
       30,
       30,
       PICK_PIN,
       {{32, 33, 0}, {34.2, 36.8, 0}},
       [&](const CShape& s) { ExpectAt(s.GetPinPoint(), 30, 30); },
       [&](const CShape& s) {
         ExpectAt(s.GetPinPoint(), 34, 37);
         EXPECT_EQ(box(s), (Box{20, 20, 40, 40}));
       },
       TOOL_ROTATE},
      {"D-hole pin (its size is locked: no box grips)",
       [](GripDrag& t) {
         auto* d = new CDHole;
         d->MoveTo(3000, 3000, 1);
         return t.Add(d);
       },
       30,
       30,
       PICK_PIN,
       {{34.2, 36.8, 0}},
       [&](const CShape& s) { ExpectAt(s.GetPinPoint(), 30, 30); },
       [&](const CShape& s) {
         ExpectAt(s.GetPinPoint(), 34, 37);
         EXPECT_EQ(box(s), (Box{26, 25, 34, 35}));
       },
       TOOL_ROTATE},
      {"line start, snapped",
       [](GripDrag& t) { return t.Path(10, 10, 30, 10); },
       10,
       10,
       PICK_LINE_START,
       {{15.2, 4.8, 0}},
       [&](const CShape& s) { ExpectAt(s.GetStartPoint(), 15, 5); },
       [&](const CShape& s) {
         ExpectAt(s.GetStartPoint(), 15, 5);
         ExpectAt(s.GetEndPoint(), 30, 10);
       }},
      {"line end, Shift: axis lock while dragging, 45 degrees at the release",
       [](GripDrag& t) { return t.Path(10, 10, 30, 10); },
       30,
       10,
       PICK_LINE_END,
       {{45, 30, MK_SHIFT}},
       [&](const CShape& s) { ExpectAt(s.GetEndPoint(), 30, 30); },
       [&](const CShape& s) { ExpectAt(s.GetEndPoint(), 45, 25); }},
      {"bulge follows the unsnapped mouse",
       [](GripDrag& t) { return t.Path(10, 40, 50, 40); },
       30,
       40,
       PICK_BULGE,
       {{30.4, 45, 0}, {30, 47.2, 0}},
       [&](const CShape& s) { ExpectAt(dynamic_cast<const CmyLine&>(s).GetApex(), 30, 47.2, 1e-3); },
       [&](const CShape& s) {
         ExpectAt(dynamic_cast<const CmyLine&>(s).GetApex(), 30, 47.2, 1e-3);
         ExpectAt(s.GetStartPoint(), 10, 40);
         ExpectAt(s.GetEndPoint(), 50, 40);
       }},
      {"spline control point follows the unsnapped mouse",
       [](GripDrag& t) { return t.Path<CmySpline>(10, 10, 40, 10); },
       20,
       10,
       PICK_SPLINE_CONTROL1,
       {{20.4, 25.2, 0}},
       [&](const CShape& s) { ExpectAt(dynamic_cast<const CmySpline&>(s).GetControlPoint1(), 20.4, 25.2, 1e-3); },
       [&](const CShape& s) {
         ExpectAt(dynamic_cast<const CmySpline&>(s).GetControlPoint1(), 20.4, 25.2, 1e-3);
         ExpectAt(dynamic_cast<const CmySpline&>(s).GetControlPoint2(), 30, 10, 1e-3);
       }},
      {"spline end moves alone, snapped",
       [](GripDrag& t) { return t.Path<CmySpline>(10, 10, 40, 10); },
       40,
       10,
       PICK_SPLINE_END,
       {{45.2, 20.2, 0}},
       [&](const CShape& s) { ExpectAt(s.GetEndPoint(), 45, 20); },
       [&](const CShape& s) {
         ExpectAt(s.GetEndPoint(), 45, 20);
         ExpectAt(s.GetStartPoint(), 10, 10);
       }},
      {"spline start with Ctrl turns the curve about its end",
       [](GripDrag& t) { return t.Path<CmySpline>(10, 10, 40, 10); },
       10,
       10,
       PICK_SPLINE_START,
       {{25, 30, MK_CONTROL}, {40, 40, MK_CONTROL}},
       [&](const CShape& s) { ExpectAt(s.GetStartPoint(), 40, 40, 1e-6); },
       [&](const CShape& s) {
         ExpectAt(s.GetStartPoint(), 40, 40, 1e-6);
         ExpectAt(s.GetEndPoint(), 40, 10, 1e-6);
         ExpectAt(dynamic_cast<const CmySpline&>(s).GetControlPoint1(), 40, 30, 1e-6);
       }},
      {"spline start with Shift: turned about the end, then the start on the axis-locked point",
       [](GripDrag& t) { return t.Path<CmySpline>(10, 10, 40, 10); },
       10,
       10,
       PICK_SPLINE_START,
       {{20, 30, MK_SHIFT}, {25, 40, MK_SHIFT}},
       [&](const CShape& s) { ExpectAt(s.GetStartPoint(), 10, 40, 1e-6); },
       [&](const CShape& s) {
         ExpectAt(s.GetStartPoint(), 10, 40, 1e-6);
         ExpectAt(s.GetEndPoint(), 40, 10, 1e-6);
         // 45 degrees clockwise about the end.
         ExpectAt(dynamic_cast<const CmySpline&>(s).GetControlPoint1(), 40 - 20 * M_SQRT1_2, 10 + 20 * M_SQRT1_2, 1e-6);
       }},
      {"polyline vertex moves alone, snapped",
       [](GripDrag& t) { return t.Polyline(); },
       50,
       30,
       PICK_VERTEX,
       {{65, 18, 0}, {70.2, 14.8, 0}},
       [&](const CShape& s) { ExpectAt(Vertex(&s, 1), 70, 15); },
       [&](const CShape& s) {
         ExpectAt(Vertex(&s, 0), 20, 20);
         ExpectAt(Vertex(&s, 1), 70, 15);
         ExpectAt(Vertex(&s, 2), 40, 50);
         EXPECT_EQ(box(s), (Box{20, 15, 70, 50}));
       },
       TOOL_POLYLINE},
      {"arc end in 5 degree steps 99 pixels from the centre",
       [](GripDrag& t) { return t.Arc(); },
       50,
       60,
       PICK_ARC_END,
       {{40, 58, 0}, {30.2, 40.2, 0}},
       [&](const CShape& s) { EXPECT_NEAR(dynamic_cast<const CmyArc&>(s).GetSweep(), 180, 1e-9); },
       [&](const CShape& s) {
         EXPECT_NEAR(dynamic_cast<const CmyArc&>(s).GetSweep(), 180, 1e-9);
         ExpectAt(dynamic_cast<const CmyArc&>(s).GetArcStartPoint(TRUE), 70, 40, 1e-6);
       }},
      {"arc end with Shift at the free angle",
       [](GripDrag& t) { return t.Arc(); },
       50,
       60,
       PICK_ARC_END,
       {{30.2, 40.2, MK_SHIFT}},
       [&](const CShape& s) {
         EXPECT_NEAR(dynamic_cast<const CmyArc&>(s).GetSweep(), std::atan2(0.2, -19.8) * 180 / M_PI, 1e-6);
       },
       {}},
      {"arc start, the end stays",
       [](GripDrag& t) { return t.Arc(); },
       70,
       40,
       PICK_ARC_START,
       {{50.2, 20.2, 0}},
       [&](const CShape& s) { ExpectAt(dynamic_cast<const CmyArc&>(s).GetArcStartPoint(TRUE), 50, 20, 1e-6); },
       [&](const CShape& s) {
         ExpectAt(dynamic_cast<const CmyArc&>(s).GetArcStartPoint(TRUE), 50, 20, 1e-6);
         ExpectAt(dynamic_cast<const CmyArc&>(s).GetArcEndPoint(TRUE), 50, 60, 1e-6);
       }},
  };
  for (const GripCase& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    CShape* s = c.make(*this);
    doc.SetModifiedFlag(FALSE);
    adapter.snapshots = 0;
    host.cursors.clear();
    view.m_toolState.Init(c.tool, END_NEVER);
    view.m_toolState.SetSubState(EDIT_GRIPS);
    Paint();
    const std::vector<double> before = Geometry(s);
    const UINT keys = c.moves.front().keys;
    HoverGrip(c.gx, c.gy, c.part, keys);
    Down(c.gx, c.gy, keys);
    EXPECT_EQ(adapter.snapshots, 0) << "the press changes nothing";
    for (const Step& m : c.moves) {
      Move(m.x, m.y, m.keys);
      EXPECT_EQ(adapter.snapshots, 1);
      EXPECT_TRUE(s->IsEditing()) << "outline only while dragged";
    }
    c.during(*s);
    const bool gripCursor = c.part >= PICK_PIN && c.part <= PICK_VERTEX;
    EXPECT_EQ(!host.cursors.empty() && host.cursors.back() == IDC_CURSOR_GRIP_DRAG, gripCursor);
    Up(c.moves.back().x, c.moves.back().y, c.moves.back().keys);
    (c.after ? c.after : c.during)(*s);
    EXPECT_EQ(adapter.snapshots, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(s->IsEditing());
    // The one undo step gives back the shape as it was before the press.
    doc.UndoStep();
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Geometry(At(0)), before);
    EXPECT_FALSE(At(0)->IsEditing());
  }
}

// While its grip is dragged the shape is drawn as an outline: its inside shows the panel.
TEST_F(GripDrag, TheDraggedShapeIsDrawnAsAnOutlineUntilTheRelease) {
  const auto shown = [this](double xmm, double ymm) {
    const std::vector<uint8_t> px = ctx.ReadPixels();
    const CPoint p = Px(xmm, ymm);
    const size_t at = (static_cast<size_t>(kCH - 1 - p.y) * kCW + p.x) * 4;
    return std::vector<uint8_t>(px.begin() + at, px.begin() + at + 3);
  };
  Rect(20, 20, 40, 40);
  Paint();
  const std::vector<uint8_t> panel = shown(80, 60);
  ASSERT_NE(shown(26, 24), panel) << "a filled shape";
  HoverGrip(40, 40, PICK_CORNER_TR);
  Down(40, 40);
  Move(45, 45);
  EXPECT_EQ(shown(26, 24), panel);
  Up(45, 45);
  EXPECT_NE(shown(26, 24), panel);
}

TEST_F(GripDrag, AClickOnAGripTogglesTheSubStateAndChangesNothing) {
  CShape* s = Rect(20, 20, 40, 40);
  Paint();
  const std::vector<double> before = Geometry(s);
  view.m_toolState.SetSubState(EDIT_DRAW);
  for (int expected : {EDIT_GRIPS, EDIT_DRAW}) {
    HoverGrip(40, 40, PICK_CORNER_TR);
    Down(40, 40);
    Move(40.2, 40.2);  // a pixel off, the same snapped point
    Up(40.2, 40.2);
    EXPECT_EQ(view.m_toolState.GetSubState(), expected);
  }
  EXPECT_EQ(Geometry(s), before);
  EXPECT_EQ(adapter.snapshots, 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(s->IsEditing());
}

TEST_F(GripDrag, ShiftAndCtrlDuringTheDragReapplyTheGripFromThePressState) {
  CShape* s = Rect(20, 20, 40, 30);
  Paint();
  HoverGrip(40, 30, PICK_CORNER_TR, MK_SHIFT);
  Down(40, 30, MK_SHIFT);
  Key(VK_SHIFT, true);
  Move(60, 50, MK_SHIFT);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 80, 50}));
  // Ctrl with Shift: the box is frozen at its size before the drag.
  Key(VK_CONTROL, true);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 40, 30}));
  Move(62, 52, MK_SHIFT | MK_CONTROL);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 40, 30}));
  // Ctrl released: Shift's aspect resumes at the mouse.
  Key(VK_CONTROL, false);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 84, 52}));
  // Shift released too: free.
  Key(VK_SHIFT, false);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 62, 52}));
  Up(62, 52);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 62, 52}));
  EXPECT_EQ(adapter.snapshots, 1);
  EXPECT_FALSE(s->IsEditing());
}

// A key changes the shape before any move, and the move it posts meets a pending redraw: the
// drag still takes its one snapshot, of the shape before the change, and marks the design.
TEST_F(GripDrag, AKeyBeforeTheFirstMoveTakesTheDragsOneUndoStep) {
  CShape* s = Rect(20, 20, 40, 40);
  Paint();
  const std::vector<double> before = Geometry(s);
  doc.SetModifiedFlag(FALSE);
  HoverGrip(40.4, 40.4, PICK_CORNER_TR);
  Down(40.4, 40.4);
  view.OnKeyDown(VK_CONTROL);
  ASSERT_TRUE(view.m_redrawPending);
  DrainPostedMoves(view, host);  // handled before the paint: skipped by the view
  EXPECT_EQ(adapter.snapshots, 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(s->IsEditing());
  Paint();
  Move(50, 50, MK_CONTROL);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{10, 10, 50, 50}));  // about the centre
  Up(50, 50, MK_CONTROL);
  EXPECT_EQ(adapter.snapshots, 1);
  EXPECT_FALSE(s->IsEditing());
  doc.UndoStep();
  EXPECT_EQ(Geometry(At(0)), before);
}

// The release commits even when every move met a pending redraw.
TEST_F(GripDrag, AReleaseAfterSkippedMovesCommitsWithItsUndoStep) {
  CShape* s = Rect(20, 20, 40, 40);
  Paint();
  doc.SetModifiedFlag(FALSE);
  HoverGrip(40, 40, PICK_CORNER_TR);
  Down(40, 40);
  view.InvalidateView();
  view.OnMouseMove(MK_LBUTTON, Px(50, 45));
  EXPECT_EQ(adapter.snapshots, 0);
  Up(50, 45);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 50, 45}));
  EXPECT_EQ(adapter.snapshots, 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(s->IsEditing());
}

TEST_F(GripDrag, EveryEndOfTheDragClearsTheEditingMark) {
  struct Case {
    const char* what;
    std::function<void(GripDrag&)> end;
  };
  const Case cases[] = {
      {"release", [](GripDrag& t) { t.Up(50, 50); }},
      {"Esc",
       [](GripDrag& t) {
         t.Key(VK_ESCAPE, true);
         t.Key(VK_ESCAPE, false);
         t.Up(55, 55);
       }},
      {"lost capture",
       [](GripDrag& t) {
         t.view.OnCaptureLost();
         t.Paint();
         t.Move(55, 55);
         t.Up(55, 55);
       }},
      {"move without the button",
       [](GripDrag& t) {
         t.Move(55, 55, 0, 0);
         t.Move(58, 58);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    adapter.snapshots = 0;
    view.m_toolState.Init(TOOL_SELECT, END_NEVER);
    CShape* s = Rect(20, 20, 40, 40);
    Paint();
    HoverGrip(40, 40, PICK_CORNER_TR);
    Down(40, 40);
    Move(50, 50);
    ASSERT_TRUE(s->IsEditing());
    c.end(*this);
    EXPECT_FALSE(s->IsEditing());
    EXPECT_FALSE(view.IsGripDragRunning());
    // The drag keeps what it changed, in its one undo step; nothing after its end moves the box.
    EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 50, 50}));
    EXPECT_EQ(adapter.snapshots, 1);
  }
}

// Undo in the middle of a drag ends it: the step kept for Redo holds the dragged box without
// the editing mark, and the rest of the drag changes nothing.
TEST_F(GripDrag, UndoDuringADragEndsItAndRedoBringsNoEditingMark) {
  CShape* s = Rect(20, 20, 40, 40);
  Paint();
  HoverGrip(40, 40, PICK_CORNER_TR);
  Down(40, 40);
  Move(50, 50);
  ASSERT_TRUE(s->IsEditing());
  ASSERT_TRUE(view.OnCommand(ID_EDIT_UNDO));
  Paint();
  EXPECT_FALSE(view.IsGripDragRunning());
  EXPECT_EQ(BoxMm(At(0)), (std::vector<double>{20, 20, 40, 40}));
  EXPECT_FALSE(At(0)->IsEditing());
  Move(55, 55);
  Up(55, 55);
  EXPECT_EQ(BoxMm(At(0)), (std::vector<double>{20, 20, 40, 40}));
  EXPECT_EQ(adapter.snapshots, 1);
  ASSERT_TRUE(view.OnCommand(ID_EDIT_REDO));
  EXPECT_EQ(BoxMm(At(0)), (std::vector<double>{20, 20, 50, 50}));
  EXPECT_FALSE(At(0)->IsEditing());
}

// A locked width shows no corner or side grips; the top edge still drags the height, but not
// under Shift or Ctrl, whose aspect would change the width as well.
TEST_F(GripDrag, ALockedWidthStopsTheAspectModesButNotAFreeDrag) {
  CShape* s = Rect(20, 20, 40, 30);
  s->SetProtection(PROTECT_WIDTH, 1);
  Paint();
  for (UINT keys : {static_cast<UINT>(MK_SHIFT), static_cast<UINT>(MK_CONTROL)}) {
    SCOPED_TRACE(keys);
    HoverGrip(30, 30, PICK_EDGE_TOP, keys);
    Down(30, 30, keys);
    Move(30, 45, keys);
    Up(30, 45, keys);
    EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 40, 30}));
  }
  HoverGrip(30, 30, PICK_EDGE_TOP);
  Down(30, 30);
  Move(30, 45);
  Up(30, 45);
  EXPECT_EQ(BoxMm(s), (std::vector<double>{20, 20, 40, 45}));
}

// An arc or a box of no size dragged by a grip: its outline, box, pin and angles stay finite.
TEST_F(GripDrag, GripsOfShapesWithoutExtentGiveFiniteGeometry) {
  auto* arc = new CmyArc;
  arc->SetCircle(CDPoint(5000.0, 4000.0), 0);
  Add(arc);
  CShape* box = Rect(30, 30, 30, 30);
  for (CShape* s : {static_cast<CShape*>(arc), box}) {
    for (int part : {PICK_ARC_END, PICK_ARC_START, PICK_CORNER_TR, PICK_EDGE_LEFT}) {
      if ((s == arc) != (part >= PICK_ARC_START)) continue;
      SCOPED_TRACE(part);
      view.m_hitPart = part;
      view.DragGrip(s, CDPoint(5500.0, 4700.0));
      for (double v : Geometry(s)) EXPECT_TRUE(std::isfinite(v));
      const CDRect r = s->GetRect();
      for (double v : {r.left, r.top, r.right, r.bottom, s->GetPinPoint().x, s->GetPinPoint().y})
        EXPECT_TRUE(std::isfinite(v));
      EXPECT_TRUE(std::isfinite(arc->GetStartAngle()));
      EXPECT_TRUE(std::isfinite(arc->GetSweep()));
      // Unscaled, the end takes the mouse's direction from the centre, 54.5 degrees, in 5 degree
      // steps (49 pixels away).
      if (part == PICK_ARC_END) EXPECT_EQ(arc->GetSweep(), 55);
    }
  }
  view.m_hitPart = 0;
  EXPECT_EQ(view.DragGrip(nullptr, CDPoint(1.0, 1.0)), 0);
}

}  // namespace
