#include "app/view/grid_lines.h"

#include <cmath>

bool IsUsableGridStep(double step) { return std::isfinite(step) && step > 0; }

double ReduceGridOrigin(double origin, double step) {
  if (!std::isfinite(origin)) return 0;
  if (origin <= 0 || !IsUsableGridStep(step)) return origin;
  // The same as subtracting the step while origin - step > 0, without stalling on a huge origin.
  const double r = std::fmod(origin, step);
  return r == 0 ? step : r;
}

std::vector<double> GridPassPositions(double origin, double step, double extent) {
  std::vector<double> lines;
  if (!IsUsableGridStep(step) || !std::isfinite(origin) || !std::isfinite(extent)) return lines;
  const double first = origin == 0 ? origin + step : origin;
  if (!(first < extent)) return lines;
  // Count first: a far negative origin or a tiny step gives too many lines to draw.
  const double count = std::ceil((extent - first) / step);
  if (!(count <= kMaxGridLinesPerPass)) return lines;
  lines.reserve(static_cast<size_t>(count) + 1);
  // The step is at least 1/kMax of the span here, so the sum always moves on.
  for (double x = first; x < extent && lines.size() <= static_cast<size_t>(kMaxGridLinesPerPass); x += step)
    lines.push_back(x);
  return lines;
}
