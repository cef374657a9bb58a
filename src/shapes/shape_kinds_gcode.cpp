// The kinds' G-code: how each kind's path returns between passes, and the hole macro, whose
// rings are written as one object.
#include <vector>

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

namespace {

// TRUE when the ring writes numbered blocks of its own with these arguments: it has a tool, a
// tool path and a face above the panel. Found by writing it into a scratch text.
bool RingWritesBlocks(CShape& ring, CArray<CTool>* tools, int flags, double thickness) {
  if (ring.m_toolIndex <= 0) return false;
  std::string scratch;
  int block = 1;
  const int result =
      ring.WriteGCode(scratch, &block, tools, flags | GC_NO_PROLOGUE | GC_NO_EPILOGUE, thickness, nullptr);
  return result == 0 && block > 1;
}

}  // namespace

int CHoleMacro::WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                           int* currentTool) {
  // The machine commands before and after the hole go with the first and the last ring that
  // writes blocks: a ring without a tool, or too narrow for its tool, writes none, so counting
  // it would lose the tool change and the spindle start, or leave the spindle running.
  const int ringBase = flags | GC_NO_RETURN | GC_MULTI_DIRECTION;
  std::vector<CShape*> writing;
  for (CShape* ring = GetHead(); ring != nullptr; ring = ring->NextSibling())
    if (RingWritesBlocks(*ring, tools, ringBase, thickness)) writing.push_back(ring);
  for (CShape* ring = GetHead(); ring != nullptr; ring = ring->NextSibling()) {
    if (ring->m_toolIndex <= 0) continue;
    int ringFlags = ringBase | GC_NO_PROLOGUE | GC_NO_EPILOGUE;
    if (!writing.empty() && ring == writing.front()) ringFlags &= ~GC_NO_PROLOGUE;
    if (!writing.empty() && ring == writing.back()) ringFlags &= ~GC_NO_EPILOGUE;
    out += RingComment(ring->GetType());
    ring->WriteGCode(out, blockNo, tools, ringFlags, thickness, currentTool);
  }
  return 0;
}
