// CmyLine: a line between two end points that may bulge into a circular arc. The bulge is the
// signed sagitta h held in m_height (negated wherever it is read while MIRROR_Y is set): h > 0
// puts the arc on the right of the direction from start to end (y up), h < 0 on the left. The
// geometry lives in the two points alone; box, pin and angle are derived from them. Inside a
// group the points are fractions of the parent's unrotated box and the bulge is divided by the
// parent's extent across the line. The spline derives from it.
#pragma once

#include <string>

#include "core/shape.h"

class CmyLine : public CShape {
 public:
  static constexpr ShapeType kType = SHAPE_LINE;
  static constexpr const char* kClassName = "CmyLine";

  // An engraving along the line (Left side, the tool's diameter, values from the tool table)
  // with tool 7, both points (0, 0), straight, named "Line".
  CmyLine();
  CmyLine(const CmyLine& other) = default;

  // ---- Record and identity (my_line.cpp) ----
  const CRuntimeClass* GetRuntimeClass() const override;
  // Tag 2, version 1, the shape record (which carries the points and the bulge); loading
  // accepts any version and ends with SaveState.
  void Serialize(CArchive& ar) override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  int GetType() const override;
  BOOL IsOpenPath() const override;
  BOOL IsLineLike() const override;
  // PROTECT_X, PROTECT_Y and PROTECT_ROTATION (0x23).
  int GetAllowedProtections() const override;

  // ---- Geometry (my_line.cpp) ----
  // The end points in the parent's unrotated frame (absolute at top level).
  CDPoint GetStartPoint() const override;
  CDPoint GetEndPoint() const override;
  // The chord midpoint.
  double GetPinX() const override;
  double GetPinY() const override;
  CDPoint GetMidPoint() const;
  // Direction of the end seen from the start, degrees in [-180, 180].
  double GetAngle() const override;
  // The chord length w.
  double GetWidth() const override;
  // The signed bulge h (scaled back to absolute inside a group).
  double GetHeight() const override;
  // The box of the two end points.
  double GetLeft() const override;
  double GetRight() const override;
  double GetBottom() const override;
  double GetTop() const override;
  // w / 2: the smallest radius an arc through both ends can have.
  double GetHalfChord() const;
  // 0 when straight; else (w^2 + 4h^2) / (8|h|), negated for more than half a circle.
  double GetArcRadius() const;
  // The signed angle the arc sweeps about its centre (positive for h > 0), degrees; 0 straight.
  double GetArcAngle() const;
  // The apex of the bulge: the chord midpoint moved by h to the right of the direction.
  CDPoint GetApex() const;
  // The bounds of the tool path, or of the outline without one (flag 2 always added).
  CDRect GetBoundRect(int flags) override;
  // The outline in world coordinates whatever world says: the two points, or one point per
  // 2 degrees of arc (at least 5), from start to end. Returns the number of points.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double unused) const override;
  // n points of the arc (along the chord when straight) into pts when given, running
  // counter-clockwise; returns their bounds (the end points' box when straight).
  CDRect BuildArcPoints(CDPoint* pts, int n) const;
  // Maps points through the parent and its groups (the line's own angle and mirror bits are
  // part of its points and bulge already); 1 when the array was reversed.
  int ToWorld(CArray<CDPoint>& points) const override;

  // ---- Setters and transforms (my_line.cpp) ----
  // Raw points a and b; the angle field follows, pin fractions 0.5; the bulge stays.
  void SetRectPts(const CDPoint& a, const CDPoint& b) override;
  void SetStartPoint(const CDPoint& p) override;
  void SetEndPoint(const CDPoint& p) override;
  // Turns the line about its midpoint to the direction; nothing when rotation is locked or
  // inside a group (there the points are fractions of the parent's box).
  void SetAngle(double degrees) override;
  // Moves the midpoint to (x, y) at top level, honouring the X and Y locks; the shift made when
  // flag is set and something moved, else (0, 0). Nothing moves inside a group.
  CDPoint MoveTo(double x, double y, int flag) override;
  // The pin of a line is always its midpoint: nothing to do, (0, 0).
  CDPoint PinToCenter() override;
  // The mirror image about the midpoint, drawn from the mirrored end to the mirrored start;
  // the contour side stays.
  void FlipH(int unused) override;
  void FlipV(int unused) override;
  // Swaps the ends and negates the bulge: the same arc run the other way.
  void ReverseDirection() override;
  void AttachTo(CShapeList* list) override;
  void Detach() override;
  // The bulge grip: h := the signed distance of p (world, top level) from the chord line.
  void SetBulgeFromPoint(const CDPoint& p);
  // The size page's radius: 0 straight, r > 0 the smaller arc, r < 0 the larger one; a radius
  // below half the chord gives a half circle. otherSide puts the bulge on the left.
  void SetBulgeFromRadius(const double& r, BOOL otherSide);

  // ---- Texts (my_line.cpp) ----
  // Chord, angle, bulge, radius and arc angle; with the second byte of the unit word 1 the end
  // points plus the origin. Returns 1.
  int GetStatusText(std::string& out, int unitWord, int originX, int originY) const override;

  // ---- Drawing (my_line_drawing.cpp) ----
  // The common open-path drawing.
  int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) override;
  BOOL DrawsInBatch(int flags) const override;
  // Dashed chord and bulge height, end grips (PICK_LINE_START, PICK_LINE_END) and the bulge
  // grip (PICK_BULGE); 1 when selected.
  int DrawSelection(CDC* dc, double scale, int flags) override;

  // ---- G-code (shape_kinds_gcode.cpp) ----
  // The object as the base writes it (splines too).
  int WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                 int* currentTool) override;

 protected:
  // The parent's box when inside a group (not the root), else nullptr.
  const CShapeList* GroupParent() const;
  // The raw point mapped into the parent's frame.
  CDPoint FromRaw(const CDPoint& raw) const;
  // The parent's extent across a line at angle degrees: cos^2 * height + sin^2 * width.
  static double ExtentAcross(const CDRect& parent, double degrees);
  // The stored bulge value that GetHeight reads back as h.
  double StoredBulge(double h) const;
};
