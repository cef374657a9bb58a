// The kinds' G-code: how each kind's path returns between passes, and the hole macro, whose
// rings are written as one object.
#include "core/gcode.h"
#include "shapes/hole_macro.h"
#include "shapes/my_arc.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"

int CmyLine::WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                        int* currentTool) {
  return CShape::WriteGCode(out, blockNo, tools, flags, thickness, currentTool);
}

int CmyArc::WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                       int* currentTool) {
  return CShape::WriteGCode(out, blockNo, tools, flags & ~GC_NO_RETURN, thickness, currentTool);
}

int CmyRect::WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                        int* currentTool) {
  return CShape::WriteGCode(out, blockNo, tools, flags | GC_NO_RETURN, thickness, currentTool);
}

namespace {

const char* RingComment(int type) {
  const bool known = (type >= SHAPE_GROUP && type <= SHAPE_ARC) || type == SHAPE_TEXT;
  return GCodeKindComment(known ? type : -1);
}

}  // namespace

int CHoleMacro::WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                           int* currentTool) {
  // The machine commands before and after the hole go with the first and the last ring that is
  // written: rings without a tool write nothing, so counting them would lose the tool change
  // and the spindle start, or leave the spindle running.
  CShape* first = nullptr;
  CShape* last = nullptr;
  for (CShape* ring = m_head; ring != nullptr; ring = ring->NextSibling()) {
    if (ring->m_toolIndex <= 0) continue;
    if (first == nullptr) first = ring;
    last = ring;
  }
  for (CShape* ring = first; ring != nullptr; ring = ring->NextSibling()) {
    if (ring->m_toolIndex <= 0) continue;
    int ringFlags = flags | GC_NO_RETURN | GC_MULTI_DIRECTION;
    ringFlags = ring == first ? ringFlags & ~GC_NO_PROLOGUE : ringFlags | GC_NO_PROLOGUE;
    ringFlags = ring == last ? ringFlags & ~GC_NO_EPILOGUE : ringFlags | GC_NO_EPILOGUE;
    out += RingComment(ring->GetType());
    ring->WriteGCode(out, blockNo, tools, ringFlags, thickness, currentTool);
    if (ring == last) break;
  }
  return 0;
}
