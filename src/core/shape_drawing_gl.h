// Helpers shared by the shape drawing sources: colours, point emission, circles, the display-list
// cache and the preview mapping. Internal to the drawing; the view never needs them.
#pragma once

#include <GL/gl.h>

#include "core/shape.h"

namespace shape_drawing {

// Alpha limited to 100 under DRAW_DIMMED.
inline int DimAlpha(int alpha, int flags) { return (flags & DRAW_DIMMED) != 0 && alpha > 100 ? 100 : alpha; }

// glColor4ub of a COLORREF and an alpha byte.
void SetColor(COLORREF color, int alpha);
// glColor4fv of a fixed colour.
void SetColor(ShapeColorRole role);

// The fill colour of a machining type: the cavity and thru-hole fills, else color with alpha.
void SetTypeFillColor(int type, COLORREF color, int alpha);

// Farthest a drawn point may lie from the origin, in internal units (10 000 km): beyond it a box
// is no panel's, and the tessellator and the float vertices of GL lose or break on it.
constexpr double kMaxDrawnCoordinate = 1e12;
// TRUE when every point is finite and within kMaxDrawnCoordinate.
bool IsDrawable(const CArray<CDPoint>& points);
// Empties points that are not drawable, so the caches hold nothing a draw must not see; the
// shape's own values stay as they are.
void DropUndrawable(CArray<CDPoint>& points);

// The points as one primitive of the mode; close appends the first point again.
void EmitPoints(const CArray<CDPoint>& points, GLenum mode, bool close = false);
// A circle of n points as a line loop.
void Circle(const CDPoint& centre, double radius, int n);
// The tool marks along a tool path (in SC_TOOL_CIRCLE, 1 pixel wide): a circle of startRadius
// at the start, one of the tool radius r at every point but the last, a double one (r / 2 and r)
// at the last. The path line itself is the caller's.
void ToolCircles(const CArray<CDPoint>& path, double r, double startRadius);
// One point primitive of the size (smooth: round), outside any glBegin so names can change.
void Point(double x, double y, float size, bool smooth);

// Tool radius of the shape in 1/100 mm; 0 without a usable tool.
double ToolRadius(const CShape& shape);

// The mapping transform about the pin used by DRAW_LOCAL and the selection frame: translate to
// the pin, rotate by the shape's angle, scale by its signs, translate back.
void ApplyLocalTransform(const CShape& shape);

// The display-list cache of one draw. With caching allowed, an existing list is called (Called()
// is then true and the caller draws nothing more of the cached part); otherwise a new list is
// compiled while it is drawn, and End() closes it. A failed allocation draws without a list.
// displayList is the shape's own.
class CachedList {
 public:
  CachedList(int32_t& displayList, bool allowed);
  ~CachedList() { End(); }
  CachedList(const CachedList&) = delete;
  CachedList& operator=(const CachedList&) = delete;
  bool Called() const { return m_called; }
  bool Compiling() const { return m_compiling; }
  void End();

 private:
  bool m_called = false;
  bool m_compiling = false;
};

// The isotropic preview mapping: window and viewport extents and the viewport origin in pixels
// that put the bounds, grown by a tenth, into the client area with y up.
struct PreviewMapping {
  int windowExtX = 0, windowExtY = 0;
  int viewportExtX = 0, viewportExtY = 0;
  int originX = 0, originY = 0;
};
// false (nothing to map) when the bounds have zero width or height.
bool ComputePreviewMapping(int clientWidth, int clientHeight, const CDRect& bounds, PreviewMapping& out);

}  // namespace shape_drawing
