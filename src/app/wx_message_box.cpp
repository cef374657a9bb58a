/*
 * Shows message boxes described by MB_* styles as wx dialogs. Show translates the style, fits and
 * converts the text, then maps the dialog's result back to an ID* code; running it through
 * RunModalDialog returns the keyboard focus to the view first.
 */
#include "app/wx_message_box.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "app/view_focus.h"
#include "app/wx_text.h"
#include "platform/settings_store.h"

long WxStyleFromMessageBoxStyle(unsigned style) {
  long wx = 0;
  // The low four bits hold one button choice, not separate flags, so they are compared whole:
  // MB_YESNO | MB_ICONQUESTION becomes wxYES_NO | wxICON_QUESTION.
  switch (style & 0xFu) {
    case MB_OKCANCEL:
      wx = wxOK | wxCANCEL;
      break;
    case MB_YESNOCANCEL:
      wx = wxYES_NO | wxCANCEL;
      break;
    case MB_YESNO:
      wx = wxYES_NO;
      break;
    default:
      wx = wxOK;
      break;
  }
  switch (style & 0xF0u) {
    case MB_ICONERROR:
      wx |= wxICON_ERROR;
      break;
    case MB_ICONQUESTION:
      wx |= wxICON_QUESTION;
      break;
    case MB_ICONWARNING:
      wx |= wxICON_WARNING;
      break;
    case MB_ICONINFORMATION:
      wx |= wxICON_INFORMATION;
      break;
    default:
      break;
  }
  return wx;
}

int MessageBoxResultFromWx(int wxResult) {
  switch (wxResult) {
    case wxID_YES:
      return IDYES;
    case wxID_NO:
      return IDNO;
    case wxID_CANCEL:
      return IDCANCEL;
    // wxID_OK arrives here too, together with any result not listed above.
    default:
      return IDOK;
  }
}

int CWxMessageBox::Show(const std::string& text, unsigned style, const std::string& caption) {
  wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  const wxString title = caption.empty() ? wxString(kSettingsApp) : Cp1252ToWx(caption);
  wxMessageDialog dlg(owner, Cp1252ToWx(FitMessageText(text)), title, WxStyleFromMessageBoxStyle(style));
  return MessageBoxResultFromWx(RunModalDialog(dlg));
}
