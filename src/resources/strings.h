// The string table: texts of the program's resources, and each command's status-bar prompt and
// tool tip ("prompt\ntip"; commands without an entry show neither).
#pragma once

#include <cstring>

#include "resources/command_ids.h"

// Template string 128: title, document name, File > New name, filter name, extension, type id, type name.
inline constexpr const char* kDocTemplateString =
    "Velnor (Dorvane )V1.4.2.0 \n\nVelnor\nVelnor Files (*.vnx)\n.vnx\nVelnor.Document\nVelnor.Document";
// A text of its own, not cut from the title field of template string 128: a change to one leaves
// the other as it was.
inline constexpr const char* kAppTitle = "Dorvane";  // string 57344
// Stands outside kCommandStrings, so a lookup by command id does not yield it; code that wants
// this text names the constant.
inline constexpr const char* kIdleMessage = "For Help, press F1";
inline constexpr const char* kDefaultDocTitle = "Untitled";
// Windows matches registered clipboard formats by name across processes. Change this text and data
// copied by a program that still registers the former name is no longer found under the new one.
inline constexpr const char* kClipboardFormatName = "Velnor_CShapeListV1";
// String 100, shown when the program's start-up fails before the main window exists.
inline constexpr const char* kStartupFailedText =
    "Velnor could not be started: the desktop's services are not available.";

// One row of the command table. The row owns nothing: text points at a string literal, which lives
// as long as the program, so rows can be copied freely and nothing is to be freed.
struct CommandString {
  // The search key. Nothing checks that ids differ between rows; with a repeated id the earlier
  // row wins.
  int id;
  // The tip may be absent: the recent-file rows and ID_EDIT_DUPLICATE hold a prompt alone, so code
  // that splits at the line break must cope with finding none. "Create a new design\nNew" gives
  // the prompt "Create a new design" and the tip "New".
  const char* text;
};

// The order of the rows matters only for a repeated id. The recent-file rows are computed as
// ID_FILE_MRU_FILE1 + 0 to + 5, so those six ids must stay consecutive and free of other commands;
// a longer recent list needs a further row for each entry.
inline constexpr CommandString kCommandStrings[] = {
    {ID_FILE_NEW, "Create a new design\nNew"},
    {ID_FILE_OPEN, "Open an existing design\nOpen"},
    {ID_FILE_SAVE, "Save the design\nSave"},
    {ID_FILE_SAVE_AS, "Save the design under a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Choose the printer and the paper\nPrint Setup"},
    {ID_FILE_PRINT, "Print the panel\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Show the panel as it will be printed\nPrint Preview"},
    {ID_FILE_MRU_FILE1 + 0, "Open this design"},
    {ID_FILE_MRU_FILE1 + 1, "Open this design"},
    {ID_FILE_MRU_FILE1 + 2, "Open this design"},
    {ID_FILE_MRU_FILE1 + 3, "Open this design"},
    {ID_FILE_MRU_FILE1 + 4, "Open this design"},
    {ID_FILE_MRU_FILE1 + 5, "Open this design"},
    {ID_APP_EXIT, "Quit the program; asks whether to save the design\nExit"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_EDIT_DUPLICATE, "Make a copy from selected objects"},
    {ID_APP_ABOUT, "Show the program's version and the maker's addresses\nAbout"},
    {ID_HELP_FINDER, "Show the help topics\nHelp Topics"},
    {ID_CONTEXT_HELP, "Show help for the button or menu entry clicked next\nContext Help"},
    {ID_HELP, "Show help for the current task\nHelp"},
    {ID_TOOL_ARROW, "Arrow tool\nArrow tool for moving and selection"},
    {ID_VIEW_ZOOM_WINDOW, "Press left key and drag over desired section to zoom it.\nZoom window"},
    {ID_VIEW_ZOOM_IN, "Left click to zoon in & right click to zoom out.\nZomm in/out"},
    {ID_VIEW_ZOOM_ALL, "Zoom all.\nZoom all."},
    {ID_VIEW_HAND, "Press left key and move the page freely.\n Hand tool to move view port"},
    {ID_TOOLS_ROTATE, "Rotate objects around their pin points\nRotate"},
    {ID_INSERT_LINE, "Add new line\nAdd Line"},
    {ID_INSERT_SPLINE, "Add new Spline\nAdd Spline"},
    {ID_INSERT_RECTANGLE, "Add new Rectangle\nAdd Rectangle"},
    {ID_INSERT_ELLIPSE, "Add new Circle/Ellipse\nAdd Ellipse"},
    {ID_INSERT_POLYLINE, "Add Polyline\nAdd Polyline"},
    {ID_INSERT_ARC, "Add Arc\nAdd Arc"},
    {ID_INSERT_DIN_HOLE, " Click to place a Hole\nPlace DIN Screw"},
    {ID_INSERT_TEXT, "Press left and drag to place text box\nAdd Text"},
    {ID_INSERT_LIBRARY, "Add Library Component\nLibrary"},
    {ID_INSERT_DHOLE, "ADD D-Hole\nD-Hole"},
    {ID_SHAPE_FLIP_HORIZONTAL, "Flip the selected objects horizontally\nFlip horizontal"},
    {ID_SHAPE_FLIP_VERTICAL, "Flip the selected objects vertically\nFlip vertical"},
    {ID_SHAPE_ROTATE_RIGHT, "Rotate the selected objects by 90 degrees to the right\nRotate right"},
    {ID_SHAPE_ROTATE_LEFT, "Rotate the selected objects by 90 degrees to the left\nRotate left"},
    {ID_SHAPE_BRING_TO_FRONT, "Bring the selected objects to the front\nBring to front"},
    {ID_SHAPE_SEND_TO_BACK, "Send the selected objects to the back\nSend to back"},
    {ID_SHAPE_GROUP, "Group the selected objects\nGroup"},
    {ID_SHAPE_UNGROUP, "Ungroup the selected groups\nUngroup"},
    {ID_SHAPE_ALIGN_HORIZONTAL,
     "Align all selected objects, horizontaly to center(pin) of first selected object\nAlign Horizontaly"},
    {ID_SHAPE_ALIGN_VERTICAL,
     "Align all selected objects, verticaly to center(pin) of first selected object\nAlign Verticaly"},
    {ID_SHAPE_ALIGN_BOTH, "Align all selected objects to center(pin) of first selected object\nAlign to center"},
    {ID_TOOLS_ARRAY, "Place copies of the selected objects in rows and columns or on a circle\nArray placement"},
    {ID_ORDER_PRICE, "Estimate the price of the panel\nPrice calculator"},
};

// The "prompt\ntip" string of a command, or nullptr.
inline constexpr const char* FindCommandString(int id) {
  // A plain scan from the top that stops at the first match, so the table needs no sorting. Being
  // constexpr, it can also be evaluated at compile time for a constant id.
  for (const CommandString& s : kCommandStrings)
    if (s.id == id) return s.text;
  // A command without a row is a normal case, not an error: callers must test for nullptr before
  // they split or measure the text.
  return nullptr;
}
