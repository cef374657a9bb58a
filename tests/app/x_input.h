// Input and screen read-back through X for the GUI tests: the pointer, its buttons, a wheel
// notch (the toolkit's input simulator has no wheel), keys, the colour of a screen pixel and the
// cursor image as the X server shows them. Kept apart, as the X headers define names that clash
// with the test framework's.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One notch up (X button 4) or down (button 5) where the pointer is; false without a display.
bool FakeWheelNotch(bool up);
// Moves the pointer to a screen point; false without a display.
bool FakePointerTo(int x, int y);
// Presses (down) or releases X button 1 (left), 2 (middle) or 3 (right) where the pointer is.
bool FakeButton(unsigned button, bool down);
// Presses or releases a modifier key: 'S' the left Shift, 'C' the left Control.
bool FakeModifier(char which, bool down);
// Presses and releases Escape.
bool FakeEscape();
// Red, green and blue of the screen pixel at (x, y); all -1 without a display.
std::array<int, 3> ScreenPixel(int x, int y);

// The cursor the X server shows now: its size, hot spot and ARGB pixels, row by row.
struct ShownCursor {
  int width = 0, height = 0, hotX = 0, hotY = 0;
  std::vector<uint32_t> argb;
};
ShownCursor ScreenCursor();
