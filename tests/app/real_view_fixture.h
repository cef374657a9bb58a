// The real program with its view on screen, and the pointer moved over it through XTest.
#pragma once

#include <wx/glcanvas.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "real_program_fixture.h"
#include "x_input.h"

namespace velnor_test {

class RealViewTest : public RealProgramTest {
 protected:
  // Starts the program on the arguments and waits for its view to show the design, fitted.
  bool Start(const std::vector<std::string>& args = {}) {
    if (!StartProgram(args)) return false;
    Frame()->Raise();
    if (!PumpUntil([&] { return Frame()->IsShownOnScreen(); })) return false;
    canvas = dynamic_cast<CViewCanvas*>(Frame()->ViewWindow());
    if (canvas == nullptr) return false;
    if (!PumpUntil([&] { return View().m_clientSize.cx > 0 && canvas->PaintCount() > 0; })) return false;
    View().ZoomAll();
    return Repainted();
  }
  CVelnorView& View() { return canvas->View(); }

  // Waits until the view has drawn what it last asked for.
  bool Repainted() {
    const int before = canvas->PaintCount();
    canvas->Invalidate();
    return PumpUntil([&] { return canvas->PaintCount() > before && !View().m_redrawPending; });
  }
  bool Settled() {
    return PumpUntil([&] { return !View().m_redrawPending; });
  }
  // The screen point (toolkit pixels) of a client point of the view.
  wxPoint ScreenOf(CPoint client) {
    const double s = canvas->PixelScale();
    return canvas->GLCanvas()->ClientToScreen(
        wxPoint(static_cast<int>(std::lround(client.x / s)), static_cast<int>(std::lround(client.y / s))));
  }
  // The client pixel showing a panel point.
  CPoint ClientOf(double x, double y) { return View().PanelToScreenD(CDPoint(x, y)); }

  // The pointer to a client point, once the view has drawn its last change (a move during a
  // pending redraw does no hover); waits until the view has seen the move.
  void MoveTo(CPoint client) {
    ASSERT_TRUE(Settled());
    const wxPoint screen = ScreenOf(client);
    ASSERT_TRUE(FakePointerTo(screen.x, screen.y));
    ASSERT_TRUE(PumpUntil([&] { return View().m_lastMouse == client; })) << client.x << ", " << client.y;
  }

  CViewCanvas* canvas = nullptr;
};

}  // namespace velnor_test
