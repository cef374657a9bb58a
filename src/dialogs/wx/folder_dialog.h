// CFolderDialog: the folder picker over the toolkit's directory dialog. Paths have no length
// limit here; a choice that names no folder gives -1.
#pragma once

#include <string>

#include "dialogs/settings_pages.h"

class wxWindow;

class CFolderDialog {
 public:
  // title and initialFolder are cp1252; flags are kept for the callers that pass them.
  CFolderDialog(const std::string& title, const std::string& initialFolder, wxWindow* parent, unsigned flags = 0);

  // IDOK with the chosen folder, IDCANCEL, or -1 when the choice has no path.
  int DoModal();
  // The chosen folder (cp1252).
  const std::string& GetFolderPath() const { return m_path; }
  void SetSelectedFolder(const std::string& folder) { m_initialFolder = folder; }

 private:
  std::string m_title;
  std::string m_initialFolder;
  std::string m_path;
  wxWindow* m_parent;
};

// The pages' folder picker on CFolderDialog.
class CWxFolderPicker : public IFolderPicker {
 public:
  explicit CWxFolderPicker(wxWindow* parent) : m_parent(parent) {}
  int BrowseForFolder(const std::string& title, const std::string& initial, std::string& path) override;

 private:
  wxWindow* m_parent;
};
