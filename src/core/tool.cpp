/*
 * Saves and loads tool records, finds tools by index, and holds the constant tables of built-in
 * tools and fill colours. The tool lookups all end in one bounds check; the overload without a
 * table argument reads g_toolTable at the moment of the call, so its result depends on which table
 * is set then. A failed lookup gives nullptr, or FILL_COLOR_OTHER for a colour, which callers must
 * test before using the result.
 */
#include "core/tool.h"

#include "platform/archive.h"

CArray<CTool>* g_toolTable = nullptr;

void CTool::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The order here is the stream layout and differs from the declaration order: the version
    // comes first and the colours follow the feeds. The reading branch must take the same fields
    // in the same order, or every later value shifts.
    ar << m_version << m_number << m_type << m_spareInt << m_diameter << m_spare1 << m_spare2 << m_rpm << m_spare3
       << m_spare4 << m_name << m_feedXY << m_feedZ << m_color << m_color2 << m_alpha << m_passDepth << m_engraveDepth
       << m_spare5;
    for (int32_t v : m_reserved) ar << v;
    return;
  }
  ar >> m_version >> m_number >> m_type >> m_spareInt >> m_diameter >> m_spare1 >> m_spare2 >> m_rpm >> m_spare3 >>
      m_spare4 >> m_name >> m_feedXY >> m_feedZ >> m_color >> m_color2 >> m_alpha >> m_passDepth >> m_engraveDepth >>
      m_spare5;
  for (int32_t& v : m_reserved) ar >> v;
  // Done after the whole record is read, so the old value in that place is consumed and the stream
  // stays aligned.
  if (m_version <= 2) m_engraveDepth = 0.0;
}

CTool* GetToolAt(CArray<CTool>* table, int index) {
  // With ten tools, 0 to 9 pass, while -1 and 10 give nullptr.
  if (!table || index < 0 || static_cast<size_t>(index) >= table->size()) return nullptr;
  return &(*table)[static_cast<size_t>(index)];
}

const CTool* GetToolAt(const CArray<CTool>* table, int index) {
  // The cast selects the non-const overload; without it this function would call itself endlessly.
  // Nothing is written through the pointer.
  return GetToolAt(const_cast<CArray<CTool>*>(table), index);
}

CTool* GetToolAt(int index) { return GetToolAt(g_toolTable, index); }

// The rpm column is never read; the tools keep the speed they were made with.
const DefaultToolSpec g_defaultTools[kBuiltinToolCount + 1] = {
    {TOOLTYPE_END_MILL, 1.0, 0, "Shaft fraes", 200, 20, 0.3, 0.3},
    {TOOLTYPE_END_MILL, 1.5, 0, "Shaft fraes", 350, 30, 0.3, 0.3},
    {TOOLTYPE_END_MILL, 2.0, 0, "Shaft fraes", 400, 40, 0.4, 0.4},
    {TOOLTYPE_END_MILL, 2.5, 0, "Shaft fraes", 450, 40, 0.4, 0.4},
    {TOOLTYPE_END_MILL, 3.0, 0, "Shaft fraes", 500, 40, 0.5, 0.5},
    {TOOLTYPE_ENGRAVER, 0.2, 0, "Engraving tool", 200, 40, 0.2, 0.12},
    {TOOLTYPE_ENGRAVER, 0.4, 0, "Engraving tool", 200, 40, 0.3, 0.2},
    {TOOLTYPE_ENGRAVER, 0.6, 0, "Engraving tool", 200, 40, 0.3, 0.3},
    {TOOLTYPE_ENGRAVER, 0.8, 0, "Engraving tool", 250, 40, 0.4, 0.3},
    {0, 0.0, 0, nullptr, 0, 0, 0, 0},
};

// Only the two feed columns are read; the depths repeat the standard table.
const DefaultToolSpec g_estimateTools[kBuiltinToolCount + 1] = {
    {TOOLTYPE_END_MILL, 1.0, 0, "Shaft fraes", 80, 20, 0.3, 0.3},
    {TOOLTYPE_END_MILL, 1.5, 0, "Shaft fraes", 120, 40, 0.3, 0.3},
    {TOOLTYPE_END_MILL, 2.0, 0, "Shaft fraes", 250, 40, 0.4, 0.4},
    {TOOLTYPE_END_MILL, 2.5, 0, "Shaft fraes", 300, 40, 0.4, 0.4},
    {TOOLTYPE_END_MILL, 3.0, 0, "Shaft fraes", 350, 40, 0.5, 0.5},
    {TOOLTYPE_ENGRAVER, 0.2, 0, "Engraving tool", 100, 40, 0.2, 0.12},
    {TOOLTYPE_ENGRAVER, 0.4, 0, "Engraving tool", 100, 40, 0.3, 0.2},
    {TOOLTYPE_ENGRAVER, 0.6, 0, "Engraving tool", 100, 40, 0.3, 0.3},
    {TOOLTYPE_ENGRAVER, 0.8, 0, "Engraving tool", 100, 40, 0.4, 0.3},
    {0, 0.0, 0, nullptr, 0, 0, 0, 0},
};

const DefaultToolSpec* GetEstimateTool(int toolIndex) {
  if (toolIndex < 1 || toolIndex > kBuiltinToolCount) return nullptr;
  // Tool 1 is row 0 and tool 9 is row 8, so the end row is never returned.
  return &g_estimateTools[toolIndex - 1];
}

// A row's position is the index FindFillColor returns, so reordering rows changes the meaning of
// indices. Red, 0x2402E3, gives 3.
const FillColorEntry g_fillColors[kFillColorCount] = {
    {0xA0A0A0, "No Fill"}, {0x000000, "Black"},  {0xFFFFFF, "White"}, {0x2402E3, "Red"},
    {0x468C00, "Green"},   {0x8D5032, "Blue"},   {0x9A844B, "Cyan"},  {0xC1804D, "Light blue"},
    {0x00F0FF, "Yellow"},  {0x4877F9, "Orange"}, {0x4868A4, "Brown"},
};

int FindFillColor(COLORREF color) {
  for (int i = 0; i < kFillColorCount; ++i) {
    if (g_fillColors[i].color == color) return i;
  }
  return FILL_COLOR_OTHER;
}
