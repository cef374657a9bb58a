// CmyArc: the open elliptic arc over the angular range of its box's ellipse. It is machined like
// a line (the open-path tool path and milled area), has a line width, and has its own selection
// grips (its two ends), status text and end editing.
#pragma once

#include <string>

#include "shapes/my_ellipse.h"

class CmyArc : public CmyEllipse {
 public:
  static constexpr ShapeType kType = SHAPE_ARC;
  static constexpr const char* kClassName = "CmyArc";

  // The ellipse's defaults, then an engraving (Left side, the tool's diameter, values from the
  // tool table) with tool 7, named "Arc".
  CmyArc();
  CmyArc(const CmyArc& other) = default;

  const CRuntimeClass* GetRuntimeClass() const override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  int GetType() const override;
  // No members beyond the ellipse's.
  bool OwnMembersFreeNothing() const { return true; }

  BOOL IsOpenPath() const override;
  BOOL IsLineLike() const override;

  // One point per 2 degrees of the sweep, both ends included (at least 2), on the box ellipse
  // with both radii grown by grow; mapped through the shape and its groups when world is set,
  // else in the unrotated box frame. Returns the number of points.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double grow) const override;
  // The first and last point of the world outline. An arc mirrored in one axis runs the other
  // way in the world, so these are then its arc end and arc start: a chain through a flipped arc
  // stays joined. The grips keep their meaning (GetArcStartPoint, PICK_ARC_START).
  CDPoint GetStartPoint() const override;
  CDPoint GetEndPoint() const override;
  // The bounds of the tool path, or of the outline without one.
  CDRect GetBoundRect(int flags) override;
  // The open-path rules of the shape base, as for a line.
  int GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                  int spare) override;
  int GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor) override;
  // The shape base's take-over, then the pin of an edited arc, which the base takes only from a
  // closed shape: an arc's box, not its ends, holds where it is, as an ellipse's does.
  void ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) override;
  // The arc turns round: it keeps its shape and runs from its end to its start, on the other
  // contour side.
  void ReverseDirection() override;

  // "Radius= ..." with the sweep, or with a second unit byte of 1 the two ends ("BeginX= ...")
  // moved by the origin; returns 1.
  int GetStatusText(std::string& out, int unitWord, int originX, int originY) const override;

  // The open-path drawing of the shape base (my_arc_drawing.cpp).
  int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) override;

  // ---- G-code (shape_kinds_gcode.cpp) ----
  // Open paths return between passes: GC_NO_RETURN cleared.
  int WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                 int* currentTool) override;
  // FALSE: the open-path drawing sets its GL state directly, and its tool marks follow the arc's
  // own selection, which a shared list does not see.
  BOOL DrawsInBatch(int flags) const override;
  // The dashed arc, the lines from the centre to its ends and the two end grips named
  // PICK_ARC_START and PICK_ARC_END; 1 when selected.
  int DrawSelection(CDC* dc, double scale, int flags) override;
};
