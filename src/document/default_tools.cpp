/*
 * Fills a tool table with the built-in defaults, changing existing entries in place so that
 * whatever is not set here survives a reset.
 */
#include "document/default_tools.h"

#include <string>

#include "platform/numbers.h"

BOOL BuildDefaultTools(CArray<CTool>& tools) {
  tools.resize(kDefaultToolTableSize);

  CTool& none = tools[0];
  none.SetNumber(0);
  none.SetDiameter(0);
  none.GetName() = "NO Tool";
  none.SetType(TOOLTYPE_NONE);

  for (int i = 1; i < kDefaultToolTableSize; ++i) {
    // The built-in rows have no "NO Tool", so entry 1 takes row 0 and entry 9 row 8.
    const DefaultToolSpec& row = g_defaultTools[i - 1];
    CTool& tool = tools[static_cast<size_t>(i)];
    tool.SetNumber(i);
    tool.SetDiameter(row.diameter);
    tool.GetName() = std::string(row.name) + ": " + FormatFixed(row.diameter, 2) + " mm";
    tool.SetType(row.type);
    tool.m_feedXY = row.feedXY;
    tool.m_feedZ = row.feedZ;
    tool.m_passDepth = row.passDepth;
    tool.m_engraveDepth = row.engraveDepth;
    // The row's spindle speed is deliberately not taken: the entry keeps its own.
  }
  return TRUE;
}
