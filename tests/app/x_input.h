// Input and screen read-back through X for the GUI tests: a wheel notch (the toolkit's input
// simulator has no wheel) and the colour of a screen pixel as the X server shows it. Kept apart,
// as the X headers define names that clash with the test framework's.
#pragma once

#include <array>

// One notch up (X button 4) or down (button 5) where the pointer is; false without a display.
bool FakeWheelNotch(bool up);
// Red, green and blue of the screen pixel at (x, y); all -1 without a display.
std::array<int, 3> ScreenPixel(int x, int y);
