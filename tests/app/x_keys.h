// Real key presses through XTest for the GUI tests: the X server delivers them to the focused
// window as a keyboard would, with its own auto-repeat while a key is held. Kept apart, as the X
// headers define names that clash with the test framework's.
#pragma once

enum class XKey { Shift, Control, Escape, Delete, F2, F5, F9, A, Menu, Return, Tab, Right, Down };

// Presses (down) or releases a key of the server's keyboard; false without a display.
bool FakeKey(XKey key, bool down);
// Presses and releases a key.
inline bool FakeKeyPress(XKey key) { return FakeKey(key, true) && FakeKey(key, false); }
// Whether the server repeats a held key (the keyboard's auto-repeat is on).
bool ServerRepeatsKeys();
