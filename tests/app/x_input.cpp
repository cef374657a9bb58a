/*
 * Sends fake pointer, wheel and key input to the X server and reads back a screen pixel or the
 * cursor. Each function passes a callback to one helper, which opens a connection, runs the
 * callback, syncs and closes. No connection outlives a call, so a button or modifier pressed by
 * one call is held by the server until another call releases it.
 */
#include "x_input.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

namespace {

// Runs fn on a connection of its own, flushed before it closes; false without a display.
template <class Fn>
bool WithDisplay(Fn fn) {
  // The null name takes the display from the DISPLAY environment variable. The result tells only
  // whether the connection opened, not whether the requests of fn worked.
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  fn(dpy);
  // Waits until the server has processed the requests, so a caller that goes on finds the input
  // already injected.
  XSync(dpy, False);
  XCloseDisplay(dpy);
  return true;
}

}  // namespace

bool FakeWheelNotch(bool up) {
  return WithDisplay([up](Display* dpy) {
    // X reports a wheel as buttons, so one notch is a press and a release.
    const unsigned button = up ? 4 : 5;
    XTestFakeButtonEvent(dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(dpy, button, False, CurrentTime);
  });
}

bool FakePointerTo(int x, int y) {
  return WithDisplay([x, y](Display* dpy) { XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, CurrentTime); });
}

bool FakeButton(unsigned button, bool down) {
  return WithDisplay(
      [button, down](Display* dpy) { XTestFakeButtonEvent(dpy, button, down ? True : False, CurrentTime); });
}

bool FakeModifier(char which, bool down) {
  return WithDisplay([which, down](Display* dpy) {
    // Any letter but 'S' gives Control. Keycodes belong to the server's keyboard mapping, hence
    // the lookup.
    const KeyCode code = XKeysymToKeycode(dpy, which == 'S' ? XK_Shift_L : XK_Control_L);
    XTestFakeKeyEvent(dpy, code, down ? True : False, CurrentTime);
  });
}

bool FakeEscape() {
  return WithDisplay([](Display* dpy) {
    const KeyCode code = XKeysymToKeycode(dpy, XK_Escape);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
  });
}

std::array<int, 3> ScreenPixel(int x, int y) {
  // Real channels are 0 to 255, so -1 marks a pixel that could not be read.
  std::array<int, 3> rgb{-1, -1, -1};
  WithDisplay([&](Display* dpy) {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return;
    XColor c;
    c.pixel = XGetPixel(image, 0, 0);
    XQueryColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &c);
    // XColor channels have 16 bits; the upper byte is kept, so 65535 gives 255.
    rgb = {c.red >> 8, c.green >> 8, c.blue >> 8};
    XDestroyImage(image);
  });
  return rgb;
}

ShownCursor ScreenCursor() {
  ShownCursor shown;
  WithDisplay([&](Display* dpy) {
    int event = 0, error = 0;
    // Without XFixes the result keeps its zero size and empty pixels.
    if (!XFixesQueryExtension(dpy, &event, &error)) return;
    XFixesCursorImage* image = XFixesGetCursorImage(dpy);
    if (!image) return;
    shown.width = image->width;
    shown.height = image->height;
    shown.hotX = image->xhot;
    shown.hotY = image->yhot;
    // The pixels come as longs, one ARGB value each.
    shown.argb.assign(image->pixels, image->pixels + size_t{image->width} * image->height);
    XFree(image);
  });
  return shown;
}
