// CmySpline: a cubic Bezier curve through the two end points of a line and two control points,
// the first belonging to the start and the second to the end. Like the end points, the control
// points are absolute at top level and fractions of the parent's unrotated box inside a group.
// It keeps the line's end points, box getters (the box of the end points), direction, chord,
// drawing and locks; the line's bulge is not used.
#pragma once

#include <array>
#include <string>

#include "shapes/my_line.h"

class CmySpline : public CmyLine {
 public:
  static constexpr ShapeType kType = SHAPE_SPLINE;
  static constexpr const char* kClassName = "CmySpline";

  // A line's defaults named "Spline"; the control points on the start until SetRectPts.
  CmySpline();
  CmySpline(const CmySpline& other) = default;
  // The shape attributes, both control points and both backups; returns *this.
  CmySpline& CopyFrom(const CmySpline& other);
  using CShape::CopyFrom;
  // The control points are plain values.
  bool OwnMembersFreeNothing() const { return true; }

  // ---- Record and identity (my_spline.cpp) ----
  const CRuntimeClass* GetRuntimeClass() const override;
  // Tag 4, version 1, the shape record (with the end points), then control points 1 and 2 as
  // two doubles each; loading accepts any version and ends with SaveState.
  void Serialize(CArchive& ar) override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  int GetType() const override;

  // ---- Geometry (my_spline.cpp) ----
  // The control points in the parent's unrotated frame (absolute at top level).
  CDPoint GetControlPoint1() const;
  CDPoint GetControlPoint2() const;
  // |s - c1| + |c1 - c2| + |c2 - e|.
  double GetControlPolygonLength() const;
  // n samples of the curve at t = i / (n - 1) into pts when given; returns the box of the end
  // points grown by the samples (no samples for n <= 3).
  CDRect EvalBezier(CDPoint* pts, int n) const;
  // About one point per half millimetre of control polygon, at least 5; with world set mapped
  // through the groups. Returns the number of points.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double unused) const override;
  // The box of the curve sampled once per millimetre of control polygon (the end points' box for
  // a control polygon shorter than 4 mm).
  CDRect GetRect() const override;

  // ---- Setters and transforms (my_spline.cpp) ----
  // The line's SetRectPts; the control points go to the thirds of the chord (a straight curve).
  void SetRectPts(const CDPoint& a, const CDPoint& b) override;
  // which 1 or 2: that control point (raw); any other value changes nothing.
  void SetControlPoint(int which, const CDPoint& p);
  // One end at top level (raw), nothing else touched; inside a group nothing changes.
  void MoveStartPoint(const CDPoint& p);
  void MoveEndPoint(const CDPoint& p);
  // Turns the curve about the chord midpoint, at top level and unless rotation is locked.
  void SetAngle(double degrees) override;
  // Turns the curve about centre by the angle from `from` to `to` at top level, lock or not.
  void RotateAbout(const CDPoint& centre, const CDPoint& from, const CDPoint& to) override;
  // As the line's, the control points moving with the ends on each axis that moves.
  CDPoint MoveTo(double x, double y, int flag) override;
  // The mirror image about the chord midpoint, run from the mirrored end to the mirrored start.
  void FlipH(int unused) override;
  void FlipV(int unused) override;
  // The same curve run the other way: ends and control points swapped, the contour side too.
  void ReverseDirection() override;
  void AttachTo(CShapeList* list) override;
  void Detach() override;
  void SaveState() override;
  void RestoreState() override;

  // ---- Texts (my_spline.cpp) ----
  // Chord and angle; with the second byte of the unit word 1 the end points plus the origin.
  int GetStatusText(std::string& out, int unitWord, int originX, int originY) const override;

  // ---- Drawing (my_spline_drawing.cpp) ----
  // The dashed handles, the curve and the four grips; 1 when selected.
  int DrawSelection(CDC* dc, double scale, int flags) override;

  CDPoint m_control1;
  CDPoint m_control1Saved;
  CDPoint m_control2;
  CDPoint m_control2Saved;

 private:
  // The four raw points: start, end and both controls.
  std::array<CDPoint*, 4> RawPoints() { return {&m_point1, &m_point2, &m_control1, &m_control2}; }
};
