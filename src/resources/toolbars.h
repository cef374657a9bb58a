// Toolbar resources 128, 150 and 194: command ids of the buttons in order, 0 a separator.
#pragma once

#include "resources/command_ids.h"

// Lays out three toolbars as arrays of command ids, and tells which buttons can show a check mark
// and how large a button image is. A 0 takes a place in an array without being a button, so array
// index and button number drift apart: ID_EDIT_UNDO has index 10 here but is the eighth button.
// The check-mark switch is kept apart from the arrays, so a new mouse tool needs an entry in both.
inline constexpr int kMainToolBar[] = {
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    0,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    0,
    ID_FILE_PRINT,
    0,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    0,
    ID_VIEW_ZOOM_IN,
    ID_VIEW_ZOOM_ALL,
    ID_VIEW_ZOOM_WINDOW,
    0,
    ID_TOOLS_ROTATE,
    0,
    ID_VIEW_HAND,
    ID_TOOL_ARROW,
    0,
    ID_INSERT_LINE,
    ID_INSERT_SPLINE,
    ID_INSERT_ELLIPSE,
    ID_INSERT_RECTANGLE,
    ID_INSERT_POLYLINE,
    ID_INSERT_ARC,
    0,
    ID_INSERT_DIN_HOLE,
    ID_INSERT_TEXT,
    ID_INSERT_LIBRARY,
    ID_INSERT_DHOLE,
    0,
    ID_TOOLS_ARRAY,
    0,
    ID_CONTEXT_HELP,
    ID_ORDER_PRICE,
};
inline constexpr int kArrangeToolBar[] = {
    ID_SHAPE_FLIP_HORIZONTAL, ID_SHAPE_FLIP_VERTICAL, ID_SHAPE_ROTATE_RIGHT, ID_SHAPE_ROTATE_LEFT, 0,
    ID_SHAPE_BRING_TO_FRONT,  ID_SHAPE_SEND_TO_BACK,  ID_SHAPE_GROUP,        ID_SHAPE_UNGROUP,
};
inline constexpr int kAlignToolBar[] = {ID_SHAPE_ALIGN_HORIZONTAL, ID_SHAPE_ALIGN_VERTICAL, ID_SHAPE_ALIGN_BOTH};

// Buttons that show a check mark (the mouse tools).
inline constexpr bool IsCheckToolButton(int id) {
  // An id listed twice does not compile, since case labels must differ.
  switch (id) {
    case ID_VIEW_ZOOM_IN:
    case ID_VIEW_ZOOM_WINDOW:
    case ID_TOOLS_ROTATE:
    case ID_VIEW_HAND:
    case ID_TOOL_ARROW:
    case ID_INSERT_LINE:
    case ID_INSERT_SPLINE:
    case ID_INSERT_ELLIPSE:
    case ID_INSERT_RECTANGLE:
    case ID_INSERT_POLYLINE:
    case ID_INSERT_ARC:
    case ID_INSERT_DIN_HOLE:
    case ID_INSERT_TEXT:
    case ID_INSERT_LIBRARY:
    case ID_INSERT_DHOLE:
      return true;
    // ID_VIEW_ZOOM_ALL ends here, although it stands between the two checkable zoom tools in the
    // main toolbar.
    default:
      return false;
  }
}

// The size of one button image.
inline constexpr int kToolImageWidth = 16;
inline constexpr int kToolImageHeight = 15;
