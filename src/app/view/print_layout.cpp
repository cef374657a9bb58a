#include "app/view/print_layout.h"

#include <algorithm>
#include <cmath>

#include "app/view/scene_flags.h"
#include "core/units.h"

namespace {

// Hundredths of a millimetre to the inch.
constexpr double kUnitsPerInch = 2540.0;
// What the printable area leaves off the printer's own printable width and height.
constexpr int kAreaAllowance = 20;

int MmToPixels(double mm, int dpi) {
  if (!std::isfinite(mm) || mm <= 0) return 0;
  return RoundToInt(mm * dpi / 25.4);
}

// w or h of the bitmap: the next multiple of 8 above the size (a multiple of 8 grows too).
int BitmapSide(int size) { return (size / 8 + 1) * 8; }

}  // namespace

PrintablePage ComputePrintablePage(CSize paperPx, CSize dpi, double leftMm, double topMm, double rightMm,
                                   double bottomMm) {
  PrintablePage page;
  page.left = MmToPixels(leftMm, dpi.cx);
  page.top = MmToPixels(topMm, dpi.cy);
  const long long cx = static_cast<long long>(paperPx.cx) - page.left - MmToPixels(rightMm, dpi.cx) - kAreaAllowance;
  const long long cy = static_cast<long long>(paperPx.cy) - page.top - MmToPixels(bottomMm, dpi.cy) - kAreaAllowance;
  page.area = CSize{static_cast<int32_t>(std::max(cx, 0LL)), static_cast<int32_t>(std::max(cy, 0LL))};
  return page;
}

PrintLayout ComputePrintLayout(CSize panel, CSize area, CSize dpi, const PrintOptions& options) {
  PrintLayout l;
  if (panel.cx <= 0 || panel.cy <= 0 || area.cx <= 0 || area.cy <= 0 || dpi.cx <= 0 || dpi.cy <= 0) return l;
  const double W = panel.cx, H = panel.cy;
  if (options.fitToPage) {
    // The aspect as a float, as the printed proportions have always been worked out.
    const float aspect = static_cast<float>(H) / static_cast<float>(W);
    if (static_cast<float>(area.cx) * aspect < static_cast<float>(area.cy)) {
      l.w = area.cx;
      l.h = static_cast<int>(std::trunc(static_cast<float>(area.cx) * aspect));
    } else {
      l.w = static_cast<int>(std::trunc(static_cast<float>(area.cy) / aspect));
      l.h = area.cy;
    }
  } else {
    const double sx = options.scaleX, sy = options.scaleY;
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0) return l;
    // In doubles first: a huge factor must end at the area's limit, not wrap or clamp at INT_MAX.
    double w = W * sx * dpi.cx / kUnitsPerInch;
    double h = H * sy * dpi.cy / kUnitsPerInch;
    // A product beyond the doubles is as too large as any other.
    if (std::isnan(w) || std::isnan(h)) return l;
    l.tooLarge = RoundToInt(w) > area.cx || RoundToInt(h) > area.cy;
    w = std::min(w, static_cast<double>(area.cx));
    h = std::min(h, static_cast<double>(area.cy));
    l.w = RoundToInt(w);
    l.h = RoundToInt(h);
  }
  // A tiny factor or a sliver of a panel: nothing that could be printed.
  if (l.w < 1 || l.h < 1) return PrintLayout{};
  l.sx = static_cast<float>(l.w) / static_cast<float>(W);
  l.sy = static_cast<float>(l.h) / static_cast<float>(H);
  l.bw = BitmapSide(l.w);
  l.bh = BitmapSide(l.h);
  l.x0 = std::max((area.cx - l.bw) / 2, 0);
  l.y0 = std::max((area.cy - l.bh) / 2, 0);
  l.valid = true;
  return l;
}

PrintRenderSize LimitPrintBitmap(int bw, int bh) {
  PrintRenderSize r{std::max(bw, 1), std::max(bh, 1), 1.0};
  double k = 1.0;
  k = std::min(k, static_cast<double>(kMaxPrintBitmapSide) / r.width);
  k = std::min(k, static_cast<double>(kMaxPrintBitmapSide) / r.height);
  const double pixels = static_cast<double>(r.width) * r.height;
  if (pixels > static_cast<double>(kMaxPrintBitmapPixels)) k = std::min(k, std::sqrt(kMaxPrintBitmapPixels / pixels));
  if (k >= 1.0) return r;
  r.width = std::max(1, static_cast<int>(std::floor(r.width * k)));
  r.height = std::max(1, static_cast<int>(std::floor(r.height * k)));
  r.factor = k;
  return r;
}

int PrintSceneFlags(const PrintOptions& options, bool preview) {
  int flags = SCENE_NO_SCROLL | SCENE_PRINT;
  if (options.printGrid) flags |= SCENE_GRID;
  if (options.background) flags |= SCENE_PANEL;
  if (preview) flags |= SCENE_PREVIEW;
  return flags;
}
