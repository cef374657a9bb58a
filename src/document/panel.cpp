#include "document/panel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/units.h"
#include "document/material_table.h"

PanelProperties::PanelProperties() {
  m_intParams[kMaterialSlot] = 1;
  m_intParams[kColorSlot] = 5;
  m_byteParams[kSymmetricXYSlot] = 1;
  m_byteParams[kIdenticalCornersSlot] = 1;
}

namespace {

// A radius as the outline may use it. The radii come unchecked from the design file: values
// that are not finite, or so large that the single-precision ellipse points could not hold
// them, count as square corners.
double UsableRadius(double r) {
  if (!std::isfinite(r) || std::fabs(r) > kMaxCornerRadius) return 0;
  return r;
}

// Points of a quarter ellipse of the root-mean-square radius, one per 0.5 mm, at least 10.
int CornerPointCount(double rx, double ry) {
  const int k = RoundToInt(EllipseMeanRadius(rx, ry) * std::numbers::pi / 2 / 0.5);
  return std::clamp(k, 10, kMaxCornerPoints);
}

}  // namespace

double PanelProperties::BuildPanelOutline(CArray<CDPoint>& out) const {
  const double w = m_panelSize.cx / 100.0;
  const double h = m_panelSize.cy / 100.0;
  double x[5], y[5];
  int k[5];
  for (int i = 1; i <= 4; ++i) {
    x[i] = UsableRadius(GetCornerRadiusX(i));
    y[i] = UsableRadius(GetCornerRadiusY(i));
    k[i] = CornerPointCount(x[i], y[i]);
  }

  out.assign(static_cast<size_t>(k[1] + k[2] + k[3] + k[4] + 4), CDPoint(0.0, 0.0));
  int p = 0;
  auto corner = [&](double cx, double cy, int i, float start) {
    int written = 0;
    BuildEllipsePoints(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(x[i]),
                       static_cast<float>(y[i]), start, -90.0f, k[i], &out, &written, static_cast<size_t>(p));
    p += written;
  };
  // Where an edge between two corners has no length, the next corner's first point takes the
  // place of this corner's last, so no point is repeated.
  corner(x[1], h - y[1], 1, 180.0f);
  if (w - x[2] <= x[1]) --p;
  corner(w - x[2], h - y[2], 2, 90.0f);
  if (y[3] >= h - y[2]) --p;
  corner(w - x[3], y[3], 3, 0.0f);
  if (w - x[3] <= x[4]) --p;
  corner(x[4], y[4], 4, -90.0f);
  if (h - y[1] <= y[4]) --p;

  out.resize(static_cast<size_t>(p));
  return GetPolylineLength(out, TRUE);
}

COLORREF PanelProperties::GetPanelColor() const {
  const MaterialEntry* material = FindMaterial(m_intParams[kMaterialSlot]);
  if (!material) return kUnknownPanelColor;
  const MaterialColorEntry* color = FindMaterialColor(*material, m_intParams[kColorSlot]);
  return color ? color->m_color : kUnknownPanelColor;
}
