// The view's window: a GL canvas with its context and the two scroll bars beside it. It carries
// the view's logic (CVelnorView), forwards paint, size, mouse, wheel, key, scroll and context-menu
// events to it and implements what the logic asks of a window (IViewHost). The mouse is held
// while a button is down, so a drag that leaves the window still ends in the view. Client pixels
// are GL's physical pixels: mouse points are scaled by the content scale factor.
#pragma once

#include <wx/panel.h>

#include <memory>
#include <string>

#include "app/view/view_host.h"
#include "platform/command_target.h"
#include "platform/sdi_document.h"

class CVelnorView;
class CViewPrinting;
class IMessageBox;
class wxGLCanvas;
class wxGLContext;
class wxScrollBar;
class wxScrollEvent;
class wxMouseEvent;
class wxKeyEvent;

class CViewCanvas : public wxPanel, public IViewHost, public ISdiView, public ICommandTarget {
 public:
  // A child of parent; message boxes go through messages, which must outlive the window.
  CViewCanvas(wxWindow* parent, IMessageBox& messages);
  ~CViewCanvas() override;

  CVelnorView& View() { return *m_view; }
  // The keys go to the GL canvas, where the view's key handlers listen.
  void SetFocus() override;
  wxGLCanvas* GLCanvas() const { return m_canvas; }
  // The bar of a ScrollBarId.
  wxScrollBar* ScrollBar(int bar) const;
  // Paints so far, for tests that wait for the window to show a state.
  int PaintCount() const { return m_paintCount; }
  // The view cursor id shown over the window, -1 before the first.
  int CursorId() const { return m_cursorId; }
  // The factor from the toolkit's logical pixels to GL's physical ones.
  double PixelScale() const;
  // The print commands with their options; made at the first print.
  CViewPrinting& Printing();

  // --- ISdiView ----------------------------------------------------------------------------
  void OnInitialUpdate() override;
  // Fits the panel to the window at its present size.
  void ZoomAll() override;

  // --- ICommandTarget: the view's menu commands --------------------------------------------
  bool HandleCommand(int id) override;
  bool UpdateCommand(int id, CCmdUI& state) override;

  // --- IViewHost ---------------------------------------------------------------------------
  bool MakeCurrent() override;
  void Invalidate() override;
  void SwapBuffers() override;
  void SetCursor(int cursorId) override;
  void SetStatusPane(int pane, const std::string& text) override;
  void SetScrollRange(int bar, int minPos, int maxPos) override;
  void SetScrollPos(int bar, int pos) override;
  void PostMouseMove(UINT flags, CPoint client) override;
  void ShowPopupMenu(int menuId, int subMenu, CPoint screen) override;
  CPoint ClientToScreen(CPoint client) override;
  CPoint GetCursorPos() override;
  CRect GetWindowRect() override;
  bool HasMenuBar() override;
  bool HasMenuCommand(int id) override;
  void GrayMenuCommand(int id) override;
  void DeleteMenuCommand(int id) override;
  void RedrawMenuBar() override;
  int MessageBox(const std::string& text, unsigned style, const std::string& caption) override;
  void PostCommandToMainWindow(int commandId) override;
  bool IsClipboardFormatAvailable() override;
  bool CanRunDialog(int commandId) override;
  bool RunSettingsSheet(const DisplayData& display) override;
  bool RunNewTextSheet(CShape& text, CArray<CTool>* tools) override;
  void RunPrintJob(int commandId) override;
  bool RunNewHoleDialog(CShape& macro, double thicknessMm, const CDPoint& pinMm, CDPoint& placedPinMm,
                        double& outerDiameterMm) override;
  bool RunNewDHoleDialog(CShape& dhole, CArray<CTool>* tools, CDPoint& pinMm) override;

 private:
  void OnPaint();
  void OnCanvasSize();
  void OnWheel(wxMouseEvent& event);
  void OnScroll(wxScrollEvent& event, int bar);
  void OnMotion(wxMouseEvent& event);
  // Presses, releases and double clicks of the three buttons.
  void OnMouseButton(wxMouseEvent& event);
  // Lets the mouse go when it is held by this window.
  void ReleaseCapture();
  void OnKey(wxKeyEvent& event, bool down);
  // A client point (physical pixels) of a toolkit point on the canvas.
  CPoint ToClient(const wxPoint& logical) const;
  // The key-and-button flags of a mouse event or the keyboard state.
  static UINT MouseFlags(const wxMouseEvent& event);

  IMessageBox& m_messages;
  wxGLCanvas* m_canvas = nullptr;
  wxScrollBar* m_bars[2] = {nullptr, nullptr};
  std::unique_ptr<wxGLContext> m_context;
  std::unique_ptr<CVelnorView> m_view;
  std::unique_ptr<CViewPrinting> m_printing;
  int m_scrollMin[2] = {0, 0};
  int m_scrollMax[2] = {0, 0};
  int m_cursorId = -1;
  bool m_captured = false;  // the mouse is held for a drag that began here
  int m_paintCount = 0;
  bool m_glStateSet = false;
  bool m_inPaint = false;
};
