// The stored font description and the toolkit's fonts: an edit's font from a LOGFONT (its height
// in pixels), a LOGFONT from a font the user chose, and the toolkit's font dialog behind the
// dialogs' font chooser.
#pragma once

#include <wx/font.h>

#include "dialogs/text_pr_page.h"

class wxWindow;

// The font of face, weight, italic, underline and strike-out at lfHeight pixels of window;
// not IsOk() when the toolkit cannot make it.
wxFont FontOfLogFont(const LOGFONT& font, const wxWindow& window);
// base with the face (cp1252, at most 31 bytes), weight and italic of font; every other field
// kept (the toolkit's font dialog offers no underline or strike-out).
LOGFONT LogFontOf(const wxFont& font, LOGFONT base);

class CWxFontChooser : public IFontChooser {
 public:
  explicit CWxFontChooser(wxWindow* parent) : m_parent(parent) {}
  bool ChooseFont(LOGFONT& font) override;

 private:
  wxWindow* m_parent;
};
