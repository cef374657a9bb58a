// CmyPolyline: an open chain of straight segments through any number of vertices, each kept as
// fractions of the shape's unrotated box so that moving, resizing and rotating the box carry the
// vertices along. The text derives from it and reuses the vertex storage, the bounds, the drawing
// (line strips broken where IsGlyphBreak says a new contour starts) and the status text.
#pragma once

#include <string>

#include "core/shape.h"

// Results of CmyPolyline::DeletePoint.
enum DeletePointResult : int {
  DELETE_POINT_NONE = 0,     // no vertex of that index: nothing changed
  DELETE_POINT_VERTEX = 1,   // the vertex was removed
  DELETE_POINT_REMOVED = 2,  // the polyline had two vertices or fewer and is deleted: do not use it
};

class CmyPolyline : public CShape {
 public:
  static constexpr ShapeType kType = SHAPE_POLYLINE;
  static constexpr const char* kClassName = "CmyPolyline";
  // Points in a milled-area band of one segment (BuildSlotOutline with 20 per half circle).
  static constexpr int kBandPoints = 40;

  // An engraving (Left side, tool diameter, values from the tool table) with tool 7, named
  // "Polyline", without vertices; its creator gives it the first segment with SetRectPts.
  CmyPolyline();
  // As CShape's copy, with the other's vertices.
  CmyPolyline(const CmyPolyline& other) = default;

  // The shape attributes and the vertices of other; returns *this.
  CmyPolyline& CopyFrom(const CmyPolyline& other);
  using CShape::CopyFrom;

  // ---- Record, identity and lifetime (my_polyline.cpp) -----------------------------------------
  const CRuntimeClass* GetRuntimeClass() const override;
  // Tag 6, version 1, the shape record, int32 count, count pairs of float64 fractions (x, y).
  // Loading ignores the version, refuses a negative count or one the rest of the input cannot
  // hold with the format error, and ends with SaveState.
  void Serialize(CArchive& ar) override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  // True when the vertex array holds no memory.
  bool OwnMembersFreeNothing() const { return m_points.capacity() == 0; }
  BOOL IsOpenPath() const override;
  int GetType() const override;
  // Frees the vertices.
  void DeleteChildren() override;
  // Drops every vertex and its memory (the text drops its point types as well).
  virtual void FreePoints();

  // ---- Vertices (my_polyline.cpp) --------------------------------------------------------------
  // Points are in the unrotated box's coordinates (the view passes WorldToLocal of a panel point).
  // Makes the polyline the single segment p1-p2 in the box of the two points.
  void SetRectPts(const CDPoint& p1, const CDPoint& p2) override;
  // Adds a vertex: index -1 or the last index (or the count) appends, any other vertex index
  // inserts before it, so 0 prepends; any other index adds nothing. The box is refitted.
  void AddPoint(const CDPoint& point, int index) override;
  // Replaces the vertices by n integer points; the box is refitted, except for a text.
  void AddPoints(const POINT* points, int n) override;
  // The same for box points in doubles, with one refit for all of them (a whole pen-down run of
  // a plot at once, instead of a refit per appended vertex).
  void ReplacePoints(const CArray<CDPoint>& points);
  // Moves vertex index to point and refits the box: 1, or 0 for an index outside the vertices.
  int MovePoint(int index, const CDPoint& point);
  // Removes vertex index, or with two vertices or fewer the whole polyline from its list or
  // itself: a DeletePointResult.
  int DeletePoint(int index);
  // The box point of vertex index, mapped through the shape and its groups when transform is
  // set: 1, or 0 (out untouched) for an index outside the vertices.
  int GetWorldPoint(int index, CDPoint& out, int transform) const;
  // The number of vertices.
  int GetPointCount() const { return static_cast<int>(m_points.size()); }
  // The vertex fractions of the box (x from the left edge in widths, y from the bottom edge in
  // heights).
  const CArray<CDPoint>& GetFractions() const { return m_points; }

  // ---- Geometry (my_polyline.cpp) --------------------------------------------------------------
  // First and last vertex mapped through the shape and its groups; the pin without vertices.
  CDPoint GetStartPoint() const override;
  CDPoint GetEndPoint() const override;
  // The bounds of the vertices mapped through the shape and all its groups; flags 2: of the
  // cached outline; flags 1 grows every side by the tool radius.
  CDRect GetBoundRect(int flags) override;
  // The vertices' box points in order, mapped to the world when world is set; their number.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double unused) const override;
  // "Width: W   Height: H  Angle: A °  " (no pin), or the four edges for a unit word whose
  // second byte is 1; returns 1.
  int GetStatusText(std::string& out, int unitWord, int originX, int originY) const override;
  // As CShape::MoveTo; the unused kind points stay.
  CDPoint MoveTo(double x, double y, int flag) override;
  // Reverses the vertex order and swaps the contour side (two vertices or more).
  void ReverseDirection() override;
  // The shape's flip, then ReverseDirection.
  void FlipH(int unused) override;
  void FlipV(int unused) override;
  // Refits the box to the vertices and expresses them again as fractions of it; a polyline
  // without vertices keeps its box.
  void RecalcBounds() override;
  // The box follows the vertices: these setters do nothing.
  void SetRectInt(int left, int top, int right, int bottom) override;
  void SetRectRect(const CDRect& rect) override;
  void SetRectD(double x1, double y1, double x2, double y2) override;
  void SetRectFromRECT(const RECT& rect) override;
  void SetRectFromCDRect(const CDRect& rect) override;
  void SetRectXYXY(double x1, double y1, double x2, double y2) override;

  // ---- Tool paths and areas (polyline_paths.cpp) -----------------------------------------------
  // The outline itself for the centre, cavity, engraving and through-cut types; the offset path
  // with round outer corners for outside and inside; nothing for any other type. Returns 0.
  int GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                  int spare) override;
  // One band of kBandPoints points per segment, whatever the machining type; none (out emptied)
  // for fewer than 2 points, out untouched for a radius that is not positive. Returns 0.
  int GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor) override;

  // ---- Drawing (my_polyline_drawing.cpp) --------------------------------------------------------
  // OpenGL: line strips broken at glyph breaks or the filled bands, and the tool-path overlay of
  // a selected shape; a painter: the bands filled white. Returns FALSE.
  int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) override;
  // SEL_VERTEX_LINE or SEL_BOX_FRAME: the vertex line or the box, and the vertex grips named
  // [pick name, PICK_VERTEX, index] unless the width or height is locked; otherwise the frame.
  int DrawSelection(CDC* dc, double scale, int flags) override;

 protected:
  // The box the vertex fractions refer to: world width and height, left and bottom edges.
  struct BoxFrame {
    double width, height, left, bottom;
  };
  BoxFrame GetBoxFrame() const;
  // The box point of a fraction.
  static CDPoint BoxPoint(const BoxFrame& box, const CDPoint& fraction) {
    return CDPoint(fraction.x * box.width + box.left, fraction.y * box.height + box.bottom);
  }
  // The fraction of a box point as the vertex operations store it: a box side of length 0 takes
  // the distance to the point as its length (the pin moving by half of it), or stores 0.
  CDPoint StoreFraction(BoxFrame& box, const CDPoint& point);
  // Appends one band per segment of outline to out (sized before), leaving out the segment that
  // ends on a glyph break when skipGlyphBreaks is set. False when the radius gives no band.
  bool AppendSegmentBands(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline,
                          bool skipGlyphBreaks) const;

  CArray<CDPoint> m_points;  // vertex fractions of the unrotated box
};
