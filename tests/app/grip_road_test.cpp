// The grips of selected shapes dragged as a user drags them: real pointer and button input
// through the X server on the main window with the real design document. Each grip family
// reshapes its shape where it was dropped, in one undo step that Edit > Undo takes back.
#include <wx/glcanvas.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/app_document.h"
#include "app/app_fixture.h"
#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "core/draw_flags.h"
#include "core/shape_list.h"
#include "real_view_fixture.h"
#include "resources/command_ids.h"
#include "shapes/my_arc.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"
#include "x_input.h"

namespace velnor_test {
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

class GripRoadTest : public RealViewTest {
 protected:
  void TearDown() override {
    FakeButton(1, false);
    StopProgram();
  }
  // The panel point the tracker makes of a client point: whole units, snapped on request.
  CPoint PanelOf(CPoint client, bool snap) {
    const CPoint p = View().ScreenToPanel(client);
    return snap ? View().m_panelTracker.Snap(p) : p;
  }
};

struct RoadCase {
  const char* what;
  int tool;  // the menu tool whose marks show the grip
  std::function<CShape*()> make;
  CDPoint grip;  // panel units
  CDPoint drop;  // panel units, roughly: the test works with the pixel that shows it
  int part;
  // The grip's point after the release, given where it was to land (a grip that moves along
  // one axis only takes the other coordinate from there).
  std::function<CDPoint(const CShape&, CPoint)> landed;
  bool snapped;
};

TEST_F(GripRoadTest, EachGripFamilyIsDraggedOnTheWindowAndUndoneInOneStep) {
  ASSERT_TRUE(Start());
  const auto line = [](double x1, double y1, double x2, double y2, CmyLine* s) {
    s->SetRectPts(CDPoint(x1, y1), CDPoint(x2, y2));
    return s;
  };
  const RoadCase cases[] = {
      {"box corner", TOOL_SELECT,
       [] {
         auto* r = new CmyRect;
         r->SetRectFromCDRect(CDRect(4000, 3000, 8000, 6000));
         return r;
       },
       CDPoint(8000.0, 6000.0), CDPoint(9030.0, 7040.0), PICK_CORNER_TR,
       [](const CShape& s, CPoint) { return s.GetRect().TopRight(); }, true},
      {"box edge", TOOL_SELECT,
       [] {
         auto* r = new CmyRect;
         r->SetRectFromCDRect(CDRect(4000, 3000, 8000, 6000));
         return r;
       },
       CDPoint(4000.0, 4500.0), CDPoint(2970.0, 4500.0), PICK_EDGE_LEFT,
       [](const CShape& s, CPoint want) { return CDPoint(s.GetRect().left, double{1.0} * want.y); }, true},
      {"pin", TOOL_ROTATE,
       [] {
         auto* r = new CmyRect;
         r->SetRectFromCDRect(CDRect(4000, 3000, 8000, 6000));
         return r;
       },
       CDPoint(6000.0, 4500.0), CDPoint(7020.0, 5030.0), PICK_PIN,
       [](const CShape& s, CPoint) { return s.GetPinPoint(); }, true},
      {"line end", TOOL_SELECT, [&] { return line(2000, 2000, 6000, 2000, new CmyLine); }, CDPoint(6000.0, 2000.0),
       CDPoint(7040.0, 4030.0), PICK_LINE_END, [](const CShape& s, CPoint) { return s.GetEndPoint(); }, true},
      {"bulge", TOOL_SELECT, [&] { return line(2000, 2000, 6000, 2000, new CmyLine); }, CDPoint(4000.0, 2000.0),
       CDPoint(4000.0, 3030.0), PICK_BULGE,
       [](const CShape& s, CPoint want) {
         return CDPoint(double{1.0} * want.x, dynamic_cast<const CmyLine&>(s).GetApex().y);
       },
       false},
      {"spline control point", TOOL_SELECT, [&] { return line(2600, 2000, 8600, 2000, new CmySpline); },
       CDPoint(4600.0, 2000.0), CDPoint(4620.0, 4030.0), PICK_SPLINE_CONTROL1,
       [](const CShape& s, CPoint) { return dynamic_cast<const CmySpline&>(s).GetControlPoint1(); }, false},
      {"spline end", TOOL_SELECT, [&] { return line(2000, 2000, 8000, 2000, new CmySpline); }, CDPoint(8000.0, 2000.0),
       CDPoint(9040.0, 3020.0), PICK_SPLINE_END, [](const CShape& s, CPoint) { return s.GetEndPoint(); }, true},
      {"polyline vertex", TOOL_POLYLINE,
       [] {
         auto* p = new CmyPolyline;
         p->SetRectPts(CDPoint(0.0, 0.0), CDPoint(10.0, 10.0));
         const POINT pts[] = {{2000, 2000}, {5000, 3000}, {4000, 5000}};
         p->AddPoints(pts, 3);
         return p;
       },
       CDPoint(5000.0, 3000.0), CDPoint(7030.0, 2020.0), PICK_VERTEX,
       [](const CShape& s, CPoint) {
         CDPoint q;
         dynamic_cast<const CmyPolyline&>(s).GetWorldPoint(1, q, 1);
         return q;
       },
       true},
  };
  // Neighbouring cases press at different points: two presses at one point in quick succession
  // would make a double click.
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    CShapeList* root = Doc().m_rootList.get();
    root->DeleteChildren();
    View().m_toolState.Init(c.tool, END_NEVER);
    View().m_toolState.SetSubState(EDIT_GRIPS);
    CShape* s = c.make();
    root->AddTail(s, 0);
    s->Select(TRUE);
    Doc().SetModifiedFlag(FALSE);
    ASSERT_TRUE(Repainted());
    const std::vector<double> before = Geometry(s);

    const CPoint from = ClientOf(c.grip.x, c.grip.y), to = ClientOf(c.drop.x, c.drop.y);
    MoveTo(from + CPoint(0, 1));
    MoveTo(from);
    ASSERT_TRUE(PumpUntil([&] { return View().m_toolState.GetTool() == TOOL_GRIP_DRAG; }));
    ASSERT_EQ(View().m_hitPart, c.part);
    ASSERT_TRUE(FakeButton(1, true));
    ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsLeftDragging() != FALSE; }));
    MoveTo(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    MoveTo(to);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(s->IsEditing());
    ASSERT_TRUE(FakeButton(1, false));
    ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsLeftDragging() == FALSE; }));

    ASSERT_EQ(Doc().m_rootList.get(), root);
    ASSERT_EQ(root->GetChildCount(), 1);
    const CPoint want = PanelOf(to, c.snapped);
    const CDPoint got = c.landed(*s, want);
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_FALSE(s->IsEditing());
    EXPECT_TRUE(Doc().IsModified());

    Send(ID_EDIT_UNDO);
    ASSERT_EQ(Doc().m_rootList->GetChildCount(), 1);
    EXPECT_EQ(Geometry(Doc().m_rootList->GetAt(0)), before) << "one undo step gives the shape back";
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// The arc's end follows the pointer's direction from its centre, in the angle steps of the
// distance; Esc during a drag keeps what the drag did, without the editing mark.
TEST_F(GripRoadTest, AnArcEndIsDraggedAndEscEndsADragCleanly) {
  ASSERT_TRUE(Start());
  CShapeList* root = Doc().m_rootList.get();
  auto* arc = new CmyArc;
  arc->SetCircle(CDPoint(6000.0, 4000.0), 2000);
  arc->SetSweep(90);  // from (80, 40) to (60, 60) mm
  root->AddTail(arc, 0);
  arc->Select(TRUE);
  View().m_toolState.Init(TOOL_SELECT, END_NEVER);
  Doc().SetModifiedFlag(FALSE);
  ASSERT_TRUE(Repainted());
  const std::vector<double> before = Geometry(arc);

  const CPoint from = ClientOf(6000, 6000), to = ClientOf(4000, 4000);
  MoveTo(from + CPoint(1, 0));
  MoveTo(from);
  ASSERT_TRUE(PumpUntil([&] { return View().m_toolState.GetTool() == TOOL_GRIP_DRAG; }));
  ASSERT_EQ(View().m_hitPart, PICK_ARC_END);
  ASSERT_TRUE(FakeButton(1, true));
  ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsLeftDragging() != FALSE; }));
  MoveTo(CPoint((from.x + to.x) / 2 - 20, (from.y + to.y) / 2));
  MoveTo(to);
  ASSERT_TRUE(FakeButton(1, false));
  ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsLeftDragging() == FALSE; }));
  // Straight left of the centre: a half circle, whatever step the distance gives.
  EXPECT_NEAR(arc->GetSweep(), 180, 1e-9);
  EXPECT_FALSE(arc->IsEditing());
  EXPECT_TRUE(Doc().IsModified());
  Send(ID_EDIT_UNDO);
  ASSERT_EQ(Doc().m_rootList->GetChildCount(), 1);
  CShape* undone = Doc().m_rootList->GetAt(0);
  EXPECT_EQ(Geometry(undone), before);

  // Esc in the middle of a drag of the start grip: the drag ends there, the arc keeps what it
  // was given and no longer carries the editing mark; the release does nothing more.
  undone->Select(TRUE);
  ASSERT_TRUE(Repainted());
  const CPoint start = ClientOf(8000, 4000);
  MoveTo(start + CPoint(0, 1));
  MoveTo(start);
  ASSERT_TRUE(PumpUntil([&] { return View().m_toolState.GetTool() == TOOL_GRIP_DRAG; }));
  ASSERT_EQ(View().m_hitPart, PICK_ARC_START);
  ASSERT_TRUE(FakeButton(1, true));
  ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsLeftDragging() != FALSE; }));
  MoveTo(ClientOf(6000, 2000));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(undone->IsEditing());
  const std::vector<double> dragged = Geometry(undone);
  ASSERT_TRUE(FakeEscape());
  ASSERT_TRUE(PumpUntil([&] { return !undone->IsEditing(); }));
  MoveTo(ClientOf(4000, 4000));
  ASSERT_TRUE(FakeButton(1, false));
  ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsLeftDragging() == FALSE; }));
  EXPECT_EQ(Geometry(undone), dragged);
  EXPECT_FALSE(View().IsGripDragRunning());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

}  // namespace
}  // namespace velnor_test
