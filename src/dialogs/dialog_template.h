// A dialog or page as its window is laid out: one row per control with its id, kind, text and
// rectangle in dialog units. The wx adapter builds the real controls from it and the tests' control
// fake builds its state from it, so both know the same ids, radio groups and hidden controls.
#pragma once

#include <span>

// Ids shared by every dialog: the framework's OK and Cancel buttons, and a label no code reaches.
constexpr int IDC_STATIC = -1;

enum ControlKind : int {
  CTL_LABEL,     // static text
  CTL_GROUPBOX,  // a frame with a caption
  CTL_EDIT,      // one-line text edit
  CTL_BUTTON,    // push button
  CTL_CHECK,     // check box
  CTL_RADIO,     // radio button; the radios from one with CS_GROUP to the next CS_GROUP are one group
  CTL_COMBO,     // drop-down list to choose from (no typing)
  CTL_PAINTED,   // a static the dialog paints itself (swatches, previews)
  CTL_LINK,      // an underlined link to a web page: its text is shown and is the address
  CTL_SPIN,      // up-down buttons that report only a direction (SPIN_UP, SPIN_DOWN)
};

// Styles of a control row.
enum ControlStyle : unsigned {
  CS_NONE = 0,
  CS_GROUP = 0x1,      // starts a group (radio buttons up to the next one are one group)
  CS_HIDDEN = 0x2,     // created invisible
  CS_DISABLED = 0x4,   // created disabled
  CS_MULTILINE = 0x8,  // a label, button or edit of several lines (CR LF in the model's texts)
  CS_READONLY = 0x10,  // an edit the user cannot type into
};

struct DialogItem {
  int id;
  ControlKind kind;
  const char* text;  // cp1252
  int x, y, cx, cy;  // dialog units
  unsigned style = CS_NONE;
};

struct DialogTemplate {
  int id;               // the resource id, also the help id
  const char* caption;  // cp1252; a page's caption is its tree text
  int cx, cy;           // dialog units
  std::span<const DialogItem> items;

  // The row of a control id; null when the template has none.
  const DialogItem* Find(int controlId) const {
    for (const DialogItem& item : items)
      if (item.id == controlId) return &item;
    return nullptr;
  }
};
