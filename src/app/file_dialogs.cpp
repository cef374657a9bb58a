/*
 * Runs the toolkit's modal file pickers and turns their answers into paths, with an empty optional
 * for a cancel. Names cross to the toolkit and back as UTF-8. Saving takes one more step, because
 * the extension is added after the picker has closed.
 */
#include "app/file_dialogs.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "app/view_focus.h"
#include "app/wx_text.h"

std::string DesignFileWildcard() { return "Velnor Files (*.vnx)|*.vnx"; }

std::string HpglFileWildcard() { return "HPGL file (*.plt)|*.plt;*.PLT|All Files (*.*)|*"; }

std::optional<std::filesystem::path> CWxFileDialogs::AskHpglPath(const std::string& initialPath) {
  // An empty path splits into two empty parts, so the picker then opens with no folder or name
  // proposed.
  const std::filesystem::path initial(initialPath);
  wxFileDialog dlg(m_parent, "Open", Utf8ToWx(initial.parent_path().string()), Utf8ToWx(initial.filename().string()),
                   Utf8ToWx(HpglFileWildcard()), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dlg.ShowModal() != wxID_OK) return std::nullopt;
  return std::filesystem::path(WxToUtf8(dlg.GetPath()));
}

std::filesystem::path WithDesignExtension(const std::filesystem::path& path) {
  // Only a missing extension or a bare final dot is completed: "amp" and "amp." both become
  // "amp.vnx", while "amp.txt" stays as typed.
  if (path.has_extension() && path.extension() != ".") return path;
  std::filesystem::path p = path;
  if (p.extension() == ".") p.replace_extension();
  p += ".vnx";
  return p;
}

std::optional<std::filesystem::path> CWxFileDialogs::AskOpenPath() {
  wxFileDialog dlg(m_parent, "Open", wxString(), wxString(), Utf8ToWx(DesignFileWildcard()),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (RunModalDialog(dlg) != wxID_OK) return std::nullopt;
  return std::filesystem::path(WxToUtf8(dlg.GetPath()));
}

std::optional<std::filesystem::path> CWxFileDialogs::AskSavePath(const std::string& suggestedName) {
  wxFileDialog dlg(m_parent, "Save As", wxString(), Utf8ToWx(suggestedName), Utf8ToWx(DesignFileWildcard()),
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (RunModalDialog(dlg) != wxID_OK) return std::nullopt;
  const std::filesystem::path chosen(WxToUtf8(dlg.GetPath()));
  const std::filesystem::path path = WithDesignExtension(chosen);
  // The picker asked about the name as typed; the appended extension may name another file.
  if (path != chosen && std::filesystem::exists(path)) {
    wxMessageDialog ask(m_parent, Utf8ToWx(path.filename().string()) + " already exists.\nDo you want to replace it?",
                        "Save As", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    // Any answer but Yes cancels the whole save; the picker does not open again.
    if (RunModalDialog(ask) != wxID_YES) return std::nullopt;
  }
  return path;
}
