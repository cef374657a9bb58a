// The panel a design is milled from: its size, thickness and the parameter slots that carry the
// corner radii, material, colour, frame tool and the panel dialog's options. The document owns
// one and stores it in the design file; what derives from it (outline, colour) lives here.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry.h"
#include "platform/compat.h"

struct PanelProperties {
  static constexpr int kParamCount = 100;
  // m_doubleParams: corner radii X1, Y1 .. X4, Y4 in mm (1 top left, 2 top right,
  // 3 bottom right, 4 bottom left).
  static constexpr int kRadiusX1 = 0;
  // m_intParams slots.
  static constexpr int kMaterialSlot = 0;
  static constexpr int kColorSlot = 1;
  static constexpr int kFrameToolSlot = 3;
  // m_byteParams slots: the panel dialog's options.
  static constexpr int kSymmetricXYSlot = 0;
  static constexpr int kIdenticalCornersSlot = 1;
  // The frame tool every reset of the design sets.
  static constexpr int kDefaultFrameTool = 4;

  PanelProperties();

  // Panel width and height in 1/100 mm.
  CSize GetPanelSize() const { return m_panelSize; }
  // Thickness in mm; 0 while none has been chosen.
  double GetThickness() const { return m_thickness; }
  // Index into the tool table of the tool that cuts the panel outline (slot 3, from the file
  // as it stands: callers look it up through GetToolAt).
  int GetFrameTool() const { return m_intParams[kFrameToolSlot]; }
  // Radius of a corner (1..4) in mm, along x or y.
  double GetCornerRadiusX(int corner) const { return m_doubleParams[kRadiusX1 + 2 * (corner - 1)]; }
  double GetCornerRadiusY(int corner) const { return m_doubleParams[kRadiusX1 + 2 * (corner - 1) + 1]; }

  // Fills out with the closed outline of the panel in mm, starting on the left edge and running
  // clockwise, each corner a quarter ellipse of its two radii; returns its length in mm.
  double BuildPanelOutline(CArray<CDPoint>& out) const;
  // The colour of the panel's material and colour ids, or light grey 0xE4E4E4 when the
  // material table has no such pair.
  COLORREF GetPanelColor() const;

  CSize m_panelSize;
  double m_thickness = 0;
  std::array<double, kParamCount> m_doubleParams{};
  std::array<int32_t, kParamCount> m_intParams{};
  std::array<uint8_t, kParamCount> m_byteParams{};
};

// Most points one corner of the outline gets (0.5 mm apart up to a radius of about 3 m), so a
// radius read from a file cannot ask for an unbounded buffer.
constexpr int kMaxCornerPoints = 10000;
// Largest corner radius in mm the outline uses; a larger (or non-finite) one from a file counts
// as 0. Far beyond any panel, well inside single precision.
constexpr double kMaxCornerRadius = 1e9;
// The panel colour when the material or colour id is not in the material table.
constexpr COLORREF kUnknownPanelColor = 0xE4E4E4;
