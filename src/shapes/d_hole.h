// CDHole: a hole for a shaft with one flat (a "D") or two parallel flats. The box height is the
// circle's diameter, the box width the distance across the flat(s). The outline is the D with the
// corners rounded by the tool radius, as the end mill leaves them; the tool path is the
// tool-centre loop inside it. The circle centre stays where it is when the diameter or the
// number of flats changes; width, height and resizing in a group are always locked, and only its
// own dialog lifts those locks while it writes.
#pragma once

#include <string>

#include "core/shape.h"

class CDHole : public CShape {
 public:
  static constexpr ShapeType kType = SHAPE_DHOLE;
  static constexpr const char* kClassName = "CDHole";

  // Locks always set by ApplyChanges.
  static constexpr int32_t kAlwaysLocked = PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_GROUP_RESIZE;

  // A through cut with tool 3, one flat, a 10 mm circle centred on (0, 0) with its flat 3 mm
  // right of the centre (box (-500, 500)-(300, -500)), named "DHole".
  CDHole();
  CDHole(const CDHole& other) = default;

  const CRuntimeClass* GetRuntimeClass() const override;
  // Tag 8, version 1, the shape record; loading accepts any version and ends with SaveState.
  void Serialize(CArchive& ar) override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  int GetType() const override;

  // Every selected D-hole keeps its own protection word (the dialog has no lock controls), and
  // the always-set locks stay set; with geometry, the edited pin fractions are taken.
  void ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) override;

  // The D outline, clockwise from the upper end of the right flat's rounding, corner radius the
  // tool radius plus grow (1/100 mm); world maps it through the shape and its groups. A circle
  // of no diameter gives no points; where the tool does not fit the corners are sharp.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double grow) const override;
  // The closed tool-centre loop for a tool of that radius (1/100 mm), computed from the box;
  // flags bit 0 keeps it in the unrotated box. Returns its point count; 0 (out untouched) when the
  // tool does not fit.
  int GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                  int flags) override;
  // No milled band: 0.
  int GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor) override;

  // One flat: the circle centre; two flats: the box centre.
  CDPoint GetCenter(BOOL world) const override;
  // The pin to the circle centre (the shape stays); the shift the rotation added.
  CDPoint PinToCenter() override;
  void FitToRect(const CDRect& rect, int flag) override;
  // One flat: the flat moves, the round side stays; two flats: about the box centre.
  void SetWidth(double value, BOOL raw) override;
  // The circle centre stays where it was; nothing while the height is locked.
  void SetHeight(double value, BOOL raw) override;
  // OPTION_ONE_FLAT keeps the circle centre in place; returns the old option word.
  int SetOption(int bits, BOOL on) override;

  // "X: .. Y: .. width: .. height: .. Rotation: .." of the circle centre, in either mode.
  int GetStatusText(std::string& out, int unitWord, int originX, int originY) const override;

  // The box drawing; without a tool path the outline is a black loop.
  int Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) override;
  BOOL DrawsInBatch(int flags) const override;
};
