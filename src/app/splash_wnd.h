// The splash window: the splash picture in a borderless window at the screen's centre, for
// 4750 ms or until the first key or mouse press, which it swallows.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CSplashWnd;

extern bool g_splashEnabled;   // whether a splash may be shown
extern CSplashWnd* g_pSplash;  // the one splash, nullptr when none

inline constexpr int SPLASH_TIMER_ID = 1;
inline constexpr int kSplashMilliseconds = 4750;
inline constexpr int IDB_SPLASH = 204;

// The splash object; it owns its window and deletes itself when the window goes.
class CSplashWnd {
 public:
  // Sets whether a splash may be shown.
  static void Enable(bool enable);
  // Shows the splash, unless splashes are disabled or one is already shown.
  static void Show(int bitmapId, wxWindow* parent);
  // Hides the splash on a key or button press; true when the event is to be swallowed.
  static bool FilterMessage(const wxEvent& event);
  // Closes the splash and redraws the main window.
  void Hide();

  wxFrame* Window() const { return m_window; }
  const wxTimer& Timer() const { return m_timer; }

 private:
  CSplashWnd(const wxBitmap& bitmap, wxWindow* parent);
  ~CSplashWnd();
  CSplashWnd(const CSplashWnd&) = delete;
  CSplashWnd& operator=(const CSplashWnd&) = delete;

  wxBitmap m_bitmap;
  wxFrame* m_window = nullptr;
  wxTimer m_timer;
  bool m_hidden = false;
};
