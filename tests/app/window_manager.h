// A real window manager (openbox) on the test's display, for the tests whose behaviour only a
// window manager gives: maximising, focus, stacking. Kept apart, as the X headers define names
// that clash with the test framework's.
#pragma once

#include <string>
#include <vector>

class WindowManager {
 public:
  WindowManager() = default;
  ~WindowManager() { Stop(); }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Starts openbox on $DISPLAY and waits until it manages the screen; an empty text when it does,
  // else what went wrong. The manager ends with this object, and with the test program.
  std::string Start();
  // Ends the manager started here; the windows stay, unmanaged.
  void Stop();

 private:
  int m_pid = -1;
};

// The title of the window the window manager calls active; empty when there is none.
std::string ActiveWindowTitle();
// The titles (_NET_WM_NAME) of the windows right under the root, of every program on the display;
// with no window manager these are the programs' own top-level windows.
std::vector<std::string> TopLevelTitles();
