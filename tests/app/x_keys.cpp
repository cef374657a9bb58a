/*
 * Injects single key events through XTest and asks the server about auto-repeat, on a connection
 * opened for each call. A key goes from XKey to a keysym and from there to a keycode of the
 * server's mapping.
 */
#include "x_keys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

KeySym SymOf(XKey key) {
  switch (key) {
    case XKey::Shift:
      return XK_Shift_L;
    case XKey::Control:
      return XK_Control_L;
    case XKey::Escape:
      return XK_Escape;
    case XKey::Delete:
      return XK_Delete;
    case XKey::F2:
      return XK_F2;
    case XKey::F5:
      return XK_F5;
    case XKey::F9:
      return XK_F9;
    case XKey::A:
      return XK_a;
    case XKey::Menu:
      return XK_Menu;
    case XKey::Return:
      return XK_Return;
    case XKey::Tab:
      return XK_Tab;
    case XKey::Right:
      return XK_Right;
    case XKey::Down:
      return XK_Down;
  }
  // Reached only by a value outside the enumerators.
  return NoSymbol;
}

}  // namespace

bool FakeKey(XKey key, bool down) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  const KeyCode code = XKeysymToKeycode(dpy, SymOf(key));
  // Keycode 0 means no key carries the symbol: nothing is sent and the result is false.
  const bool ok = code != 0 && XTestFakeKeyEvent(dpy, code, down ? True : False, CurrentTime);
  XFlush(dpy);
  XCloseDisplay(dpy);
  return ok;
}

// Also false without a display.
bool ServerRepeatsKeys() {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  XKeyboardState state;
  XGetKeyboardControl(dpy, &state);
  XCloseDisplay(dpy);
  return state.global_auto_repeat == AutoRepeatModeOn;
}
