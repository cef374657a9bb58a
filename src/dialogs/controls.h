// What a dialog's logic asks of its controls, by control id: the wx adapter implements it over the
// real window, the tests' control fake over plain state. Texts are cp1252. No setter here counts
// as a change by the user: none of them reports a change back to the dialog.
#pragma once

#include <string>

#include "platform/compat.h"

// Notification codes of control events, as the dialogs' handlers receive them.
enum ControlNotify : int {
  BN_CLICKED = 0,      // a button, check box or radio button was clicked
  CBN_SELCHANGE = 1,   // the user chose another entry of a combo box
  EN_CHANGE = 0x300,   // the user changed the text of an edit
  SPIN_UP = 0x1001,    // the up arrow of a spin control
  SPIN_DOWN = 0x1002,  // its down arrow
};

// How a control is coloured: the defaults, or a background and a text colour of its own.
struct ControlColours {
  bool hasBackground = false;
  COLORREF background = 0;
  bool hasText = false;
  COLORREF text = 0;
  friend bool operator==(const ControlColours&, const ControlColours&) = default;
};

class IControls {
 public:
  virtual ~IControls() = default;

  virtual void SetText(int id, const std::string& text) = 0;
  virtual std::string GetText(int id) const = 0;
  // 0 clear, 1 checked; for check boxes and radio buttons.
  virtual void SetCheck(int id, int state) = 0;
  virtual int GetCheck(int id) const = 0;

  // Combo boxes: the entries and the selection (-1: none).
  virtual void ResetContent(int id) = 0;
  virtual void AddString(int id, const std::string& text) = 0;
  virtual void SetCurSel(int id, int index) = 0;
  virtual int GetCurSel(int id) const = 0;
  virtual int GetCount(int id) const = 0;

  virtual void Enable(int id, bool enabled) = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual void Show(int id, bool shown) = 0;
  virtual bool IsVisible(int id) const = 0;
  // Gives the control the keyboard focus; SelectAll selects an edit's whole text.
  virtual void SetFocus(int id) = 0;
  virtual void SelectAll(int id) = 0;
  virtual void SetColours(int id, const ControlColours& colours) = 0;
  // Asks for a repaint of a control the dialog paints itself.
  virtual void Invalidate(int id) = 0;
  // Opens a combo box's list, as if the user had clicked it; it opens once the running handler
  // has returned.
  virtual void ShowDropDown(int /*id*/) {}
  // The font an edit shows its text in (lfHeight in pixels); false, the edit keeping its font,
  // when the font cannot be made.
  virtual bool SetFont(int /*id*/, const LOGFONT& /*font*/) { return true; }
  // The font an edit shows now.
  virtual LOGFONT GetFont(int /*id*/) const { return {}; }
  // How a multi-line edit aligns its lines: 0 left, 1 centred, 2 right.
  virtual void SetAlignment(int /*id*/, int /*align*/) {}
};
