#include "app/view_canvas.h"

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cmath>

#include "app/app_dialogs.h"
#include "app/gl_driver_load.h"
#include "app/main_frame.h"
#include "app/resource_bridge.h"
#include "app/velnor_app.h"
#include "app/view/velnor_view.h"
#include "app/view_cursors.h"
#include "app/view_printing.h"
#include "app/wx_clipboard.h"
#include "app/wx_text.h"
#include "platform/message_box.h"

namespace {

// A double-buffered RGBA visual, with the deepest depth buffer the display offers.
wxGLAttributes ChooseAttributes() {
  for (int depth : {32, 24, 16}) {
    wxGLAttributes attrs;
    attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(depth).EndList();
    if (wxGLCanvas::IsDisplaySupported(attrs)) return attrs;
  }
  wxGLAttributes attrs;
  attrs.PlatformDefaults().RGBA().DoubleBuffer().EndList();
  return attrs;
}

// The virtual-key code of a toolkit key, 0 for keys the view does not know.
UINT VirtualKeyOf(int wxKey) {
  switch (wxKey) {
    case WXK_SHIFT:
      return VK_SHIFT;
    case WXK_CONTROL:
      return VK_CONTROL;
    case WXK_ESCAPE:
      return VK_ESCAPE;
    case WXK_DELETE:
      return VK_DELETE;
    case WXK_F2:
      return VK_F2;
    case WXK_F3:
      return VK_F3;
    case WXK_F4:
      return VK_F4;
    case WXK_F5:
      return VK_F5;
    case WXK_F9:
      return VK_F9;
    default:
      break;
  }
  // Letters and digits have their upper-case character as their code.
  if ((wxKey >= 'A' && wxKey <= 'Z') || (wxKey >= '0' && wxKey <= '9')) return static_cast<UINT>(wxKey);
  return 0;
}

wxFrame* FrameOf(wxWindow* w) { return wxDynamicCast(wxGetTopLevelParent(w), wxFrame); }

}  // namespace

CViewCanvas::CViewCanvas(wxWindow* parent, IMessageBox& messages)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER),
      m_messages(messages),
      m_view(std::make_unique<CVelnorView>(*this)) {
  // The first use of GL on this thread: the driver the application began to load must be in.
  WaitForGLDriverLoad();
  m_canvas = new wxGLCanvas(this, ChooseAttributes(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
  m_context = std::make_unique<wxGLContext>(m_canvas);
  m_bars[SB_HORZ] = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  m_bars[SB_VERT] = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);

  // The canvas, the vertical bar at its right, the horizontal bar below, an empty corner.
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  grid->AddGrowableCol(0);
  grid->AddGrowableRow(0);
  grid->Add(m_canvas, 1, wxEXPAND);
  grid->Add(m_bars[SB_VERT], 0, wxEXPAND);
  grid->Add(m_bars[SB_HORZ], 0, wxEXPAND);
  grid->AddSpacer(0);
  SetSizer(grid);

  m_canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  // Every frame clears the whole buffer itself.
  m_canvas->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  m_canvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    OnCanvasSize();
    e.Skip();
  });
  m_canvas->Bind(wxEVT_MOUSEWHEEL, &CViewCanvas::OnWheel, this);
  m_canvas->Bind(wxEVT_MOTION, &CViewCanvas::OnMotion, this);
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                           wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK})
    m_canvas->Bind(type, &CViewCanvas::OnMouseButton, this);
  m_canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    // Taken away (a popup, another grab): the next move without the button ends the view's drag.
    m_captured = false;
    m_view->OnCaptureLost();
  });
  m_canvas->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { OnKey(e, true); });
  m_canvas->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) { OnKey(e, false); });
  m_canvas->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    m_view->OnKillFocus();
    e.Skip();
  });
  m_canvas->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    // From the keyboard the position is unset: the view opens the menu at the window's corner.
    // From the mouse GTK asks at the right press; the view holds the request until the release
    // (ShowDeferredContextMenu in the mouse forwarding).
    const wxPoint p = e.GetPosition();
    m_view->OnContextMenu(p == wxDefaultPosition ? CPoint(-1, -1) : CPoint(p.x, p.y));
  });

  static const wxEventTypeTag<wxScrollEvent> kScrollTypes[] = {
      wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
      wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
      wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
  for (int bar : {int{SB_HORZ}, int{SB_VERT}}) {
    for (const auto& type : kScrollTypes) m_bars[bar]->Bind(type, [this, bar](wxScrollEvent& e) { OnScroll(e, bar); });
    // The wheel over a bar is the view's: GTK would otherwise scroll the bar by its own step.
    m_bars[bar]->Bind(wxEVT_MOUSEWHEEL, &CViewCanvas::OnWheel, this);
  }
}

CViewCanvas::~CViewCanvas() {
  // The context goes with the window: its lists need no deleting.
}

void CViewCanvas::SetFocus() { m_canvas->SetFocus(); }

wxScrollBar* CViewCanvas::ScrollBar(int bar) const { return bar == SB_HORZ || bar == SB_VERT ? m_bars[bar] : nullptr; }

double CViewCanvas::PixelScale() const {
  const double s = m_canvas->GetContentScaleFactor();
  return s > 0 ? s : 1.0;
}

CPoint CViewCanvas::ToClient(const wxPoint& logical) const {
  const double s = PixelScale();
  return CPoint(static_cast<int32_t>(std::lround(logical.x * s)), static_cast<int32_t>(std::lround(logical.y * s)));
}

UINT CViewCanvas::MouseFlags(const wxMouseEvent& e) {
  UINT flags = 0;
  if (e.LeftIsDown()) flags |= MK_LBUTTON;
  if (e.RightIsDown()) flags |= MK_RBUTTON;
  if (e.MiddleIsDown()) flags |= MK_MBUTTON;
  if (e.ShiftDown()) flags |= MK_SHIFT;
  if (e.ControlDown()) flags |= MK_CONTROL;
  return flags;
}

// ---- Events -------------------------------------------------------------------------------

void CViewCanvas::OnPaint() {
  wxPaintDC dc(m_canvas);
  ++m_paintCount;
  // Nothing can be shown in an empty canvas. While the window manager maximises the new main
  // window the canvas is empty for a moment; drawing it then (the first drawing sets GL up)
  // would only hold back the real size and the frame that shows the design.
  const wxSize size = m_canvas->GetClientSize();
  if (size.x <= 0 || size.y <= 0) {
    m_view->AskForPanelIfDue();
    return;
  }
  if (!MakeCurrent()) return;
  // Message boxes asked for during the frame are shown after it: a modal loop inside the
  // toolkit's draw handler would paint into the frame being drawn.
  m_inPaint = true;
  m_view->SetupProjection(GL_RENDER);
  // After a swap the back buffer holds no earlier frame: clear it every time.
  m_view->OnEraseBkgnd();
  if (m_view->GetDocument())
    m_view->OnDraw();
  else
    SwapBuffers();
  m_inPaint = false;
}

void CViewCanvas::OnCanvasSize() {
  const wxSize size = m_canvas->GetClientSize();
  const double s = PixelScale();
  m_view->OnSize(static_cast<int>(std::lround(size.x * s)), static_cast<int>(std::lround(size.y * s)));
  m_canvas->Refresh(false);
}

void CViewCanvas::OnWheel(wxMouseEvent& event) {
  int rotation = event.GetWheelRotation();
  // Over a scroll bar wxGTK reports the plain wheel on the horizontal axis, turned the other way
  // (as the bar would move for it): it is the view's vertical wheel all the same.
  const bool overBar = event.GetEventObject() == m_bars[SB_HORZ] || event.GetEventObject() == m_bars[SB_VERT];
  if (overBar && event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
    rotation = -rotation;
  else if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
    return;  // only the vertical wheel zooms and scrolls; the horizontal one is left alone, not skipped
  m_view->OnMouseWheel(MouseFlags(event), rotation, GetCursorPos());
}

void CViewCanvas::OnScroll(wxScrollEvent& event, int bar) {
  const wxEventType type = event.GetEventType();
  UINT code = SB_ENDSCROLL;
  if (type == wxEVT_SCROLL_LINEUP)
    code = SB_LINEUP;
  else if (type == wxEVT_SCROLL_LINEDOWN)
    code = SB_LINEDOWN;
  else if (type == wxEVT_SCROLL_PAGEUP)
    code = SB_PAGEUP;
  else if (type == wxEVT_SCROLL_PAGEDOWN)
    code = SB_PAGEDOWN;
  else if (type == wxEVT_SCROLL_THUMBTRACK)
    code = SB_THUMBTRACK;
  else if (type == wxEVT_SCROLL_THUMBRELEASE)
    code = SB_THUMBPOSITION;
  else if (type == wxEVT_SCROLL_TOP)
    code = SB_TOP;
  else if (type == wxEVT_SCROLL_BOTTOM)
    code = SB_BOTTOM;
  const int pos = event.GetPosition() + m_scrollMin[bar];
  if (bar == SB_VERT)
    m_view->OnVScroll(code, pos);
  else
    m_view->OnHScroll(code, pos);
}

void CViewCanvas::OnMotion(wxMouseEvent& event) {
  // The view's cursor follows the tool, asked for on every move over the window; not while the
  // mouse is captured, when the pointer may be anywhere and the drag keeps its cursor.
  if (!m_captured) m_view->OnSetCursor(HTCLIENT);
  m_view->OnMouseMove(MouseFlags(event), ToClient(event.GetPosition()));
  event.Skip();
}

void CViewCanvas::OnMouseButton(wxMouseEvent& event) {
  const wxEventType type = event.GetEventType();
  const CPoint point = ToClient(event.GetPosition());
  // The flags as the view expects them: a press carries its own button, a release no longer.
  UINT flags = MouseFlags(event);
  UINT button = MK_LBUTTON;
  if (event.GetButton() == wxMOUSE_BTN_RIGHT)
    button = MK_RBUTTON;
  else if (event.GetButton() == wxMOUSE_BTN_MIDDLE)
    button = MK_MBUTTON;
  const bool press = event.ButtonDown() || event.ButtonDClick();
  flags = press ? flags | button : flags & ~button;

  if (press) {
    // Keys go to the window the user last clicked; the drag stays the view's outside it.
    m_canvas->SetFocus();
    if (!m_canvas->HasCapture()) m_canvas->CaptureMouse();
    m_captured = true;
  } else if ((flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
    // Released before the view acts: a context menu shown by the release grabs the mouse itself.
    ReleaseCapture();
  }

  // wxGTK drops the second press of a double click: the tools get down, up, double click, up.
  // The middle button's release and double click have no handler in the view.
  if (type == wxEVT_LEFT_DOWN)
    m_view->OnLButtonDown(flags, point);
  else if (type == wxEVT_LEFT_UP)
    m_view->OnLButtonUp(flags, point);
  else if (type == wxEVT_LEFT_DCLICK)
    m_view->OnLButtonDblClk(flags, point);
  else if (type == wxEVT_RIGHT_DOWN)
    m_view->OnRButtonDown(flags, point);
  else if (type == wxEVT_RIGHT_DCLICK)
    m_view->OnRButtonDblClk(flags, point);
  else if (type == wxEVT_MIDDLE_DOWN)
    m_view->OnMButtonDown(flags, point);
  else if (type == wxEVT_RIGHT_UP) {
    m_view->OnRButtonUp(flags, point);
    // The toolkit asked for the context menu at the press; it opens now, after the release.
    m_view->ShowDeferredContextMenu(point);
  }
  // The toolkit's own handling follows: focus, and the context-menu request of a right press.
  event.Skip();
}

void CViewCanvas::ReleaseCapture() {
  m_captured = false;
  if (m_canvas->HasCapture()) m_canvas->ReleaseMouse();
}

void CViewCanvas::OnKey(wxKeyEvent& event, bool down) {
  if (const UINT vk = VirtualKeyOf(event.GetKeyCode())) {
    if (down)
      m_view->OnKeyDown(vk);
    else
      m_view->OnKeyUp(vk);
  }
  event.Skip();
}

// ---- ISdiView and commands ----------------------------------------------------------------

void CViewCanvas::OnInitialUpdate() {
  m_view->OnInitialUpdate();
  Invalidate();
}

void CViewCanvas::ZoomAll() {
  // Called from the first size event of this window, which may come before its children are
  // laid out: the canvas takes its size first.
  Layout();
  OnCanvasSize();
  m_view->ZoomAll();
}

bool CViewCanvas::HandleCommand(int id) { return m_view->OnCommand(id) != FALSE; }

bool CViewCanvas::UpdateCommand(int id, CCmdUI& state) {
  ViewCommandState s;
  if (!m_view->OnUpdateCommand(id, s)) return false;
  if (s.enabled >= 0) state.Enable(s.enabled != 0);
  if (s.checked >= 0) state.SetCheck(s.checked != 0);
  return true;
}

// ---- IViewHost ----------------------------------------------------------------------------

bool CViewCanvas::MakeCurrent() {
  // GLX needs the window on screen; before that no GL call may be made.
  if (!m_context || !m_canvas->IsShownOnScreen()) return false;
  if (!m_canvas->SetCurrent(*m_context)) return false;
  if (!m_glStateSet) {
    m_view->InitGLState();
    m_glStateSet = true;
  }
  return true;
}

void CViewCanvas::Invalidate() { m_canvas->Refresh(false); }

void CViewCanvas::SwapBuffers() { m_canvas->SwapBuffers(); }

void CViewCanvas::SetCursor(int cursorId) {
  if (cursorId == m_cursorId) return;
  m_cursorId = cursorId;
  m_canvas->SetCursor(CursorForId(cursorId));
}

void CViewCanvas::SetStatusPane(int pane, const std::string& text) {
  wxFrame* frame = FrameOf(this);
  wxStatusBar* status = frame ? frame->GetStatusBar() : nullptr;
  if (!status || pane < 0 || pane >= status->GetFieldsCount()) return;
  status->SetStatusText(Cp1252ToWx(text), pane);
}

void CViewCanvas::SetScrollRange(int bar, int minPos, int maxPos) {
  wxScrollBar* sb = ScrollBar(bar);
  if (!sb) return;
  maxPos = std::max(maxPos, minPos);
  m_scrollMin[bar] = minPos;
  m_scrollMax[bar] = maxPos;
  // The toolkit's positions run from 0 to range - thumb: a thumb of one unit gives min..max.
  const int range = maxPos - minPos + 1;
  const int pos = std::clamp(sb->GetThumbPosition(), 0, range - 1);
  sb->SetScrollbar(pos, 1, range, std::max(range / 10, 1), true);
}

void CViewCanvas::SetScrollPos(int bar, int pos) {
  wxScrollBar* sb = ScrollBar(bar);
  if (!sb) return;
  const int v = static_cast<int>(
      std::clamp<int64_t>(int64_t{pos} - m_scrollMin[bar], 0, int64_t{m_scrollMax[bar]} - m_scrollMin[bar]));
  if (sb->GetThumbPosition() != v) sb->SetThumbPosition(v);
}

void CViewCanvas::PostMouseMove(UINT flags, CPoint client) {
  const double s = PixelScale();
  auto* move = new wxMouseEvent(wxEVT_MOTION);
  move->SetEventObject(m_canvas);
  move->SetId(m_canvas->GetId());
  move->SetPosition(wxPoint(static_cast<int>(std::lround(client.x / s)), static_cast<int>(std::lround(client.y / s))));
  move->m_leftDown = (flags & MK_LBUTTON) != 0;
  move->m_rightDown = (flags & MK_RBUTTON) != 0;
  move->m_middleDown = (flags & MK_MBUTTON) != 0;
  move->SetShiftDown((flags & MK_SHIFT) != 0);
  move->SetControlDown((flags & MK_CONTROL) != 0);
  wxQueueEvent(m_canvas, move);
}

void CViewCanvas::ShowPopupMenu(int menuId, int /*subMenu*/, CPoint screen) {
  if (menuId != IDR_EDITOR_MENU) return;
  // Owned by the main window, which routes the menu's commands.
  wxWindow* owner = wxGetTopLevelParent(this);
  if (!owner) return;
  std::unique_ptr<wxMenu> menu(CMainFrame::CreateEditorMenu());
  owner->PopupMenu(menu.get(), owner->ScreenToClient(wxPoint(screen.x, screen.y)));
}

CPoint CViewCanvas::ClientToScreen(CPoint client) {
  const double s = PixelScale();
  const wxPoint p = m_canvas->ClientToScreen(
      wxPoint(static_cast<int>(std::lround(client.x / s)), static_cast<int>(std::lround(client.y / s))));
  return CPoint(p.x, p.y);
}

CPoint CViewCanvas::GetCursorPos() { return ToClient(m_canvas->ScreenToClient(wxGetMousePosition())); }

CRect CViewCanvas::GetWindowRect() {
  // This window, the canvas and both bars, in the canvas's client pixels.
  const wxPoint origin = m_canvas->GetPosition();
  const wxSize size = GetClientSize();
  const CPoint tl = ToClient(wxPoint(-origin.x, -origin.y));
  const CPoint br = ToClient(wxPoint(size.x - origin.x, size.y - origin.y));
  return CRect(tl, br);
}

bool CViewCanvas::HasMenuBar() {
  wxFrame* frame = FrameOf(this);
  return frame && frame->GetMenuBar() && frame->GetMenuBar()->GetMenuCount() > 0;
}

bool CViewCanvas::HasMenuCommand(int id) {
  wxFrame* frame = FrameOf(this);
  return frame && frame->GetMenuBar() && frame->GetMenuBar()->FindItem(WxIdOfCommand(id)) != nullptr;
}

void CViewCanvas::GrayMenuCommand(int id) {
  if (!HasMenuCommand(id)) return;
  FrameOf(this)->GetMenuBar()->Enable(WxIdOfCommand(id), false);
}

void CViewCanvas::DeleteMenuCommand(int id) {
  wxFrame* frame = FrameOf(this);
  wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  if (!bar) return;
  wxMenu* menu = nullptr;
  wxMenuItem* item = bar->FindItem(WxIdOfCommand(id), &menu);
  if (item && menu) menu->Destroy(item);
}

void CViewCanvas::RedrawMenuBar() {
  wxFrame* frame = FrameOf(this);
  if (frame && frame->GetMenuBar()) frame->GetMenuBar()->Refresh();
}

int CViewCanvas::MessageBox(const std::string& text, unsigned style, const std::string& caption) {
  if (m_inPaint) {
    CallAfter([this, text, style, caption] { m_messages.Show(text, style, caption); });
    return IDOK;
  }
  return m_messages.Show(text, style, caption);
}

void CViewCanvas::PostCommandToMainWindow(int commandId) {
  wxWindow* top = wxGetTopLevelParent(this);
  if (!top) return;
  auto* command = new wxCommandEvent(wxEVT_MENU, WxIdOfCommand(commandId));
  command->SetEventObject(top);
  wxQueueEvent(top, command);
}

// The kept answer: asking X at every idle update would wait on the clipboard's owner.
bool CViewCanvas::IsClipboardFormatAvailable() {
  CWxClipboard* clipboard = ProgramClipboard();
  return clipboard && clipboard->IsFormatAvailable();
}

// The view's dialogs are the program's dialog table's; the commands whose dialog the table lacks
// stay disabled.
bool CViewCanvas::CanRunDialog(int commandId) { return ::CanRunDialog(commandId); }

bool CViewCanvas::RunSettingsSheet(const DisplayData& display) { return RunSettingsDialog(m_view.get(), display); }

bool CViewCanvas::RunNewTextSheet(CShape& text, CArray<CTool>* tools) { return RunNewTextDialog(text, tools); }

CViewPrinting& CViewCanvas::Printing() {
  if (!m_printing) m_printing = std::make_unique<CViewPrinting>(*m_view, m_messages);
  return *m_printing;
}

void CViewCanvas::RunPrintJob(int commandId) { Printing().Run(commandId); }

bool CViewCanvas::RunNewHoleDialog(CShape& macro, double thicknessMm, const CDPoint& pinMm, CDPoint& placedPinMm,
                                   double& outerDiameterMm) {
  return ::RunNewHoleDialog(macro, thicknessMm, pinMm, placedPinMm, outerDiameterMm);
}

bool CViewCanvas::RunNewDHoleDialog(CShape& dhole, CArray<CTool>* tools, CDPoint& pinMm) {
  return ::RunNewDHoleDialog(dhole, tools, pinMm);
}
