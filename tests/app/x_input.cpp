#include "x_input.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

bool FakeWheelNotch(bool up) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  const unsigned button = up ? 4 : 5;
  XTestFakeButtonEvent(dpy, button, True, CurrentTime);
  XTestFakeButtonEvent(dpy, button, False, CurrentTime);
  XFlush(dpy);
  XCloseDisplay(dpy);
  return true;
}

std::array<int, 3> ScreenPixel(int x, int y) {
  std::array<int, 3> rgb{-1, -1, -1};
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return rgb;
  XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image) {
    XColor c;
    c.pixel = XGetPixel(image, 0, 0);
    XQueryColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &c);
    rgb = {c.red >> 8, c.green >> 8, c.blue >> 8};
    XDestroyImage(image);
  }
  XCloseDisplay(dpy);
  return rgb;
}
