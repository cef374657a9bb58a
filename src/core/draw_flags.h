// The flags that the view, the groups and the drag preview hand to CShape::Draw and
// CShape::DrawSelection, the selection names of frames and grips, and the fixed colours of the
// shape drawing.
#pragma once

// Flags argument of CShape::Draw.
enum DrawFlags : int {
  DRAW_NO_PICK_NAME = 0x2,       // the caller has named the object
  DRAW_SAME_PICK_NAME = 0x4,     // load the current pick name again instead of a new one
  DRAW_DIMMED = 0x8,             // line and fill alpha each limited to 100
  DRAW_MARKED_ONLY = 0x10,       // drag preview: only the drag-marked children
  DRAW_LOCAL = 0x800,            // outline in the unrotated box, drawn under a GL transform
  DRAW_LINES = 0x1000,           // fills without the tessellator are drawn as lines
  DRAW_EDITING = 0x2000,         // feedback and editing outline
  DRAW_NO_TOOL_MARKS = 0x4000,   // no tool circles
  DRAW_PICKING = 0x8000,         // selection pass
  DRAW_IMMEDIATE = 0x10000,      // no display list and no normal fill
  DRAW_PRINT = 0x20000,          // printing
  DRAW_GDI_TOOL_PATH = 0x40000,  // with a painter: the tool path instead of the preview mapping
  DRAW_GROUP_FILLED = 0x80000,   // the group fills the joined outline of its children
};

// Any of these, or the editing state, means outline-only drawing.
constexpr int kOutlineOnlyFlags = DRAW_EDITING | DRAW_PICKING | DRAW_IMMEDIATE;

// Flags argument of CShape::DrawSelection.
enum SelectionFlags : int {
  SEL_SHOW_PIN = 0x1,
  SEL_FRAME_ONLY = 0x20,
  SEL_VERTEX_LINE = 0x40,
  SEL_BOX_FRAME = 0x80,
  SEL_ROTATE = 0x100,
};

// Selection names pushed below an object's pick name by its frame and grips.
enum PickPart : int {
  PICK_CORNER_TL = 2,
  PICK_CORNER_TR = 3,
  PICK_CORNER_BL = 4,
  PICK_CORNER_BR = 5,
  PICK_EDGE_TOP = 6,
  PICK_EDGE_RIGHT = 7,
  PICK_EDGE_LEFT = 8,
  PICK_EDGE_BOTTOM = 9,
  PICK_PIN = 20,
  PICK_PATH = 21,
  PICK_LINE_START = 22,
  PICK_LINE_END = 23,
  PICK_SPLINE_CONTROL1 = 24,
  PICK_SPLINE_CONTROL2 = 25,
  PICK_SPLINE_END = 26,
  PICK_SPLINE_START = 27,
  PICK_BULGE = 28,
  PICK_VERTEX = 29,  // the vertex index follows as a third name
  PICK_ARC_START = 31,
  PICK_ARC_END = 32,
};

// Rows of g_shapeColors.
enum ShapeColorRole : int {
  SC_PIN_OUTER = 0,
  SC_PIN_INNER,
  SC_GRIP_PRIMARY,
  SC_GRIP_SECONDARY,
  SC_GRIP_END,
  SC_GRIP_LOCKED,
  SC_FRAME_ONLY,
  SC_FRAME_PRIMARY,
  SC_FRAME_SECONDARY,
  SC_TOOL_CIRCLE,
  SC_TOOL_CIRCLE_LAST,
  SC_CAVITY_FILL,
  SC_THRU_HOLE_FILL,
  SC_CENTER_TO_PIN,
  SC_COUNT
};

// The fourteen fixed RGBA colours of the shape drawing, indexed by ShapeColorRole.
extern const float g_shapeColors[SC_COUNT][4];
