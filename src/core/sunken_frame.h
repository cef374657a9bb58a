// The sunken frame that the dialogs paint around their previews.
#pragma once

class CDC;

// Fills the preview rectangle (pixels, y down: left, top, width, height) white and draws three
// 3D frames around it, each one pixel further out: dark top-left and light bottom-right edges.
// The frames lie outside the rectangle, so the painter is the one of the preview's parent.
void PaintSunkenFrame(CDC& dc, int left, int top, int width, int height);
