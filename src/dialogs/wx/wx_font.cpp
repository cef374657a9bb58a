/*
 * Converts between LOGFONT and wxFont, and runs the toolkit's font dialog on top of the two
 * conversions. ChooseFont shows the caller's LOGFONT as the initial font and, after OK, writes the
 * choice over it. On cancel or an unusable font it returns false and leaves the LOGFONT as it was.
 */
#include "dialogs/wx/wx_font.h"

#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cstring>

#include "dialogs/wx/wx_controls.h"

wxFont FontOfLogFont(const LOGFONT& font, const wxWindow& window) {
  // The length is bounded because a face that fills the whole array has no terminating zero.
  const std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
  // The sign of lfHeight is dropped and 0 becomes 1, so -16 and 16 both give FromDIP(16).
  wxFontInfo info(
      wxSize(0, window.FromDIP(std::max(1, static_cast<int>(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight)))));
  if (!face.empty()) info.FaceName(DialogText(face));
  if (font.lfWeight > 0) info.Weight(std::clamp(static_cast<int>(font.lfWeight), 1, 1000));
  info.Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0).Strikethrough(font.lfStrikeOut != 0);
  return wxFont(info);
}

LOGFONT LogFontOf(const wxFont& font, LOGFONT base) {
  const std::string face = DialogText(font.GetFaceName());
  std::memset(base.lfFaceName, 0, sizeof base.lfFaceName);
  // Copying at most one byte less than the field keeps the last zero of the memset as terminator.
  std::memcpy(base.lfFaceName, face.data(), std::min(face.size(), sizeof base.lfFaceName - 1));
  base.lfWeight = font.GetNumericWeight();
  base.lfItalic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
  return base;
}

bool CWxFontChooser::ChooseFont(LOGFONT& font) {
  wxFontData data;
  wxFont initial = FontOfLogFont(font, *m_parent);
  if (initial.IsOk()) data.SetInitialFont(initial);
  std::unique_ptr<wxFontDialog> dialog;
  {
    const wxBusyCursor wait;
    dialog = std::make_unique<wxFontDialog>(m_parent, data);
  }
  if (dialog->ShowModal() != wxID_OK) return false;
  const wxFont chosen = dialog->GetFontData().GetChosenFont();
  if (!chosen.IsOk()) return false;
  font = LogFontOf(chosen, font);
  return true;
}
