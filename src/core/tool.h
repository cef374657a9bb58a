// One milling tool of a design, the built-in tool tables and the named fill colours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/compat.h"

class CArchive;

enum ToolType : int32_t {
  TOOLTYPE_END_MILL = 1,
  TOOLTYPE_ENGRAVER = 64,
  TOOLTYPE_NONE = 128,  // entry 0 of a design's table, "NO Tool", diameter 0
};

class CTool {
 public:
  // A new tool as a design's table makes it: an end mill of 3 mm named "Description of tool".
  CTool() = default;
  // The framework's dynamic creation by class record.
  static std::unique_ptr<CTool> CreateObject() { return std::make_unique<CTool>(); }

  // The name shown in the tool lists, for reading and assignment.
  std::string& GetName() { return m_name; }
  const std::string& GetName() const { return m_name; }
  // Diameter in mm.
  double GetDiameter() const { return m_diameter; }
  void SetDiameter(double mm) { m_diameter = mm; }
  // Tool number shown to the user.
  int GetNumber() const { return m_number; }
  void SetNumber(int number) { m_number = number; }
  // A ToolType value.
  int GetType() const { return m_type; }
  void SetType(int type) { m_type = type; }

  // Writes or reads the tool record, by the archive's direction. A record of version 2 or
  // lower had no engraving depth: it loads as 0. Throws CArchiveException on a short record.
  void Serialize(CArchive& ar);

  // Declaration order is the record's field list; fields the record keeps without meaning
  // are stored and read back unchanged.
  COLORREF m_color = 0xD0D0D0;   // display colour
  COLORREF m_color2 = 0x808080;  // second display colour
  uint8_t m_alpha = 100;         // alpha of the display
  int32_t m_version = 3;         // record version, kept as read
  int32_t m_number = 0;
  int32_t m_type = TOOLTYPE_END_MILL;
  int32_t m_spareInt = 3;
  double m_diameter = 3.0;  // mm
  double m_spare1 = 5.0;
  double m_spare2 = 38.0;
  int32_t m_rpm = 15000;  // spindle speed, revolutions per minute
  double m_spare3 = 3.0;
  double m_spare4 = 0.0;
  std::string m_name = "Description of tool";
  double m_feedXY = 100.0;      // mm/min
  double m_feedZ = 40.0;        // plunge feed, mm/min
  double m_passDepth = 0.0;     // depth per pass, mm
  double m_engraveDepth = 0.0;  // engraving depth, mm
  double m_spare5 = 0.0;
  int32_t m_reserved[6] = {};
};

// The design's current tool table; the document sets it when a design is created or opened.
extern CArray<CTool>* g_toolTable;

// The tool at index in the table, or nullptr ("NO Tool") when there is no table or the index
// lies outside it. Every lookup of a shape's tool index goes through here: the index comes
// from files and is never trusted.
CTool* GetToolAt(CArray<CTool>* table, int index);
const CTool* GetToolAt(const CArray<CTool>* table, int index);
// The same in g_toolTable.
CTool* GetToolAt(int index);

// One row of a built-in tool table (mm, mm/min).
struct DefaultToolSpec {
  int type;
  double diameter;
  int rpm;  // no code reads this column
  const char* name;
  double feedXY;
  double feedZ;
  double passDepth;
  double engraveDepth;
};

// Nine rows and an all-zero row that ends the table.
constexpr int kBuiltinToolCount = 9;
// The standard tools from which a new design's tools 1 to 9 are made.
extern const DefaultToolSpec g_defaultTools[kBuiltinToolCount + 1];
// The same tools with the feeds the time and price estimates use (row = tool index - 1).
extern const DefaultToolSpec g_estimateTools[kBuiltinToolCount + 1];
// The row of g_estimateTools for a tool index 1..9, or nullptr for any other index.
const DefaultToolSpec* GetEstimateTool(int toolIndex);

struct FillColorEntry {
  COLORREF color;  // 0x00BBGGRR
  const char* name;
};

constexpr int kFillColorCount = 11;
// Index that stands for a colour outside g_fillColors.
constexpr int FILL_COLOR_OTHER = kFillColorCount;
// The named fill colours; index 0 "No Fill" is every shape's default.
extern const FillColorEntry g_fillColors[kFillColorCount];
// The first index whose colour equals color exactly (all 32 bits), or FILL_COLOR_OTHER.
int FindFillColor(COLORREF color);
