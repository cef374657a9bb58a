// CmyEllipse: an ellipse inscribed in its box, a rectangle whose corner radii are always half its
// width and height, so that the rectangle's outline, paths and drawing come out as the ellipse.
// It also carries an angular range (start and signed sweep) that it stores, copies and edits but
// never draws; the arc, derived from it, is the part of the ellipse over that range.
#pragma once

#include <string>

#include "shapes/my_rect.h"

class CmyEllipse : public CmyRect {
 public:
  static constexpr ShapeType kType = SHAPE_ELLIPSE;
  static constexpr const char* kClassName = "CmyEllipse";

  // The rectangle's defaults (a through cut, tool 5), start 0, sweep 360, no slants, named
  // "Ellipse".
  CmyEllipse();
  CmyEllipse(const CmyEllipse& other) = default;

  // CShape::CopyFrom, then both angles and their saved twins; returns *this.
  using CShape::CopyFrom;
  CmyEllipse& CopyFrom(const CmyEllipse& other);

  const CRuntimeClass* GetRuntimeClass() const override;
  // Tag, version 1, the shape record, start angle and sweep (doubles, degrees). Loading accepts
  // any version, refuses angles that are no finite number with the format error, brings the
  // start into [-180, 180] and the sweep into [-360, 360], and ends with SaveState.
  void Serialize(CArchive& ar) override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  int GetType() const override;
  // The angles hold no memory.
  bool OwnMembersFreeNothing() const { return true; }

  // Half the width and half the height, computed on every call.
  double GetParamA() const override;
  double GetParamB() const override;
  // The radii follow the box: these do nothing.
  void SetParamA(double value) override;
  void SetParamB(double value) override;
  void SetParamAB(double value) override;

  // The shape's backup plus both angles.
  void SaveState() override;
  void RestoreState() override;

  // Every change of the box keeps the stored radii current (UpdateRadii), so that the record
  // and the raw parameter getters agree with the geometry.
  void SetRectFromRECT(const RECT& rect) override;
  void SetRectFromCDRect(const CDRect& rect) override;
  void SetRectXYXY(double x1, double y1, double x2, double y2) override;
  void SetCircle(const CDPoint& centre, double radius) override;
  void FitToRect(const CDRect& rect, int flag) override;
  void SetWidth(double value, BOOL raw) override;
  void SetHeight(double value, BOOL raw) override;

  // Start angle, degrees in [-180, 180].
  double GetStartAngle() const { return m_startAngle; }
  // Start := a brought into [-180, 180]; drops the caches.
  void SetStartAngle(double a);
  // Sweep := a clamped to [-360, 360] (positive counter-clockwise); drops the caches.
  void SetSweep(double a);
  double GetSweep() const { return m_sweep; }
  // m_paramA := width / 2, m_paramB := height / 2; drops the caches.
  void UpdateRadii();

  // The point at the start (end) angle on the box ellipse, in the unrotated box frame; with world
  // set then mirrored and rotated about the pin by the shape's own transform (not its groups').
  CDPoint GetArcStartPoint(BOOL world) const;
  CDPoint GetArcEndPoint(BOOL world) const;
  // Start and end in the unrotated box frame, swapped when GetMirrorSign is -1: out[0] is the
  // end that the selection marks and the status text list first.
  void GetArcEndPoints(CDPoint out[2]) const;

  // The grips' editing: p in the unrotated box frame, step an angle snap in degrees (0 or less:
  // none). Dragging the start keeps the end where it is; dragging the end keeps the start. A
  // grip pulled across the other end of a short arc turns the arc round.
  void DragStartPoint(const CDPoint& p, double step);
  void DragEndPoint(const CDPoint& p, double step);

  double m_startAngle = 0;
  double m_startAngleSaved = 0;
  double m_sweep = 360;
  double m_sweepSaved = 360;

 protected:
  // The point at angle degrees on the box ellipse, unrotated box frame.
  CDPoint PointAtAngle(double degrees) const;
  // The shape's own mirror and rotation about its pin applied to p.
  CDPoint ToOwnWorld(CDPoint p) const;
};
