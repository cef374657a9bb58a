// The program driven as a user drives it: real pointer and button input through the X server on
// the main window with the real design document. A rectangle is drawn, selected, moved, undone
// and redone, saved and reopened; the hover over its grips shows the size cursors. Lines and
// splines are drawn where they were dragged.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/glcanvas.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/uiaction.h>

#include <cmath>

#include "app/app_document.h"
#include "app/app_fixture.h"
#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "app/view_cursors.h"
#include "app/wx_text.h"
#include "core/draw_flags.h"
#include "core/shape_list.h"
#include "dialogs/text_pr_page.h"
#include "dialogs/wx/dialog_runner.h"
#include "dialogs/wx/tree_prop_sheet.h"
#include "document/doc_test_support.h"
#include "real_view_fixture.h"
#include "resources/command_ids.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"
#include "shapes/my_text.h"
#include "x_input.h"

namespace velnor_test {
namespace {

namespace fs = std::filesystem;
using Rgb = std::array<int, 3>;

constexpr Rgb kThruHoleFill{242, 242, 255};

// The nearest point origin + k * step, a tie away from the origin: what the drawing snaps to.
int32_t Snapped(int32_t v, int32_t origin, int32_t step) {
  return origin + static_cast<int32_t>(std::lround(static_cast<double>(v - origin) / step)) * step;
}

// A box as its two corners, whichever way round it is stored.
struct Box {
  double x0, y0, x1, y1;
  bool operator==(const Box&) const = default;
};
Box BoxOf(const CDRect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x0 << ", " << b.y0 << ") - (" << b.x1 << ", " << b.y1 << ")";
}

// A design with one through-cut rectangle, in 1/100 mm, on the default panel.
std::vector<uint8_t> DesignWithRect(CDRect rect) {
  CVelnorDoc doc;
  doc.OnNewDocument();
  auto* r = new CmyRect;
  r->SetRectFromCDRect(rect);
  doc.m_rootList->AddTail(r, 0);
  return doc.SaveToBytes();
}

// TRUE when the X server shows the image as the cursor: same size, hot spot and pixels (opaque
// where the image is, its colours there).
bool ShowsImage(const ShownCursor& shown, const wxImage& image) {
  if (!image.IsOk() || shown.width != image.GetWidth() || shown.height != image.GetHeight()) return false;
  if (shown.hotX != image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X) ||
      shown.hotY != image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y))
    return false;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const uint32_t argb = shown.argb[size_t(y) * shown.width + x];
      const bool opaque = !image.IsTransparent(x, y);
      if (((argb >> 24) == 0xFF) != opaque) return false;
      if (opaque && (argb & 0xFFFFFF) != (uint32_t(image.GetRed(x, y)) << 16 | uint32_t(image.GetGreen(x, y)) << 8 |
                                          image.GetBlue(x, y)))
        return false;
    }
  }
  return true;
}

class MouseRoadTest : public RealViewTest {
 protected:
  void TearDown() override {
    // No button or key stays down for the next test.
    FakeButton(1, false);
    FakeModifier('S', false);
    StopProgram();
  }

  // The one object of the design, as a rectangle; null when there is not exactly one.
  CmyRect* TheRect() {
    CShapeList* root = Doc().m_rootList.get();
    if (root == nullptr || root->GetChildCount() != 1) return nullptr;
    return dynamic_cast<CmyRect*>(root->GetHead());
  }
  std::string StatusText(int pane) { return WxToUtf8(Frame()->GetStatusBar()->GetStatusText(pane)); }

  void Press() {
    ASSERT_TRUE(FakeButton(1, true));
    ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsLeftDragging() != FALSE; }));
  }
  void Release() {
    ASSERT_TRUE(FakeButton(1, false));
    ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsLeftDragging() == FALSE; }));
    ASSERT_FALSE(canvas->GLCanvas()->HasCapture()) << "the mouse is let go with the button";
  }
  void Click(CPoint client) {
    MoveTo(client);
    Press();
    Release();
  }
  // A left drag through a point halfway, as a hand would move.
  void Drag(CPoint from, CPoint to) {
    MoveTo(from);
    Press();
    MoveTo(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    MoveTo(to);
    Release();
  }
  // The panel point a client point snaps to in the open design.
  CPoint SnappedPanel(CPoint client) {
    const DisplaySettings& ds = Doc().m_display;
    const CPoint p = View().ScreenToPanel(client);
    return CPoint(Snapped(p.x, std::lround(ds.GetGridOriginX()), std::lround(ds.GetSnapPitchX())),
                  Snapped(p.y, std::lround(ds.GetGridOriginY()), std::lround(ds.GetSnapPitchY())));
  }
  Rgb Shown(double x, double y) {
    const wxPoint screen = ScreenOf(ClientOf(x, y) - CPoint(0, 1));
    return ScreenPixel(screen.x, screen.y);
  }
};

TEST_F(MouseRoadTest, DrawSelectMoveUndoRedoSaveAndReopenARectangle) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Doc().m_display.IsSnapOn());

  // The rectangle tool, chosen by its command; its cursor shows over the view.
  Send(ID_INSERT_RECTANGLE);
  ASSERT_EQ(View().m_toolState.GetTool(), TOOL_RECTANGLE);
  const CPoint a = ClientOf(3010, 2040), b = ClientOf(7060, 5030);
  MoveTo(a + CPoint(-30, 20));
  EXPECT_EQ(canvas->CursorId(), IDC_CURSOR_RECTANGLE);

  // Drawn by a drag: its size in the status bar while the button is down, one object afterwards
  // with the snapped box of the press and release points, selected, one undo step.
  MoveTo(a);
  Press();
  MoveTo(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
  MoveTo(b);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(StatusText(0).rfind("Width= ", 0), 0u) << StatusText(0);
  EXPECT_NE(StatusText(0).find("   ,   Height= "), std::string::npos) << StatusText(0);
  Release();
  ASSERT_NE(TheRect(), nullptr);
  const CPoint p0 = SnappedPanel(a), p1 = SnappedPanel(b);
  const Box drawn{double(std::min(p0.x, p1.x)), double(std::min(p0.y, p1.y)), double(std::max(p0.x, p1.x)),
                  double(std::max(p0.y, p1.y))};
  EXPECT_EQ(BoxOf(TheRect()->GetRect()), drawn);
  EXPECT_NE(TheRect()->GetSelectionState(), 0);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(Doc().IsUndoEnabled());

  // The selection tool: a click beside the rectangle deselects it, a click on it selects it.
  Send(ID_TOOL_ARROW);
  ASSERT_EQ(View().m_toolState.GetCurrentTool(), TOOL_SELECT);
  Click(ClientOf(11000, 8000));
  EXPECT_EQ(Doc().m_rootList->CountSelected(), 0);
  const CPoint inside = ClientOf(4000, 3000);
  Click(inside);
  ASSERT_NE(TheRect(), nullptr);
  EXPECT_NE(TheRect()->GetSelectionState(), 0);

  // Moved by dragging it from another point of it (a press at the click's point would make a
  // double click): hovered, the selection tool becomes the move tool.
  const CPoint grab = ClientOf(5500, 4000), drop = ClientOf(8520, 3010);
  MoveTo(grab);
  ASSERT_TRUE(PumpUntil([&] { return View().m_toolState.GetTool() == TOOL_MOVE; }));
  Drag(grab, drop);
  const CPoint delta = SnappedPanel(drop) - SnappedPanel(grab);
  ASSERT_NE(delta, CPoint(0, 0));
  const Box moved{drawn.x0 + delta.x, drawn.y0 + delta.y, drawn.x1 + delta.x, drawn.y1 + delta.y};
  ASSERT_NE(TheRect(), nullptr);
  EXPECT_EQ(BoxOf(TheRect()->GetRect()), moved);

  // Edit > Undo brings the drawn box back, Redo the moved one; undone twice the design is empty.
  Send(ID_EDIT_UNDO);
  ASSERT_NE(TheRect(), nullptr);
  EXPECT_EQ(BoxOf(TheRect()->GetRect()), drawn);
  Send(ID_EDIT_UNDO);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 0);
  Send(ID_EDIT_REDO);
  Send(ID_EDIT_REDO);
  ASSERT_NE(TheRect(), nullptr);
  EXPECT_EQ(BoxOf(TheRect()->GetRect()), moved);
  EXPECT_FALSE(Doc().IsRedoEnabled());

  // Saved under a new name, a new design, then reopened: the rectangle is where it was moved to,
  // and the view shows it there.
  files.saveAnswer = Home() / "drawn.vnx";
  Send(ID_FILE_SAVE_AS);
  EXPECT_FALSE(Doc().IsModified());
  Send(ID_FILE_NEW);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 0);
  files.openAnswer = Home() / "drawn.vnx";
  Send(ID_FILE_OPEN);
  ASSERT_NE(TheRect(), nullptr);
  EXPECT_EQ(BoxOf(TheRect()->GetRect()), moved);
  View().ZoomAll();
  ASSERT_TRUE(Repainted());
  EXPECT_EQ(Shown((moved.x0 + moved.x1) / 2, (moved.y0 + moved.y1) / 2), kThruHoleFill);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(MouseRoadTest, HoverOverTheGripsOfASelectedRectangleShowsTheSizeCursors) {
  const fs::path file = Home() / "grips.vnx";
  doc_test::WriteFile(file, DesignWithRect(CDRect(4000, 3000, 8000, 6000)));
  ASSERT_TRUE(Start({file.string()}));
  Send(ID_EDIT_SELECT_ALL);
  ASSERT_NE(TheRect(), nullptr);
  ASSERT_NE(TheRect()->GetSelectionState(), 0);
  ASSERT_TRUE(Repainted());

  // The panel's y runs up: the top of the rectangle is at 6000.
  const struct {
    const char* grip;
    double x, y;
    int cursor;
  } cases[] = {
      {"top-left corner", 4000, 6000, IDC_SIZENWSE},       {"bottom-right corner", 8000, 3000, IDC_SIZENWSE},
      {"top-right corner", 8000, 6000, IDC_SIZENESW},      {"bottom-left corner", 4000, 3000, IDC_SIZENESW},
      {"middle of the left edge", 4000, 4500, IDC_SIZEWE}, {"middle of the top edge", 6000, 6000, IDC_SIZENS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grip);
    // From the bare panel, where the selection tool's cursor shows. (The window asks for the cursor
    // before the move's hover: leaving a grip, the tool's cursor comes with the next move.)
    MoveTo(ClientOf(11000, 8000));
    MoveTo(ClientOf(11200, 8100));
    ASSERT_TRUE(PumpUntil([&] { return canvas->CursorId() == IDC_CURSOR_SELECT; })) << canvas->CursorId();
    MoveTo(ClientOf(c.x, c.y));
    ASSERT_TRUE(PumpUntil([&] { return canvas->CursorId() == c.cursor; })) << canvas->CursorId();
    EXPECT_EQ(View().m_toolState.GetTool(), TOOL_GRIP_DRAG);
    const wxImage drawn = DrawnCursorImage(c.cursor);
    if (drawn.IsOk()) {
      // The X server shows our own diagonal, not the toolkit's four-way arrow.
      EXPECT_TRUE(PumpUntil([&] { return ShowsImage(ScreenCursor(), drawn); }));
    }
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(MouseRoadTest, TheLineAndSplineToolsDrawTheirPathsWhereDragged) {
  ASSERT_TRUE(Start());
  struct Case {
    int command;
    int tool;
    CDPoint from, to;  // panel units
  };
  const Case cases[] = {
      {ID_INSERT_LINE, TOOL_LINE, CDPoint(2030.0, 1960.0), CDPoint(8040.0, 5010.0)},
      {ID_INSERT_SPLINE, TOOL_SPLINE, CDPoint(3060.0, 5970.0), CDPoint(9010.0, 2020.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    Doc().m_rootList->DeleteChildren();
    ASSERT_TRUE(Repainted());
    Send(c.command);
    ASSERT_EQ(View().m_toolState.GetTool(), c.tool);
    const CPoint a = ClientOf(c.from.x, c.from.y), b = ClientOf(c.to.x, c.to.y);
    Drag(a, b);
    CShapeList* root = Doc().m_rootList.get();
    ASSERT_EQ(root->GetChildCount(), 1);
    CShape* s = root->GetHead();
    EXPECT_EQ(s->GetType(), c.tool == TOOL_LINE ? SHAPE_LINE : SHAPE_SPLINE);
    const CPoint p0 = SnappedPanel(a), p1 = SnappedPanel(b);
    EXPECT_TRUE(s->GetStartPoint() == CDPoint(p0.x, p0.y)) << s->GetStartPoint().x << ", " << s->GetStartPoint().y;
    EXPECT_TRUE(s->GetEndPoint() == CDPoint(p1.x, p1.y)) << s->GetEndPoint().x << ", " << s->GetEndPoint().y;
    EXPECT_NE(s->GetSelectionState(), 0);
    EXPECT_TRUE(Doc().IsUndoEnabled());
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(MouseRoadTest, ShiftAndCtrlHeldDuringADragReachTheTools) {
  ASSERT_TRUE(Start());
  // Shift held: the rectangle tool draws a square with the longer side of the drag.
  Send(ID_INSERT_RECTANGLE);
  MoveTo(ClientOf(3000, 2000));
  ASSERT_TRUE(FakeModifier('S', true));
  Drag(ClientOf(3000, 2000), ClientOf(7000, 4100));
  ASSERT_TRUE(FakeModifier('S', false));
  ASSERT_NE(TheRect(), nullptr);
  const Box square = BoxOf(TheRect()->GetRect());
  EXPECT_EQ(square.x1 - square.x0, square.y1 - square.y0) << square;
  const CPoint from = SnappedPanel(ClientOf(3000, 2000)), to = SnappedPanel(ClientOf(7000, 4100));
  EXPECT_EQ(square.x1 - square.x0, std::abs(to.x - from.x)) << "the longer side";

  // Ctrl held at the press: the move tool leaves the rectangle and moves a copy, which becomes
  // the selection.
  Send(ID_TOOL_ARROW);
  const CPoint grab = ClientOf(4000, 3000), drop = ClientOf(9000, 6000);
  MoveTo(grab);
  ASSERT_TRUE(PumpUntil([&] { return View().m_toolState.GetTool() == TOOL_MOVE; }));
  ASSERT_TRUE(FakeModifier('C', true));
  Drag(grab, drop);
  ASSERT_TRUE(FakeModifier('C', false));
  CShapeList* root = Doc().m_rootList.get();
  ASSERT_EQ(root->GetChildCount(), 2);
  const CPoint delta = SnappedPanel(drop) - SnappedPanel(grab);
  EXPECT_EQ(BoxOf(root->GetHead()->GetRect()), square);
  EXPECT_EQ(root->GetHead()->GetSelectionState(), 0);
  CShape* copy = root->GetHead()->NextSibling();
  EXPECT_EQ(BoxOf(copy->GetRect()),
            (Box{square.x0 + delta.x, square.y0 + delta.y, square.x1 + delta.x, square.y1 + delta.y}));
  EXPECT_NE(copy->GetSelectionState(), 0);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(MouseRoadTest, ADragReleasedOutsideTheWindowEndsInTheView) {
  ASSERT_TRUE(Start());
  Send(ID_INSERT_RECTANGLE);
  // The mouse stays the view's while the button is down: the release beyond the window's right
  // edge still places the rectangle, out to where the pointer was.
  const CPoint from = ClientOf(9000, 3000);
  const CPoint outside(View().m_clientSize.cx + 40, ClientOf(9000, 6000).y);
  MoveTo(from);
  Press();
  EXPECT_TRUE(canvas->GLCanvas()->HasCapture());
  MoveTo(outside);
  Release();
  ASSERT_NE(TheRect(), nullptr);
  const CPoint p0 = SnappedPanel(from), p1 = SnappedPanel(outside);
  EXPECT_EQ(BoxOf(TheRect()->GetRect()), (Box{double(p0.x), double(p0.y), double(p1.x), double(p1.y)}));
  EXPECT_GT(p1.x, View().ScreenToPanel(CPoint(View().m_clientSize.cx, 0)).x);
}

TEST_F(MouseRoadTest, TheContextMenuOpensAfterTheRightRelease) {
  const fs::path file = Home() / "menu.vnx";
  doc_test::WriteFile(file, DesignWithRect(CDRect(4000, 3000, 8000, 6000)));
  ASSERT_TRUE(Start({file.string()}));
  // What the program has done when the menu shows; Escape then closes it.
  int opened = 0;
  BOOL rightDragAtOpen = TRUE;
  Frame()->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
    if (e.IsPopup() && opened++ == 0) {
      rightDragAtOpen = View().m_screenTracker.IsRightDragging();
      FakeEscape();
    }
    e.Skip();
  });
  MoveTo(ClientOf(6000, 4500));
  ASSERT_TRUE(FakeButton(3, true));
  ASSERT_TRUE(PumpUntil([&] { return View().m_screenTracker.IsRightDragging() != FALSE; }));
  EXPECT_EQ(opened, 0) << "not at the press";
  ASSERT_TRUE(FakeButton(3, false));
  ASSERT_TRUE(PumpUntil([&] { return opened > 0; }));
  // The release was handled first: the view's right drag had ended.
  EXPECT_FALSE(rightDragAtOpen);
  EXPECT_FALSE(canvas->GLCanvas()->HasCapture());
}

TEST_F(MouseRoadTest, ADoubleClickReachesTheViewAsOnePressAndADoubleClick) {
  ASSERT_TRUE(Start());
  // The zoom-in tool zooms at every press and at the double click that takes the second press's
  // place: two quick clicks zoom twice, not three times.
  Send(ID_VIEW_ZOOM_IN);
  ASSERT_EQ(View().m_toolState.GetTool(), TOOL_ZOOM_IN);
  const double fitted = View().m_zoom;
  MoveTo(ClientOf(6000, 4500));
  for (bool down : {true, false, true, false}) ASSERT_TRUE(FakeButton(1, down));
  // Done at the last release, which ends the drag the double click began.
  ASSERT_TRUE(PumpUntil(
      [&] { return View().m_zoom > fitted * 3.3 * 3.3 * 0.999 && !View().m_screenTracker.IsLeftDragging(); }));
  EXPECT_DOUBLE_EQ(View().m_zoom, fitted * 3.3 * 3.3);
  EXPECT_FALSE(canvas->GLCanvas()->HasCapture());
}

// ---- Ellipse and arc tools ------------------------------------------------------------------

TEST_F(MouseRoadTest, EllipseToolDrawsAnEllipseWhereItWasDragged) {
  ASSERT_TRUE(Start());
  Send(ID_INSERT_ELLIPSE);
  ASSERT_EQ(View().m_toolState.GetTool(), TOOL_ELLIPSE);
  const CPoint a = ClientOf(3010, 2040), b = ClientOf(9060, 6030);
  Drag(a, b);
  CShapeList* root = Doc().m_rootList.get();
  ASSERT_EQ(root->GetChildCount(), 1);
  auto* e = dynamic_cast<CmyEllipse*>(root->GetHead());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetType(), SHAPE_ELLIPSE);
  const CPoint p0 = SnappedPanel(a), p1 = SnappedPanel(b);
  EXPECT_EQ(BoxOf(e->GetRect()), (Box{double(std::min(p0.x, p1.x)), double(std::min(p0.y, p1.y)),
                                      double(std::max(p0.x, p1.x)), double(std::max(p0.y, p1.y))}));
  // Shown there: the through cut's fill at its centre, the panel at its box's corner.
  Send(ID_TOOL_ARROW);
  Doc().m_rootList->Select(FALSE);
  ASSERT_TRUE(Repainted());
  const CDPoint c = e->GetCenter(TRUE);
  EXPECT_EQ(Shown(c.x, c.y), kThruHoleFill);
  EXPECT_NE(Shown(e->GetLeft() + 100, e->GetTop() - 100), kThruHoleFill);
}

TEST_F(MouseRoadTest, ArcToolDrawsTheCircleAndTheMouseSweepsTheArcUntilAClick) {
  ASSERT_TRUE(Start());
  Send(ID_INSERT_ARC);
  ASSERT_EQ(View().m_toolState.GetTool(), TOOL_ARC);
  const CPoint a = ClientOf(5010, 4040), b = ClientOf(7060, 4030);
  Drag(a, b);
  CShapeList* root = Doc().m_rootList.get();
  ASSERT_EQ(root->GetChildCount(), 1);
  auto* arc = dynamic_cast<CmyArc*>(root->GetHead());
  ASSERT_NE(arc, nullptr);
  // Centred on the release point, starting at the press point, no sweep yet.
  const CPoint p0 = SnappedPanel(a), p1 = SnappedPanel(b);
  const double radius = std::hypot(double(p0.x - p1.x), double(p0.y - p1.y));
  const CDPoint centre = arc->GetCenter(TRUE);
  EXPECT_NEAR(centre.x, p1.x, 1e-6);
  EXPECT_NEAR(centre.y, p1.y, 1e-6);
  EXPECT_NEAR(arc->GetWidth(), 2 * radius, 1e-6);
  EXPECT_NEAR(arc->GetArcStartPoint(TRUE).x, p0.x, 0.01);
  EXPECT_NEAR(arc->GetArcStartPoint(TRUE).y, p0.y, 0.01);
  EXPECT_EQ(arc->GetSweep(), 0);
  EXPECT_EQ(View().m_arcStep, 1);

  // The mouse goes round below the centre, counter-clockwise from the start: the arc follows.
  for (int deg = 190; deg <= 270; deg += 20) {
    const double t = deg * 3.14159265358979 / 180;
    MoveTo(ClientOf(centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)));
  }
  ASSERT_TRUE(Settled());
  EXPECT_NEAR(arc->GetSweep(), 90, 5);
  EXPECT_EQ(StatusText(0).rfind("Radius= ", 0), 0u) << StatusText(0);

  // A click fixes it; moves afterwards leave it.
  Press();
  Release();
  EXPECT_EQ(View().m_arcStep, 0);
  const double swept = arc->GetSweep();
  MoveTo(ClientOf(centre.x + radius, centre.y + 100));
  EXPECT_EQ(arc->GetSweep(), swept);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 1);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// A polyline drawn with the real pointer: a drag makes its first segment, a drag from its end grip
// adds a vertex, a right press on the middle vertex deletes it without a context menu, and Undo
// brings the vertex back.
TEST_F(MouseRoadTest, DrawExtendAndDeleteAVertexOfAPolyline) {
  ASSERT_TRUE(Start());
  Send(ID_INSERT_POLYLINE);
  ASSERT_EQ(View().m_toolState.GetTool(), TOOL_POLYLINE);
  const CPoint a = ClientOf(3000, 2000), b = ClientOf(7000, 2000), c = ClientOf(7000, 5000);
  const auto vertices = [&] {
    std::vector<CPoint> out;
    CShapeList* root = Doc().m_rootList.get();
    auto* p = root != nullptr && root->GetChildCount() == 1 ? dynamic_cast<CmyPolyline*>(root->GetHead()) : nullptr;
    for (int i = 0; p != nullptr && i < p->GetPointCount(); ++i) {
      CDPoint q;
      p->GetWorldPoint(i, q, 1);
      out.emplace_back(static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)));
    }
    return out;
  };
  Drag(a, b);
  ASSERT_EQ(vertices(), (std::vector<CPoint>{SnappedPanel(a), SnappedPanel(b)}));

  // From the end grip (another spot than the last press, so no double click).
  MoveTo(b);
  ASSERT_TRUE(PumpUntil([&] { return View().m_hitPart == PICK_VERTEX && View().m_hitVertex == 1; }));
  Drag(b, c);
  ASSERT_EQ(vertices(), (std::vector<CPoint>{SnappedPanel(a), SnappedPanel(b), SnappedPanel(c)}));

  int opened = 0;
  Frame()->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
    if (e.IsPopup()) ++opened;
  });
  MoveTo(b);
  ASSERT_TRUE(PumpUntil([&] { return View().m_hitPart == PICK_VERTEX && View().m_hitVertex == 1; }));
  ASSERT_TRUE(FakeButton(3, true));
  ASSERT_TRUE(FakeButton(3, false));
  ASSERT_TRUE(PumpUntil([&] { return vertices().size() == 2 && !View().m_screenTracker.IsRightDragging(); }));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(vertices(), (std::vector<CPoint>{SnappedPanel(a), SnappedPanel(c)}));
  EXPECT_EQ(opened, 0);

  Send(ID_EDIT_UNDO);
  EXPECT_EQ(vertices(), (std::vector<CPoint>{SnappedPanel(a), SnappedPanel(b), SnappedPanel(c)}));
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace velnor_test

namespace velnor_test {
namespace {

TEST_F(MouseRoadTest, TheTextToolPlacesTheTwoLinesTypedInItsSheet) {
  ASSERT_TRUE(Start());
  Send(ID_INSERT_TEXT);
  ASSERT_EQ(View().m_toolState.GetTool(), TOOL_TEXT);
  bool driven = false;
  std::string typed;
  SetDialogDriver([&](wxDialog& dialog) {
    auto* sheet = dynamic_cast<CTreePropSheet*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    driven = true;
    EXPECT_EQ(WxToUtf8(sheet->GetTitle()), "Text properties");
    ASSERT_EQ(sheet->Book()->GetPageCount(), 1u);
    EXPECT_EQ(WxToUtf8(sheet->Book()->GetPageText(0)), "Enter text");
    auto* edit = wxDynamicCast(sheet->PageControls(0).Window(CTextPrPage::IDC_TEXT), wxTextCtrl);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(WxToUtf8(edit->GetValue()), "Text");
    sheet->Raise();
    edit->SetFocus();
    edit->SelectAll();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == edit && edit->IsShownOnScreen(); }));
    // Real keys: the Enter between the lines must type a new line, not press OK.
    wxUIActionSimulator sim;
    sim.Text("AB");
    sim.Char(WXK_RETURN);
    sim.Text("CD");
    ASSERT_TRUE(PumpUntil([&] { return edit->GetValue() == "AB\nCD"; })) << WxToUtf8(edit->GetValue());
    typed = WxToUtf8(edit->GetValue());
    // "Right" realigns the edit and keeps what was typed.
    auto* align = wxDynamicCast(sheet->PageControls(0).Window(CTextPrPage::IDC_HALIGN), wxComboBox);
    ASSERT_NE(align, nullptr);
    align->SetSelection(2);
    wxCommandEvent chosen(wxEVT_COMBOBOX, align->GetId());
    chosen.SetEventObject(align);
    chosen.SetInt(2);
    align->ProcessWindowEvent(chosen);
    EXPECT_NE(edit->GetWindowStyleFlag() & wxTE_RIGHT, 0);
    EXPECT_EQ(WxToUtf8(edit->GetValue()), "AB\nCD");
    auto* ok = static_cast<wxButton*>(sheet->FindWindow(wxID_OK));
    wxCommandEvent e(wxEVT_BUTTON, ok->GetId());
    e.SetEventObject(ok);
    ok->ProcessWindowEvent(e);
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
  });
  // A 10 mm high box, dragged top left to bottom right.
  Drag(ClientOf(2000.0, 7000.0), ClientOf(9000.0, 6000.0));
  SetDialogDriver({});
  ASSERT_TRUE(driven);
  ASSERT_EQ(typed, "AB\nCD");
  CShapeList* root = Doc().m_rootList.get();
  ASSERT_EQ(root->GetChildCount(), 1);
  auto* text = dynamic_cast<CmyText*>(root->GetHead());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "AB\r\nCD");
  EXPECT_EQ(text->GetHAlign(), TEXT_RIGHT);
  const double h = text->GetTextHeight() * 100;
  EXPECT_NEAR(h, 1000, 30);

  // Both lines are in the outline: its points fall into two bands one line apart, the first
  // above the second, with nothing between them.
  CArray<CDPoint> outline;
  ASSERT_GT(text->GetOutline(outline, FALSE, 0), 0);
  std::vector<double> ys;
  for (const CDPoint& p : outline) ys.push_back(p.y);
  std::sort(ys.begin(), ys.end());
  size_t gapAt = 0;
  for (size_t i = 1; i < ys.size(); ++i)
    if (ys[i] - ys[i - 1] > ys[gapAt + 1] - ys[gapAt]) gapAt = i - 1;
  const double lower = ys[gapAt], upper = ys[gapAt + 1];
  EXPECT_GT(upper - lower, 0.15 * h) << "no gap between two lines";
  EXPECT_GT(ys.back() - upper, 0.5 * h) << "the first line";
  EXPECT_GT(lower - ys.front(), 0.5 * h) << "the second line";
  EXPECT_LT(ys.back() - ys.front(), 2.2 * h);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

}  // namespace
}  // namespace velnor_test
