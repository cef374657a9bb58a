#include "screen_watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>

namespace {

// Per channel: llvmpipe clears to the exact colour; a little room for a dithering server.
constexpr int kTolerance = 2;

int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long bits = mask >> shift;
  return static_cast<int>(((pixel >> shift) & bits) * 255 / bits);
}

}  // namespace

ScreenWatch::~ScreenWatch() {
  if (!m_dpy) return;
  if (m_damage) XDamageDestroy(m_dpy, m_damage);
  XCloseDisplay(m_dpy);
}

std::string ScreenWatch::Open() {
  m_dpy = XOpenDisplay(nullptr);
  if (!m_dpy) return "no X display (run under xvfb-run)";
  int error = 0;
  if (!XDamageQueryExtension(m_dpy, &m_damageEvent, &error)) return "the X server has no DAMAGE extension";
  m_root = DefaultRootWindow(m_dpy);
  m_width = DisplayWidth(m_dpy, DefaultScreen(m_dpy));
  m_height = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  // Drawing into any window on the screen damages the root window's contents.
  m_damage = XDamageCreate(m_dpy, m_root, XDamageReportNonEmpty);
  XSync(m_dpy, False);
  return {};
}

bool ScreenWatch::Managed() const {
  return m_dpy && XGetSelectionOwner(m_dpy, XInternAtom(m_dpy, "WM_S0", False)) != None;
}

int ScreenWatch::CountInRow(uint32_t rgb) {
  XImage* row = XGetImage(m_dpy, m_root, 0, m_height / 2, static_cast<unsigned>(m_width), 1, AllPlanes, ZPixmap);
  if (!row) return 0;
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  int count = 0;
  for (int x = 0; x < m_width; ++x) {
    const unsigned long p = XGetPixel(row, x, 0);
    if (std::abs(Channel(p, row->red_mask) - r) <= kTolerance &&
        std::abs(Channel(p, row->green_mask) - g) <= kTolerance &&
        std::abs(Channel(p, row->blue_mask) - b) <= kTolerance)
      ++count;
  }
  XDestroyImage(row);
  return count;
}

bool ScreenWatch::WaitFor(uint32_t rgb, bool shown, const std::function<bool()>& keepWaiting, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // The damage so far is taken before the row is read: a change after the read reports again.
    XDamageSubtract(m_dpy, m_damage, None, None);
    if ((CountInRow(rgb) * 4 >= m_width) == shown) return true;
    bool damaged = false;
    while (!damaged) {
      while (XPending(m_dpy)) {
        XEvent e;
        XNextEvent(m_dpy, &e);
        if (e.type == m_damageEvent + XDamageNotify) damaged = true;
      }
      if (damaged) break;
      if (std::chrono::steady_clock::now() > deadline || !keepWaiting()) return false;
      // A change reports at once; the timeout only looks after the deadline and the process.
      pollfd fd{ConnectionNumber(m_dpy), POLLIN, 0};
      poll(&fd, 1, 20);
    }
  }
}
