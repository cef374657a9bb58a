// How the object property pages, the hole dialogs and the display settings page tell the view
// about their changes. The pages never edit a shape of the design: they edit a copy and send
// these notifications synchronously, so each one has been handled when the call returns.
#pragma once

#include "document/display_settings.h"

class CShape;

// Change codes of a page notification; 5 and 7 are sent by no page and do nothing.
enum PageNotifyCode : int {
  PN_BEFORE_CHANGE = 1,          // about to write: the design takes an undo snapshot
  PN_PIN_TO_CENTER = 2,          // every selected shape's pin to its box centre
  PN_SHAPE_CHANGED = 3,          // the copy's changed attributes go to the selection
  PN_TOOL_OR_COLOR_CHANGED = 4,  // likewise, from the tool page
  PN_COMMANDS_CHANGED = 6,       // likewise, from the machine-commands page
  PN_PROTECTION_CHANGED = 8,     // likewise, from the protection page
  PN_LINE_CHANGED = 9,           // likewise, from the size page of lines
};

class IPageNotifySink {
 public:
  virtual ~IPageNotifySink() = default;
  // A page's change with its edited copy (null for codes 1 and 2); returns 0. Codes outside 1 to
  // 9 are ignored.
  virtual int OnPageNotify(int code, CShape* editedCopy) = 0;
  // The display settings page applied its values; returns 0.
  virtual int OnDisplayApply(const DisplayData& settings) = 0;
};
