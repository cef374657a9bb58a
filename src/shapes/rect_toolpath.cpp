// The rectangle's tool paths with cavity clearing, its engraving band and its automatic tool.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/tool.h"
#include "core/toolpath.h"
#include "shapes/my_rect.h"
#include "shapes/rect_geometry.h"

int CmyRect::GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                         int flags) {
  RectPathInput in;
  in.box = BoxEdges();
  const double W = GetWidth(), H = GetHeight();
  in.rx = GetParamA();
  in.ry = GetParamB();
  if (W < 2 * in.rx) in.rx = W / 2;
  if (H < 2 * in.ry) in.ry = H / 2;
  // The sharp inset polygon leans only where the outline does.
  if (SlantsApply()) {
    in.slantA = GetSlantA();
    in.slantB = GetSlantB();
  }
  in.mode = m_mode;
  in.r = UsableToolRadius(radius);
  in.factor = factor;

  int status = 0;
  const RectContour kind = BuildRectContour(out, in, outline, &status);
  if (kind == RectContour::kDone) return status;
  if (kind == RectContour::kBoxCoords && !(flags & 1)) TransformPoints(out, this);
  if (MachiningTypeOf(m_mode) == MT_CAVITY) BuildAreaClearingPath(out, 1);
  if (RectPathReversed(m_mode)) ReversePoints(out);
  return 0;
}

void CmyRect::BuildAreaClearingPath(CArray<CDPoint>& out, int world) const {
  CArray<CDPoint> rings;
  BuildClearingRings(rings, BoxEdges(), GetParamA(), GetParamB(), GetToolRadius() * 100, GetCenter(FALSE));
  if (rings.empty()) return;
  if (world) TransformPoints(rings, this);
  out.insert(out.end(), rings.begin(), rings.end());
}

int CmyRect::GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor) {
  const bool reverse = (GetTotalSignX() == -1) != (GetTotalSignY() == -1);
  return BuildEngravingBand(out, BoxEdges(), outline, radius, factor, m_mode, reverse);
}

double CmyRect::GetAutoTool(int& index) const {
  index = -1;
  if (g_toolTable == nullptr) return 0;
  const CArray<CTool>& tools = *g_toolTable;
  const int count = static_cast<int>(std::min<size_t>(tools.size(), INT32_MAX));
  auto endMill = [&](int i) {
    return tools[static_cast<size_t>(i)].GetType() == TOOLTYPE_END_MILL &&
           UsableToolRadius(tools[static_cast<size_t>(i)].GetDiameter()) > 0;
  };
  auto diameter = [&](int i) { return tools[static_cast<size_t>(i)].GetDiameter(); };
  // Whether a tool of that diameter gets a path; built in scratch arrays, the caches stay.
  auto cuts = [&](double dia) {
    CArray<CDPoint> outline, path;
    GetOutline(outline, FALSE, 0);
    // GetToolPath writes only into the array it is given.
    const_cast<CmyRect*>(this)->GetToolPath(path, dia * 100 / 2, outline, 1.001, 0);
    return !path.empty();
  };

  switch (MachiningTypeOf(m_mode)) {
    case MT_CENTER:
      for (int i = 0; i < count; ++i)
        if (endMill(i) && diameter(i) <= m_lineWidth) index = i;
      break;
    case MT_INSIDE:
    case MT_CAVITY:
    case MT_THRU_HOLE: {
      const double ra = GetParamA() / 100, rb = GetParamB() / 100;
      if (ra == 0 || rb == 0) {
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < count; ++i) {
          if (endMill(i) && diameter(i) < best) {
            best = diameter(i);
            index = i;
          }
        }
      } else if (ra == rb) {
        // The last end mill that follows the corner radius, confirmed by a trial path: the
        // stored radius may exceed what a small box leaves of it.
        for (int i = count - 1; i >= 0 && index < 0; --i)
          if (endMill(i) && diameter(i) <= 2 * ra && cuts(diameter(i))) index = i;
      } else {
        for (int i = count - 1; i >= 0 && index < 0; --i)
          if (endMill(i) && cuts(diameter(i))) index = i;
      }
      break;
    }
    case MT_ENGRAVING:
      index = m_toolIndex;
      break;
    default:
      break;
  }
  if (index < 0 || index >= count) return 0;
  return tools[static_cast<size_t>(index)].GetDiameter();
}
