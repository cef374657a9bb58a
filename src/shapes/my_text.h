// CmyText: engraved text. Its object name laid out in lines inside its box in a system font, as
// flattened glyph contours held in the vertex chain of the polyline it derives from, with one
// path type per vertex; a contour starts at a PT_MOVETO vertex. The polyline gives it the vertex
// storage, the bounds, the end points, the moves, the status text and the drawing.
#pragma once

#include <string>

#include "shapes/my_polyline.h"

// Horizontal and vertical alignment of the lines in the box (other values count as left / top).
enum TextHAlign : uint8_t {
  TEXT_LEFT = 0,
  TEXT_CENTER = 1,
  TEXT_RIGHT = 2,
};
enum TextVAlign : uint8_t {
  TEXT_TOP = 0,
  TEXT_VCENTER = 1,
  TEXT_BOTTOM = 2,
};

class IGlyphSource;

class CmyText : public CmyPolyline {
 public:
  static constexpr ShapeType kType = SHAPE_TEXT;
  static constexpr const char* kClassName = "CmyText";
  // Highest stored height (mm), letter spacing and line spacing (percent).
  static constexpr double kMaxTextHeight = 300;
  static constexpr int kMaxLetterSpacing = 300;
  static constexpr int kMaxLineSpacing = 200;

  // An engraving (Left side, values from the tool table) with tool 6, named "Text", spacings
  // 105 %, aligned top left, keeping its size inside a group; height 0 until its creator sets it.
  CmyText();
  // As CShape's copy, with the vertices and their types.
  CmyText(const CmyText& other) = default;

  using CShape::CopyFrom;
  // The CShape part of other, then its vertices and types; returns *this.
  CmyText& CopyFrom(const CmyText& other);
  // True when the vertices and types hold no memory.
  bool OwnMembersFreeNothing() const;

  // ---- Record and kind (my_text.cpp) ----------------------------------------------------------
  const CRuntimeClass* GetRuntimeClass() const override;
  // Tag 12, version 1, the shape record, the vertex count, the vertices as (x, y) fractions of the
  // box, one type byte per vertex. Loading keeps the stored outline (no new layout) and refuses a
  // negative count, or one the rest of the input cannot hold, as a format error.
  void Serialize(CArchive& ar) override;
  std::string GetClassName() const override;
  CShape* Clone() const override;
  CShape* CloneIn(CShapeArena& arena) const override;
  int GetType() const override;
  // TRUE when a contour starts at point index of the outline.
  BOOL IsGlyphBreak(int index) const override;
  BOOL IsOpenPath() const override;

  // ---- Text parameters and layout (my_text_layout.cpp) ----------------------------------------
  // The text: the object name, lines ended by CR LF.
  const std::string& GetText() const { return m_name; }
  // Height in mm; stored at most kMaxTextHeight. The setters only store: RebuildPoints lays out.
  double GetTextHeight() const { return Cold().m_userDoubles[0]; }
  void SetTextHeight(double mm);
  int GetLetterSpacing() const { return Cold().m_userInts[0]; }
  void SetLetterSpacing(int percent);
  int GetLineSpacing() const { return Cold().m_userInts[1]; }
  void SetLineSpacing(int percent);
  uint8_t GetHAlign() const { return Cold().m_userBytes[0]; }
  void SetHAlign(uint8_t align) { EditCold().m_userBytes[0] = align; }
  uint8_t GetVAlign() const { return Cold().m_userBytes[1]; }
  void SetVAlign(uint8_t align) { EditCold().m_userBytes[1] = align; }
  // 0 for an empty text, else 1 plus each LF not after a CR and each CR not after an LF.
  int CountLines() const;

  // Lays the text out again in the current box with the program's glyph source.
  void RebuildPoints() override;
  // The same with a given source. A font that cannot be made leaves the vertices unchanged.
  void RebuildPointsWith(IGlyphSource& source);
  // The CShape part, then a new layout.
  void ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) override;
  // flag non-zero: the box from rect and a new layout at the glyphs' height; 0: the box from
  // rect, the glyphs stretched with it.
  void FitToRect(const CDRect& rect, int flag) override;

  // ---- The vertex chain (my_text_vertices.cpp) ------------------------------------------------
  // Replaces the vertices by n points in box coordinates, stored as fractions of the current box
  // (which stays); a vertex without a type of its own becomes a line-to.
  void AddPoints(const POINT* points, int n) override;
  // The chain of one segment p1-p2, in a box fitted to them.
  void SetRectPts(const CDPoint& p1, const CDPoint& p2) override;
  // Drops the vertices and their types.
  void FreePoints() override;
  // Refits the box to the vertices (more than one), which keep their places.
  void RecalcBounds() override;
  // The vertices' box points, closed contours closed; with world set mapped (mirror, then rotate)
  // through the text and its groups, never reversed.
  int GetOutline(CArray<CDPoint>& out, BOOL world, double unused) const override;
  // A text keeps its vertex order and contour side.
  void ReverseDirection() override;
  // The box set directly (CShape's): the layout fills it.
  void SetRectD(double x1, double y1, double x2, double y2) override;
  void SetRectXYXY(double x1, double y1, double x2, double y2) override;

  // ---- Tool path and milled area (my_text_vertices.cpp) ---------------------------------------
  // A copy of the outline for every machining type; returns 0.
  int GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor,
                  int spare) override;
  // One slot band of 40 points per segment of the outline, none for a segment that ends on a
  // contour start; empty below two points. Returns 0.
  int GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor) override;

  // ---- Drawing (my_text_drawing.cpp) ---------------------------------------------------------
  // The plain selection frame: a text has no vertex grips.
  int DrawSelection(CDC* dc, double scale, int flags) override;

  // The path type of each vertex.
  CArray<BYTE> m_pointTypes;
  // See m_closeAfter.
  const CArray<int>& GetClosings() const { return m_closeAfter; }

 private:
  // The glyph points in box coordinates with their types: the new vertex chain.
  void SetGlyphPoints(const CArray<POINT>& points, const CArray<BYTE>& types);
  // Vertex indices after which the outline repeats the contour's start (a closed figure whose
  // last point lies elsewhere); recomputed whenever the vertices or types change.
  void UpdateClosings();

  CArray<int> m_closeAfter;
};
