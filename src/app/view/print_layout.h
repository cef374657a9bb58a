// Where a printed panel goes on the page: the printable area of a page, the size of the panel in
// printer pixels (true size by the scale factors, or fitted keeping its aspect), the bitmap that
// holds it and its place. Plain arithmetic, so that the print job and its tests agree.
#pragma once

#include "platform/compat.h"

// The choices of the print options dialog that the print pass reads.
struct PrintOptions {
  BOOL fitToPage = FALSE;   // fill the printable area, keeping the panel's aspect
  BOOL mirror = FALSE;      // the panel flipped left to right
  BOOL printGrid = FALSE;   // the grid lines
  BOOL background = FALSE;  // the panel filled in its colour
  double scaleX = 1.0;      // 1.0 prints the panel at its true size
  double scaleY = 1.0;
};

// The printable part of a page, in printer pixels from the paper's top-left corner.
struct PrintablePage {
  CSize area;             // what may be printed on, less the 20-pixel allowance
  int left = 0, top = 0;  // its top-left corner on the paper
};

// The page of paper pixels (paperPx) at dpi with margins in millimetres; an area that the
// margins use up is empty.
PrintablePage ComputePrintablePage(CSize paperPx, CSize dpi, double leftMm, double topMm, double rightMm,
                                   double bottomMm);

struct PrintLayout {
  bool valid = false;     // false: no panel size or no printable area, nothing to print
  bool tooLarge = false;  // the scaled panel did not fit and was limited, each side on its own
  int w = 0, h = 0;       // the panel in printer pixels
  int bw = 0, bh = 0;     // the bitmap: w and h raised to the next multiple of 8 above them
  double sx = 0, sy = 0;  // panel units to bitmap pixels
  int x0 = 0, y0 = 0;     // the bitmap's top-left corner within the printable area
};

// The layout of a panel of panel (1/100 mm) on area at dpi. Sizes are worked out in doubles and
// limited before they become integers, so no scale factor can overflow them.
PrintLayout ComputePrintLayout(CSize panel, CSize area, CSize dpi, const PrintOptions& options);

// The bitmap is drawn at a lower resolution beyond these (the page scales it up): a side the
// off-screen context cannot reach, or more pixels than memory should hold for one page.
constexpr int kMaxPrintBitmapSide = 16384;
constexpr long long kMaxPrintBitmapPixels = 36'000'000;

// The size the bitmap is rendered at, and factor = rendered / layout size (1 when it fits).
struct PrintRenderSize {
  int width = 0, height = 0;
  double factor = 1.0;
};
PrintRenderSize LimitPrintBitmap(int bw, int bh);

// The scene flags of a print pass with these options.
int PrintSceneFlags(const PrintOptions& options, bool preview);
