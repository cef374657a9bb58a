#include "app/splash_wnd.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/display.h>

#include "app/tool_images.h"

bool g_splashEnabled = false;
CSplashWnd* g_pSplash = nullptr;

void CSplashWnd::Enable(bool enable) { g_splashEnabled = enable; }

void CSplashWnd::Show(int bitmapId, wxWindow* parent) {
  if (!g_splashEnabled || g_pSplash) return;
  if (bitmapId != IDB_SPLASH) return;  // the only picture there is; any other fails like a missing bitmap
  const wxBitmap bitmap = SplashBitmap();
  if (!bitmap.IsOk()) return;
  g_pSplash = new CSplashWnd(bitmap, parent);
}

bool CSplashWnd::FilterMessage(const wxEvent& event) {
  if (!g_pSplash) return false;
  const wxEventType t = event.GetEventType();
  // The key arrives first as CHAR_HOOK: swallowing it keeps accelerators and the view's key
  // handler from seeing the key at all.
  if (t == wxEVT_CHAR_HOOK || t == wxEVT_KEY_DOWN || t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN ||
      t == wxEVT_MIDDLE_DOWN) {
    g_pSplash->Hide();
    return true;
  }
  return false;
}

CSplashWnd::CSplashWnd(const wxBitmap& bitmap, wxWindow* parent) : m_bitmap(bitmap) {
  m_window = new wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, m_bitmap.GetSize(),
                         wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_NONE | (parent ? wxFRAME_FLOAT_ON_PARENT : 0));
  m_timer.SetOwner(m_window, SPLASH_TIMER_ID);
  m_window->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_window->SetCursor(wxCursor(wxCURSOR_ARROW));
  m_window->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(m_window);
    dc.DrawBitmap(m_bitmap, 0, 0);
  });
  m_window->Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { Hide(); }, SPLASH_TIMER_ID);
  m_window->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    e.Skip();
    Hide();
  });
  // The window owns this object from here on: it goes when the window is destroyed.
  m_window->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    e.Skip();
    if (e.GetEventObject() == m_window) delete this;
  });
  // The centre of the screen's work area, halves rounded toward zero. (SetClientSize on a
  // borderless GTK window gives 1 x 1: set the whole size.)
  const wxRect r = wxDisplay(static_cast<unsigned>(0)).GetClientArea();
  m_window->SetSize(r.x + (r.width - m_bitmap.GetWidth()) / 2, r.y + (r.height - m_bitmap.GetHeight()) / 2,
                    m_bitmap.GetWidth(), m_bitmap.GetHeight());
  m_timer.StartOnce(kSplashMilliseconds);
  // Shown without taking the focus: keys stay with the main window, where the filter sees them.
  m_window->Show(true);
  m_window->Update();
}

CSplashWnd::~CSplashWnd() {
  if (g_pSplash == this) g_pSplash = nullptr;
}

void CSplashWnd::Hide() {
  if (m_hidden) return;
  m_hidden = true;
  // Nobody may see this splash from now on; wx destroys the window (and with it this object) later.
  if (g_pSplash == this) g_pSplash = nullptr;
  m_timer.Stop();
  m_window->Show(false);
  m_window->Destroy();
  wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (main && main != m_window && !main->IsBeingDeleted()) {
    main->Refresh();
    main->Update();
  }
}
