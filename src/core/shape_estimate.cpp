// The price inputs a shape answers: machining time, infill amount, fill colours and tools.
#include <algorithm>
#include <cmath>

#include "core/shape.h"
#include "core/tool.h"
#include "core/toolpath.h"
#include "core/units.h"

// Derives price inputs from the shape's fill colour, tool index and path length; for the machining
// time it only gathers values into one struct, which EstimateMachiningTime turns into the result.
int CShape::GetFillColorIndex() const { return FindFillColor(m_fillColor); }

int CShape::CountFillColors() const { return GetFillColorIndex() > 0 ? 1 : 0; }

int CShape::CountTools() const { return m_toolIndex != 0 ? 1 : 0; }

double CShape::GetInfillAmount(CArray<CTool>* tools) {
  // Index 0 counts as no tool, and with three tools in the list index 3 is already out of range.
  if (m_toolIndex <= 0 || tools == nullptr || m_toolIndex >= static_cast<int64_t>(tools->size())) return 0;
  return GetFillColorIndex() != 0 ? GetPathLength() * 0.01 : 0.0;
}

double CShape::GetMachiningTime(CArray<CTool>* tools, double thickness, int) {
  MachiningTimeInputs in;
  in.toolIndex = m_toolIndex;
  // A null list counts as zero tools; the clamp keeps a huge size from overflowing the int.
  in.toolCount = tools ? static_cast<int>(std::min<size_t>(tools->size(), INT32_MAX)) : 0;
  if (const CTool* tool = GetToolAt(tools, m_toolIndex)) in.toolPassDepth = tool->m_passDepth;
  in.depth = GetDepth(1);
  in.thickness = thickness;
  in.faceLevel = Cold().m_userDoubles[0];
  in.passes = m_passes;
  in.usesToolTable = UsesToolTable();
  in.passCountFromTable = GetPassCount(g_toolTable);
  // Without a row, hasFeedRow and both feeds keep their struct defaults.
  if (const DefaultToolSpec* row = GetEstimateTool(m_toolIndex)) {
    in.hasFeedRow = true;
    in.feedXY = row->feedXY;
    in.feedZ = row->feedZ;
  }
  // The path is built only when the formula reaches it.
  in.pathLength = [this] { return GetPathLength(); };
  return EstimateMachiningTime(in);
}
