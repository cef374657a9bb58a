/*
 * Lets the user pick an existing folder, converting cp1252 strings to the toolkit's and back; the
 * picker class wraps one run of the dialog for the settings pages.
 */
#include "dialogs/wx/folder_dialog.h"

#include <wx/dirdlg.h>

#include "dialogs/wx/wx_controls.h"
#include "platform/message_box.h"

CFolderDialog::CFolderDialog(const std::string& title, const std::string& initialFolder, wxWindow* parent,
                             unsigned /*flags*/)
    : m_title(title), m_initialFolder(initialFolder), m_parent(parent) {}

int CFolderDialog::DoModal() {
  wxDirDialog dialog(m_parent, DialogText(m_title), DialogText(m_initialFolder),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return IDCANCEL;
  const wxString path = dialog.GetPath();
  // A confirmed choice without a path is kept apart from a cancel, and m_path stays as it was.
  if (path.empty()) return -1;
  m_path = DialogText(path);
  return IDOK;
}

int CWxFolderPicker::BrowseForFolder(const std::string& title, const std::string& initial, std::string& path) {
  CFolderDialog dialog(title, initial, m_parent);
  const int result = dialog.DoModal();
  // The caller's path changes only on IDOK.
  if (result == IDOK) path = dialog.GetFolderPath();
  return result;
}
