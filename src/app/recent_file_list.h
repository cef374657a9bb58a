// The recent-file list of the File menu: six entries, newest first, kept in the settings
// (section "Recent File List", entries File1 to File6) and shown in place of the menu's
// "Recent File" entry.
#pragma once

#include <wx/filehistory.h>

#include <string>
#include <vector>

#include "platform/settings_store.h"

class wxMenu;

inline constexpr const char* kRecentFileSection = "Recent File List";

class CRecentFileList {
 public:
  CRecentFileList();

  // Replaces the list by the one stored in settings.
  void Load(const ISettingsStore& settings);
  // Writes the whole list (entries beyond it are emptied).
  void Save(ISettingsStore& settings) const;

  // Puts path (UTF-8) first, removing an older entry of it.
  void Add(const std::string& path);
  // Tells the desktop's own list of recent files (the toolkit's) of the entries loaded or added
  // since the last call. Its first use costs tens of milliseconds: the program calls this once
  // its first frame is on screen.
  void ShareWithDesktop();

  void Remove(size_t index);
  size_t Count() const { return m_history.GetCount(); }
  std::string Get(size_t index) const;

  // Shows the entries in menu where its recent-file entries are, or the greyed "Recent File"
  // when the list is empty.
  void UpdateMenu(wxMenu* menu) const;

 private:
  // Puts path first in the list, for the desktop's list at the next ShareWithDesktop.
  void AddToList(const wxString& path);

  wxFileHistory m_history;
  std::vector<wxString> m_unshared;  // oldest first
};
