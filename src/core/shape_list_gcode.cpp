// The G-code of a list: a closed chain as one object, otherwise each child after a comment
// naming its kind, and the final M30 of the root list.
#include "core/gcode.h"
#include "core/shape_list.h"

// Output is built by appending to one string: a kind comment picked from the type, then the
// child's own WriteGCode. A nested list comes back through the same method, with the block counter
// and current tool passed on by pointer.
const char* GCodeKindComment(int type) {
  switch (type) {
    case SHAPE_GROUP:
      return "\n\n( ******** This is a Group ********** )\r\n";
    case SHAPE_LINE:
      return "\n\n( This is a Line )\r\n";
    case SHAPE_RECT:
      return "\n\n( This is a Rectangle )\r\n";
    case SHAPE_SPLINE:
      return "\n\n( This is a Spline )\r\n";
    case SHAPE_ELLIPSE:
      return "\n\n( This is an Ellipse )\r\n";
    case SHAPE_POLYLINE:
      return "\n\n( This is a Polyline )\r\n";
    case SHAPE_ARC:
      return "\n\n( This is an Arc )\r\n";
    case SHAPE_DHOLE:
      return "\n\n( This is a D-Hole )\r\n";
    case SHAPE_HOLEMACRO:
      return "\n\n( This is a hole macro )\r\n";
    case SHAPE_TEXT:
      return "\n\n( This is a Text )\r\n";
    // An unlisted type only changes the comment; the caller still writes that child's code.
    default:
      return "\n\n( This is an Error (Unknown object) ! )\r\n";
  }
}

int CShapeList::WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                           int* currentTool) {
  if (IsClosedChain()) {
    CShape::WriteGCode(out, blockNo, tools, flags, thickness, currentTool);
  } else {
    for (CShape* child = m_head; child != nullptr; child = child->NextSibling()) {
      out += GCodeKindComment(child->GetType());
      // The child's own index decides, so a group at 0 is left out whole, even if its members have
      // tools.
      if (child->m_toolIndex <= 0)
        out += "(No tool is selected)\r\n";
      else
        child->WriteGCode(out, blockNo, tools, flags, thickness, currentTool);
    }
  }
  // M30 ends the program, so a nested list must not write it before its parent's remaining
  // children.
  if (m_parent == nullptr && (flags & GC_NO_M30) == 0) GCodeBlocks(out, blockNo).Block().Text("M30").End();
  return 0;
}
