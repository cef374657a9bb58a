// Command ids of menus, toolbars and accelerators. The program's own commands keep their
// resource numbers; the framework's standard commands keep the numbers the help mapping and the
// design's records know them by. All lie above the toolkit's stock range.
#pragma once

enum CommandId : int {
  // Framework commands.
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_CLOSE = 57602,
  ID_FILE_SAVE = 57603,
  ID_FILE_SAVE_AS = 57604,
  ID_FILE_PRINT_SETUP = 57606,
  ID_FILE_PRINT = 57607,
  ID_FILE_PRINT_DIRECT = 57608,
  ID_FILE_PRINT_PREVIEW = 57609,
  ID_FILE_SEND_MAIL = 57614,
  ID_FILE_MRU_FILE1 = 57616,  // ... ID_FILE_MRU_FILE1 + 5: the six recent files
  ID_EDIT_COPY = 57634,
  ID_EDIT_CUT = 57635,
  ID_EDIT_PASTE = 57637,
  ID_EDIT_UNDO = 57643,
  ID_EDIT_REDO = 57644,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
  ID_HELP_FINDER = 57667,
  ID_CONTEXT_HELP = 57669,
  ID_HELP = 57670,
  ID_DEFAULT_HELP = 57671,

  // The view's commands.
  ID_VIEW_ZOOM_IN = 32772,
  ID_VIEW_ZOOM_OUT = 32773,
  ID_VIEW_ZOOM_ALL = 32775,
  ID_VIEW_HAND = 32776,
  ID_VIEW_ZOOM_WINDOW = 32783,
  ID_HELP_DESIGN_INFO = 32787,
  ID_TOOLS_ROTATE = 32789,
  ID_INSERT_LINE = 32811,
  ID_INSERT_SPLINE = 32812,
  ID_INSERT_RECTANGLE = 32813,
  ID_INSERT_ELLIPSE = 32814,
  ID_INSERT_POLYLINE = 32824,
  ID_TOOL_ARROW = 32826,
  ID_VIEW_GRID = 32827,
  ID_VIEW_SNAP = 32828,
  ID_EDIT_SETTINGS = 32845,
  ID_INSERT_ARC = 32846,
  ID_VIEW_TOOL_PATH = 32873,
  ID_INSERT_DIN_HOLE = 32878,
  ID_TOGGLE_SUBSTATE = 32885,
  ID_INSERT_TEXT = 32889,
  ID_INSERT_LIBRARY = 32896,
  ID_INSERT_DHOLE = 32901,

  // The document's commands.
  ID_SHAPE_ROTATE_LEFT = 32790,
  ID_SHAPE_ROTATE_RIGHT = 32791,
  ID_SHAPE_FLIP_VERTICAL = 32835,
  ID_SHAPE_FLIP_HORIZONTAL = 32836,
  ID_SHAPE_BRING_TO_FRONT = 32838,
  ID_SHAPE_SEND_TO_BACK = 32840,
  ID_SHAPE_GROUP = 32856,
  ID_SHAPE_UNGROUP = 32857,
  ID_SHAPE_REVERSE_ENDS = 32861,
  ID_SHAPE_PROPERTIES = 32870,
  ID_EDIT_PANEL_PREFERENCE = 32872,
  ID_FILE_EXPORT_GCODE = 32875,
  ID_SHAPE_PIN_TO_CENTER = 32903,
  ID_SHAPE_ADD_TO_LIBRARY = 32908,
  ID_SHAPE_ALIGN_VERTICAL = 32912,
  ID_SHAPE_ALIGN_HORIZONTAL = 32914,
  ID_SHAPE_ALIGN_BOTH = 32915,
  ID_TOOLS_ARRAY = 32920,
  ID_ORDER_PRICE = 32943,
  ID_ORDER_FORM = 32944,
  ID_FILE_EXPORT_DXF = 32947,
  ID_FILE_EXPORT_DWG = 32948,
  // Document commands whose numbers no record fixes.
  ID_EDIT_DELETE = 32950,
  ID_EDIT_DUPLICATE = 32951,
  ID_EDIT_SELECT_ALL = 32952,
  ID_EDIT_SELECT_INVERT = 32953,
  ID_SHAPE_BRING_FORWARD = 32954,
  ID_SHAPE_SEND_BACKWARD = 32955,
  ID_FILE_IMPORT_HPGL = 32956,
  ID_MAILING_SEND_FILE = 32957,
};

// How many recent files the File menu lists.
inline constexpr int kRecentFileCount = 6;

// The toolkit takes command ids below 32767 only. The resource numbers move by a fixed offset
// on the way to it and back: 32768 and up to 12768 and up, 57344 and up to 17344 and up.
inline constexpr int WxCommandId(int id) { return id >= 57344 ? id - 40000 : id >= 32768 ? id - 20000 : id; }
inline constexpr int CommandFromWxId(int wxId) {
  return wxId >= 17344 && wxId <= 25535 ? wxId + 40000 : wxId >= 12768 && wxId < 17344 ? wxId + 20000 : wxId;
}
