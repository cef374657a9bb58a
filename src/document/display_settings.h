// How a design is shown and edited: grid, snap, tool-path display and the display unit. Grid,
// snap and tool-path display travel inside the design file; the unit stays with the program.
#pragma once

#include <array>
#include <cstdint>

#include "core/units.h"
#include "platform/compat.h"

class CArchive;

// The part of the settings that the Display page edits. Lengths in mm.
struct DisplayData {
  int32_t m_showGrid = 1;
  double m_gridPitchX = 12.7;  // 0.5 inch
  double m_gridPitchY = 12.7;
  int32_t m_snapOn = 1;
  int32_t m_gridIsSnap = 0;    // snap to the grid pitch instead of the snap pitch
  double m_snapPitchX = 1.27;  // 0.05 inch
  double m_snapPitchY = 1.27;
  COLORREF m_color = 0xFFFFFF;  // stored, not used
  int32_t m_flags = 0;          // bit 0: tool paths drawn
  double m_gridOriginX = 0;
  double m_gridOriginY = 0;
  int32_t m_minGridPixels = 10;            // an axis's grid lines need steps wider than this on screen
  std::array<double, 6> m_spareDoubles{};  // stored, not used
  std::array<int32_t, 10> m_spareInts{};   // stored, not used

  friend bool operator==(const DisplayData&, const DisplayData&) = default;
};

class DisplaySettings {
 public:
  // Bit of DisplayData::m_flags that shows tool paths.
  static constexpr int32_t kFlagToolPath = 0x1;

  // TRUE while the grid is shown.
  BOOL IsGridShown() const { return m_data.m_showGrid; }
  void ToggleGrid() { m_data.m_showGrid = !m_data.m_showGrid; }
  // TRUE while tool paths are drawn (flag bit 0).
  BOOL IsToolPathShown() const { return (m_data.m_flags & kFlagToolPath) ? TRUE : FALSE; }
  void ToggleToolPath() { m_data.m_flags ^= kFlagToolPath; }
  BOOL IsSnapOn() const { return m_data.m_snapOn; }
  // Switches snapping; returns the previous value.
  BOOL SetSnap(BOOL on);

  // Grid step along x in 1/100 mm; 100 when the stored pitch is 0.
  double GetGridPitchX() const;
  // Grid step along y in 1/100 mm (0 stays 0).
  double GetGridPitchY() const;
  // Snap step along x in 1/100 mm: the grid pitch when grid-as-snap is set, else the snap pitch.
  double GetSnapPitchX() const;
  // Snap step along y in 1/100 mm, chosen like the x step.
  double GetSnapPitchY() const;
  // Grid origin in 1/100 mm.
  double GetGridOriginX() const { return m_data.m_gridOriginX * 100; }
  double GetGridOriginY() const { return m_data.m_gridOriginY * 100; }
  // Minimum on-screen grid step in pixels.
  int GetMinGridPixels() const { return m_data.m_minGridPixels; }

  // The block the Display page edits, and taking a whole block back.
  const DisplayData& GetData() const { return m_data; }
  void SetData(const DisplayData& data) { m_data = data; }

  // Display unit of the panel dialog, the price and the status texts.
  LengthUnit GetUnit() const { return m_unit; }
  void SetUnit(LengthUnit unit) { m_unit = unit; }

  // The record version read from a file (1 for settings never read).
  int32_t GetVersion() const { return m_version; }

  // Writes or reads the 164-byte record; the unit is not part of it. Values are taken as read;
  // a read that fails leaves the settings unchanged.
  void Serialize(CArchive& ar);

 private:
  int32_t m_version = 1;
  DisplayData m_data;
  LengthUnit m_unit = LENGTH_INCH;
};
