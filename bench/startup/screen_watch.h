// Watches what the X screen shows, through the DAMAGE extension: after every change on the screen
// it reads one row of pixels across the screen's middle. Kept apart, as the X headers define names
// that clash with other headers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ScreenWatch {
 public:
  ScreenWatch() = default;
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // Opens $DISPLAY; an empty text when it did, else what went wrong.
  std::string Open();
  // Whether a window manager manages screen 0.
  bool Managed() const;
  // Waits until the middle row shows rgb (0xRRGGBB) across at least a quarter of the screen's
  // width (shown), or until it no longer does (!shown). False when timeoutMs passed first or
  // when keepWaiting returned false.
  bool WaitFor(uint32_t rgb, bool shown, const std::function<bool()>& keepWaiting, int timeoutMs);

 private:
  // The pixels of the middle row that show rgb, give or take a little.
  int CountInRow(uint32_t rgb);

  struct _XDisplay* m_dpy = nullptr;
  unsigned long m_root = 0;
  unsigned long m_damage = 0;
  int m_damageEvent = 0;
  int m_width = 0, m_height = 0;
};
