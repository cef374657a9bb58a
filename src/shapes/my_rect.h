// CmyRect: the rectangle drawing object, a box with corner radii in x and y and, for rectangles
// proper, optional slanted left and right sides. The ellipse derives from it and inherits its
// outline and paths with radii of half its width and height.
#pragma once

#include <string>

#include "core/shape.h"

class CmyRect : public CShape {
 public:
  static constexpr ShapeType kType = SHAPE_RECT;
  static constexpr const char* kClassName = "CmyRect";

  // A through cut (Left side, values from the tool table) with corner radii of 1.5 mm, named
  // "Rectangle".
  CmyRect();
  // As CShape's copy: the attributes without links, pick name or caches.
  CmyRect(const CmyRect& other) = default;

  const CRuntimeClass* GetRuntimeClass() const override;
  // Tag 3, version 1, the shape record; loading ignores the version and ends with SaveState.
  void Serialize(CArchive& ar) override;
  // Diameter (mm) of the tool that suits the rectangle and its index in g_toolTable (-1: none).
  double GetAutoTool(int& index) const override;
  std::string GetClassName() const override;
  // The engraving band one tool wide along the outline; 0, or 16 for an empty box.
  int GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor) override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  // The closed clockwise outline (world when world is set, else the unrotated box); inflate is
  // added to both corner radii. Returns the number of points.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double inflate) const override;
  // The tool-centre path by machining type; returns a status, not a count: 0 done (the path may
  // be empty), 16 the tool does not fit. flags 1 keeps box-based results unmapped.
  int GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                  int flags) override;
  int GetType() const override;
  // The closed-box drawing (shape_box_drawing.cpp): OpenGL, or the painter preview; 0 only for an
  // empty preview.
  int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) override;

  // ---- G-code (shape_kinds_gcode.cpp) ----
  // Never lifts for a return (GC_NO_RETURN set); ellipses and hole rings too.
  int WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                 int* currentTool) override;
  BOOL DrawsInBatch(int flags) const override;

  // Appends the cavity's clearing rings to out, mapped to the world when world is set.
  void BuildAreaClearingPath(CArray<CDPoint>& out, int world) const;

 protected:
  // The box edges as the getters give them (left, top, right, bottom).
  CDRect BoxEdges() const;
  // True when the slants shape this object: a rectangle proper that is not a cavity.
  bool SlantsApply() const;
};
