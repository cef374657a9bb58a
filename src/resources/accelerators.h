// Accelerator table 128: every key of the main frame, in one table, independent of menu entries
// (entries that the view deletes keep their keys).
#pragma once

#include "resources/command_ids.h"

enum AccelModifier : unsigned { ACCEL_CTRL = 1, ACCEL_SHIFT = 2, ACCEL_ALT = 4 };
// Keys that are not letters; letters are their upper-case character.
enum AccelKey : int {
  ACCEL_KEY_BACK = 0x100,
  ACCEL_KEY_DELETE,
  ACCEL_KEY_INSERT,
  ACCEL_KEY_F1,
};

struct AccelEntry {
  unsigned modifiers;
  int key;
  int id;
};

inline constexpr AccelEntry kMainAccelerators[] = {
    {ACCEL_CTRL, 'N', ID_FILE_NEW},
    {ACCEL_CTRL, 'O', ID_FILE_OPEN},
    {ACCEL_CTRL, 'S', ID_FILE_SAVE},
    {ACCEL_CTRL, 'P', ID_FILE_PRINT},
    {ACCEL_CTRL, 'Z', ID_EDIT_UNDO},
    {ACCEL_ALT, ACCEL_KEY_BACK, ID_EDIT_UNDO},
    {ACCEL_CTRL, 'Y', ID_EDIT_REDO},
    {ACCEL_CTRL, 'X', ID_EDIT_CUT},
    {ACCEL_SHIFT, ACCEL_KEY_DELETE, ID_EDIT_CUT},
    {ACCEL_CTRL, 'C', ID_EDIT_COPY},
    {ACCEL_CTRL, ACCEL_KEY_INSERT, ID_EDIT_COPY},
    {ACCEL_CTRL, 'V', ID_EDIT_PASTE},
    {ACCEL_SHIFT, ACCEL_KEY_INSERT, ID_EDIT_PASTE},
    {ACCEL_CTRL, 'D', ID_EDIT_DUPLICATE},
    {ACCEL_CTRL, 'A', ID_EDIT_SELECT_ALL},
    {ACCEL_CTRL, 'I', ID_EDIT_SELECT_INVERT},
    {ACCEL_CTRL, 'L', ID_SHAPE_ROTATE_LEFT},
    {ACCEL_CTRL, 'R', ID_SHAPE_ROTATE_RIGHT},
    {ACCEL_CTRL, 'G', ID_SHAPE_GROUP},
    {ACCEL_CTRL, 'U', ID_SHAPE_UNGROUP},
    {ACCEL_CTRL | ACCEL_SHIFT | ACCEL_ALT, 'R', ID_SHAPE_REVERSE_ENDS},
    {ACCEL_CTRL, 'T', ID_VIEW_TOOL_PATH},
    {ACCEL_CTRL | ACCEL_SHIFT | ACCEL_ALT, 'P', ID_VIEW_TOOL_PATH},
    {0, 'T', ID_TOGGLE_SUBSTATE},
    {ACCEL_CTRL | ACCEL_SHIFT | ACCEL_ALT, 'M', ID_MAILING_SEND_FILE},
    {0, ACCEL_KEY_F1, ID_HELP},
    {ACCEL_SHIFT, ACCEL_KEY_F1, ID_CONTEXT_HELP},
};
