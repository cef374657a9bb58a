// The view's window on a real display: it shows the panel fitted with a rectangle where the
// design puts it, zooms with the wheel, scrolls with a real wheel over its bars and with the bars.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include <array>
#include <memory>

#include "app/view/velnor_view.h"
#include "app/view/view_document_adapter.h"
#include "app/view_canvas.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "harness/gui_test_app.h"
#include "platform/message_box.h"
#include "shapes/my_rect.h"
#include "x_input.h"

namespace {

using velnor_test::PumpUntil;
using Rgb = std::array<int, 3>;

constexpr Rgb kBackground{225, 253, 249};
constexpr Rgb kThruHoleFill{242, 242, 255};

void WheelNotch(bool up) { ASSERT_TRUE(FakeWheelNotch(up)); }

class ViewCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_design.OnNewDocument();
    DisplayData d = m_design.m_display.GetData();
    d.m_showGrid = 0;
    m_design.m_display.SetData(d);
    // A through hole at 40..80 x 30..60 mm of the 152.39 x 101.6 mm panel.
    m_rect = new CmyRect;
    m_rect->SetRectFromCDRect(CDRect(4000.0, 3000.0, 8000.0, 6000.0));
    m_design.m_rootList->AddTail(m_rect, 0);

    m_frame = new wxFrame(nullptr, wxID_ANY, "View", wxPoint(0, 0), wxSize(520, 400));
    m_frame->CreateStatusBar(3);
    m_canvas = new CViewCanvas(m_frame, m_messages);
    m_canvas->View().SetDocument(&m_adapter);
    m_canvas->OnInitialUpdate();
    m_frame->Show();
    m_frame->Raise();
    ASSERT_TRUE(PumpUntil([&] {
      return m_canvas->PaintCount() > 0 && m_canvas->GLCanvas()->IsShownOnScreen() &&
             m_canvas->View().m_clientSize.cx > 0;
    }));
    m_canvas->ZoomAll();
    ASSERT_TRUE(Repainted());
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    velnor_test::PumpPending();
  }

  // Waits for the paint the last change asked for.
  bool Repainted() {
    const int before = m_canvas->PaintCount();
    return PumpUntil([&] { return m_canvas->PaintCount() > before && !m_canvas->View().m_redrawPending; });
  }
  // The window's pixel at a client point (GL's pixels, y down), as the screen shows it.
  Rgb Shown(CPoint client) {
    const double s = m_canvas->PixelScale();
    const wxPoint screen =
        m_canvas->GLCanvas()->ClientToScreen(wxPoint(static_cast<int>(client.x / s), static_cast<int>(client.y / s)));
    return ScreenPixel(screen.x, screen.y);
  }
  // The client pixel that shows a panel point.
  CPoint At(double x, double y) { return m_canvas->View().PanelToScreenD(CDPoint(x, y)) - CPoint(0, 1); }
  Rgb Panel() {
    const COLORREF c = m_design.GetPanelColor();
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
  }
  // Moves the pointer to a point of a window, given in its own logical pixels.
  void PointAt(wxWindow* w, wxPoint p) {
    wxUIActionSimulator sim;
    const wxPoint screen = w->ClientToScreen(p);
    sim.MouseMove(screen);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == screen; }));
  }

  CVelnorDoc m_design;
  CViewDocumentAdapter m_adapter{m_design};
  CmyRect* m_rect = nullptr;
  RecordingMessageBox m_messages;
  wxFrame* m_frame = nullptr;
  CViewCanvas* m_canvas = nullptr;
};

TEST_F(ViewCanvasTest, ShowsThePanelFittedWithTheRectangleWhereTheDesignPutsIt) {
  CVelnorView& v = m_canvas->View();
  const wxSize logical = m_canvas->GLCanvas()->GetClientSize();
  const double s = m_canvas->PixelScale();
  EXPECT_EQ(v.m_clientSize.cx, static_cast<int>(logical.x * s));
  EXPECT_EQ(v.m_clientSize.cy, static_cast<int>(logical.y * s));
  const CSize panel = m_design.GetPanelSize();
  const int cw = v.m_clientSize.cx, ch = v.m_clientSize.cy;
  // Fitted: the panel touches two opposite edges of the window.
  const double zx = static_cast<double>(cw) / panel.cx, zy = static_cast<double>(ch) / panel.cy;
  EXPECT_DOUBLE_EQ(v.m_zoom, std::min(zx, zy));
  EXPECT_EQ(v.m_center, CPoint(panel.cx / 2, panel.cy / 2));

  EXPECT_EQ(Shown(At(6000, 4500)), kThruHoleFill);
  EXPECT_EQ(Shown(At(3000, 4500)), Panel());
  EXPECT_EQ(Shown(At(10000, 8000)), Panel());
  if (zx < zy) {
    // Width-limited: panel from the left edge to the right, background above and below.
    EXPECT_EQ(Shown(CPoint(2, ch / 2)), Panel());
    EXPECT_EQ(Shown(CPoint(cw - 3, ch / 2)), Panel());
    EXPECT_EQ(Shown(CPoint(cw / 2, 1)), kBackground);
  } else {
    EXPECT_EQ(Shown(CPoint(cw / 2, 2)), Panel());
    EXPECT_EQ(Shown(CPoint(cw / 2, ch - 3)), Panel());
    EXPECT_EQ(Shown(CPoint(1, ch / 2)), kBackground);
  }
  // The bars span the panel, their thumbs at the centre (the vertical one counted from the top).
  EXPECT_EQ(m_canvas->ScrollBar(SB_HORZ)->GetRange(), panel.cx + 1);
  EXPECT_EQ(m_canvas->ScrollBar(SB_HORZ)->GetThumbPosition(), panel.cx / 2);
  EXPECT_EQ(m_canvas->ScrollBar(SB_VERT)->GetThumbPosition(), panel.cy - panel.cy / 2);
  EXPECT_TRUE(m_messages.shown.empty()) << m_messages.shown.front().text;
}

TEST_F(ViewCanvasTest, TheWheelZoomsOverThePanelAndScrollsOverTheBars) {
  CVelnorView& v = m_canvas->View();
  const double fitted = v.m_zoom;
  PointAt(m_canvas->GLCanvas(), wxPoint(40, 40));
  WheelNotch(true);
  ASSERT_TRUE(PumpUntil([&] { return v.m_zoom != fitted; }));
  EXPECT_DOUBLE_EQ(v.m_zoom, fitted * 1.1);
  ASSERT_TRUE(Repainted());
  EXPECT_EQ(Shown(At(6000, 4500)), kThruHoleFill);
  WheelNotch(false);
  ASSERT_TRUE(PumpUntil([&] { return v.m_zoom != fitted * 1.1; }));
  EXPECT_DOUBLE_EQ(v.m_zoom, fitted);

  // A real notch over each bar scrolls by a hundredth of the panel width; with Shift by a
  // tenth. Down moves the view left (horizontal bar) or down (vertical bar), as the bars show.
  const int W = m_design.GetPanelSize().cx;
  const CSize panel = m_design.GetPanelSize();
  struct Case {
    const char* what;
    int bar;
    bool up, shift;
    CPoint move;
  };
  const Case cases[] = {
      {"down over the horizontal bar", SB_HORZ, false, false, {-W / 100, 0}},
      {"up over the horizontal bar", SB_HORZ, true, false, {W / 100, 0}},
      {"up with Shift over the horizontal bar", SB_HORZ, true, true, {W / 10, 0}},
      {"down over the vertical bar", SB_VERT, false, false, {0, -W / 100}},
      {"up with Shift over the vertical bar", SB_VERT, true, true, {0, W / 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // From the middle, so that every move has room.
    v.m_center = CPoint(panel.cx / 2, panel.cy / 2);
    v.SetScrollPositions();
    wxScrollBar* bar = m_canvas->ScrollBar(c.bar);
    PointAt(bar, wxPoint(bar->GetClientSize().x / 2, bar->GetClientSize().y / 2));
    const CPoint before = v.m_center;
    if (c.shift) {
      ASSERT_TRUE(FakeModifier('S', true));
    }
    WheelNotch(c.up);
    const bool moved = PumpUntil([&] { return v.m_center != before; }, 3000);
    if (c.shift) {
      ASSERT_TRUE(FakeModifier('S', false));
    }
    ASSERT_TRUE(moved);
    velnor_test::PumpPending();
    EXPECT_EQ(v.m_center, before + c.move);
    EXPECT_EQ(m_canvas->ScrollBar(SB_HORZ)->GetThumbPosition(), v.m_center.x);
    EXPECT_EQ(m_canvas->ScrollBar(SB_VERT)->GetThumbPosition(), panel.cy - v.m_center.y);
    // The moved view is drawn.
    EXPECT_TRUE(PumpUntil([&] { return !v.m_redrawPending; }));
  }
  EXPECT_DOUBLE_EQ(v.m_zoom, fitted);
}

TEST_F(ViewCanvasTest, TheBarsScrollTheView) {
  CVelnorView& v = m_canvas->View();
  const CSize panel = m_design.GetPanelSize();
  // Zoomed in, so that a page is less than the panel.
  v.m_lastMouse = CPoint(v.m_clientSize.cx / 2, v.m_clientSize.cy / 2);
  v.ZoomAtPoint(v.m_center, v.m_zoom * 4);
  ASSERT_TRUE(Repainted());
  CRect visible = v.ScreenRectToPanel(v.m_clientRect);
  visible.NormalizeRect();

  // The toolkit's scroll events as the bars send them, with the bar's own positions.
  struct Case {
    const char* what;
    int bar;
    wxEventType type;
    int pos;
    CPoint center;
  } cases[] = {
      {"vertical thumb dragged to the top", SB_VERT, wxEVT_SCROLL_THUMBTRACK, 0, {panel.cx / 2, panel.cy}},
      {"vertical page down", SB_VERT, wxEVT_SCROLL_PAGEDOWN, 0, {panel.cx / 2, panel.cy - visible.Height()}},
      {"vertical line up",
       SB_VERT,
       wxEVT_SCROLL_LINEUP,
       0,
       {panel.cx / 2, panel.cy - visible.Height() + visible.Height() / 20}},
      {"horizontal thumb dragged", SB_HORZ, wxEVT_SCROLL_THUMBTRACK, 1000, {1000, 0}},
      {"horizontal thumb released", SB_HORZ, wxEVT_SCROLL_THUMBRELEASE, 5000, {1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wxScrollBar* bar = m_canvas->ScrollBar(c.bar);
    wxScrollEvent e(c.type, bar->GetId(), c.pos, c.bar == SB_VERT ? wxVERTICAL : wxHORIZONTAL);
    e.SetEventObject(bar);
    bar->ProcessWindowEvent(e);
    if (c.bar == SB_VERT) {
      EXPECT_EQ(v.m_center.y, c.center.y);
      EXPECT_EQ(bar->GetThumbPosition(), panel.cy - v.m_center.y);
    } else {
      EXPECT_EQ(v.m_center.x, c.center.x);
      EXPECT_EQ(bar->GetThumbPosition(), v.m_center.x);
    }
  }

  // A real click into the vertical bar's trough, near its bottom: the view goes down, and the
  // shown design follows.
  wxScrollBar* vbar = m_canvas->ScrollBar(SB_VERT);
  v.m_center = CPoint(6000, panel.cy);
  v.SetScrollPositions();
  v.InvalidateView();
  ASSERT_TRUE(Repainted());
  const int y0 = v.m_center.y;
  wxUIActionSimulator sim;
  PointAt(vbar, wxPoint(vbar->GetClientSize().x / 2, vbar->GetClientSize().y - 4));
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return v.m_center.y < y0; }));
  EXPECT_EQ(vbar->GetThumbPosition(), panel.cy - v.m_center.y);
  ASSERT_TRUE(PumpUntil([&] { return !v.m_redrawPending; }));
  // Scrolled to the rectangle's height: it is shown where the new centre puts it.
  v.m_center = CPoint(6000, 4500);
  v.SetScrollPositions();
  v.InvalidateView();
  ASSERT_TRUE(Repainted());
  EXPECT_EQ(Shown(CPoint(v.m_clientSize.cx / 2, v.m_clientSize.cy / 2)), kThruHoleFill);
  EXPECT_EQ(vbar->GetThumbPosition(), panel.cy - 4500);
}

}  // namespace
