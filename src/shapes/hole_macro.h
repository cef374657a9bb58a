// CHoleMacro: a screw hole (plain, metric thread, countersink after a built-in table, or a
// countersink of the user's own dimensions) as a list of generated circular rings, each a pocket
// of its own diameter and depth, so that a cone is milled as a staircase of rings. The macro
// makes its rings anew from its description (Rebuild); it draws itself, not its rings, and is no
// group for the commands on the selection.
#pragma once

#include <string>

#include "core/shape_list.h"
#include "shapes/hole_tables.h"

enum HoleKind : int32_t {
  HOLE_NORMAL = 0,
  HOLE_THREAD = 1,
  HOLE_STANDARD_COUNTERSINK = 2,
  HOLE_PARAMETRIC_COUNTERSINK = 3,
};

// The depth step of every rebuild, mm.
constexpr double kHoleRingStep = 0.15;

class CHoleMacro : public CShapeList {
 public:
  static constexpr ShapeType kType = SHAPE_HOLEMACRO;
  static constexpr const char* kClassName = "CHoleMacro";

  // A plain 3 mm hole milled as a cavity (values from the tool table), locked in width, height,
  // resizing in a group and ungrouping, a leaf of the object tree, named "HoleMacro"; no rings.
  CHoleMacro();
  // Deep copy: the rings cloned, the description copied.
  CHoleMacro(const CHoleMacro& other);
  // other's attributes and description without its rings, for the undo arena.
  CHoleMacro(const CHoleMacro& other, NoMembers);

  // The shape attributes, clones of other's rings in place of its own, the description.
  CHoleMacro& CopyFrom(const CHoleMacro& other);
  using CShape::CopyFrom;

  const CRuntimeClass* GetRuntimeClass() const override;
  // The list record (tag 11, the rings each with its own tag) and then the description: five
  // doubles (drill, cone, hole diameter, total and sink depth) and five ints (kind, countersink
  // table and row, thread table and row). Loading reads the rings as stored, by the list's
  // reader, and does not rebuild them.
  void Serialize(CArchive& ar) override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  int GetType() const override;
  BOOL IsGroup() const override;
  // The description holds no memory.
  bool OwnMembersFreeNothing() const { return true; }

  // One tree item for the macro, none for its rings.
  HTREEITEM AddToTree(CTreeCtrl* tree, HTREEITEM parent) override;
  // The shape's take-over, then the size with the locks lifted and the description; rebuilds.
  void ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) override;
  // The bounds of the box (the outer diameter); flags are ignored.
  CDRect GetBoundRect(int flags) override;
  // Diameter (mm) of the last end mill in g_toolTable not wider than the hole, and its index;
  // 0 with index 0 ("NO Tool") when none is.
  double GetAutoTool(int& index) const override;
  // The outer ellipse and then the hole circle, each as four quarter arcs, clockwise; grow is
  // added to the outer radii. With world the points are mapped and keep their order.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double grow) const override;
  // No path of its own (the rings carry them): 0, out untouched.
  int GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                  int flags) override;
  // The rings' sum; a plain hole from its first ring as one through hole.
  double GetMachiningTime(CArray<CTool>* tools, double thickness, int spare) override;
  // The macro and every ring.
  void SetTool(int index) override;
  // The macro itself: outer ellipse, hole circle, thread symbol and centre cross (OpenGL), or the
  // circles of the preview.
  int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) override;
  // It draws itself, not its members: its pick bounds and names are a plain shape's.
  const CDRect& GetPickBounds() override;
  void NamePassedOver() override;

  // ---- G-code (shape_kinds_gcode.cpp) ----
  // The rings with a tool, each after its comment, with one prologue and one epilogue.
  int WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                 int* currentTool) override;

  // Makes the rings anew from the description and the box, depth step in mm; a kind outside
  // 0 to 3, or table indices outside the tables, leave the rings as they are.
  void Rebuild(double step);
  // The hole radius, mm: thread nominal / 2, countersink through-hole / 2, parametric drill / 2,
  // otherwise half the box width.
  double GetHoleRadius() const;
  // The macro's own five dimensions read as a table row (its name empty).
  CountersinkRow GetParametricRow() const;

  double m_holeDiameter = 3.0;  // mm, the plain hole
  double m_drillDiameter = 0;   // mm, the parametric countersink's drill
  double m_coneDiameter = 0;    // mm, its cone at the face
  double m_totalDepth = 0;      // mm, where the cone reaches the drill diameter
  double m_sinkDepth = 0;       // mm, the straight part above the cone
  int32_t m_kind = HOLE_NORMAL;
  int32_t m_countersinkTable = 0;
  int32_t m_countersinkRow = 0;
  int32_t m_threadTable = 0;
  int32_t m_threadRow = 0;

 private:
  void CopyDescription(const CHoleMacro& other);
};
