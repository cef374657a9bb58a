// The panel frame's G-code: the outline cut with the frame tool, outside the panel.
#include "core/gcode.h"
#include "core/toolpath.h"
#include "document/velnor_doc.h"
#include "shapes/my_rect.h"

void CVelnorDoc::OffsetClosedPath(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double factor) const {
  if (outline.size() < 2) return;
  const CTool* tool = GetToolAt(&m_tools, GetFrameTool());
  const double radius = tool ? UsableToolRadius(tool->GetDiameter() / 2) : 0;
  CArray<CDPoint> closed(outline);
  closed.push_back(outline.front());
  // The outline runs clockwise, so its outside lies to the left: a negative offset.
  OffsetClosedOutline(out, closed, -radius, factor, false);
}

int CVelnorDoc::WriteOutlineGCode(std::string& out, int* blockNo, int flags, double thickness, int* currentTool) {
  if (GetToolAt(&m_tools, GetFrameTool()) == nullptr || GetFrameTool() < 1) return 1;
  out += "\r\n(Panel outline)\r\n";
  CArray<CDPoint> outline;
  BuildPanelOutline(outline);
  CArray<CDPoint> path;
  OffsetClosedPath(path, outline, 1.0);

  int unitFlags = flags | GC_UNIT_STORED;
  if ((flags & GC_UNIT_MASK) == GC_UNIT_INCH) {
    // The path is in mm; the inch unit reads points in 1/100 mm.
    for (CDPoint& p : path) p = CDPoint(p.x * 100, p.y * 100);
    unitFlags = flags;
  }

  const double depth = thickness != 0 ? thickness : m_thickness;
  CmyRect frame;
  frame.m_toolIndex = GetFrameTool();
  frame.m_depth = depth;
  frame.m_ncCommands |= NC_STOP_BEFORE;
  frame.SetToolPath(path);
  frame.WriteGCode(out, blockNo, &m_tools, unitFlags | GC_CACHED_PATH, depth, currentTool);
  if ((flags & GC_NO_M30) == 0) GCodeBlocks(out, blockNo).Block().Text("M30").End();
  return 0;
}
