/*
 * Wraps the toolkit's file history: paths enter through AddToList, are written to the settings as
 * numbered entries and are shown as menu items. AddToList also queues each path, and
 * ShareWithDesktop later empties that queue into the desktop's list. Changing the list updates
 * neither settings nor menu, so callers follow it with Save and UpdateMenu.
 */
#include "app/recent_file_list.h"

#include <wx/menu.h>

#include "app/main_frame.h"
#include "app/wx_text.h"
#include "resources/command_ids.h"

namespace {

std::string EntryKey(size_t i) { return "File" + std::to_string(i + 1); }

bool IsRecentId(int wxId) {
  const int id = CommandFromWxId(wxId);
  return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount;
}

}  // namespace

CRecentFileList::CRecentFileList() : m_history(kRecentFileCount, WxCommandId(ID_FILE_MRU_FILE1)) {}

void CRecentFileList::Load(const ISettingsStore& settings) {
  while (m_history.GetCount() > 0) m_history.RemoveFileFromHistory(0);
  // Oldest first, so the newest ends on top.
  for (size_t i = kRecentFileCount; i-- > 0;) {
    const std::string path = settings.GetString(kRecentFileSection, EntryKey(i));
    if (!path.empty()) AddToList(Utf8ToWx(path));
  }
}

void CRecentFileList::Save(ISettingsStore& settings) const {
  std::vector<std::pair<std::string, std::string>> entries;
  // All six keys are written each time: with two files, File3 to File6 become empty strings, which
  // Load skips.
  for (size_t i = 0; i < static_cast<size_t>(kRecentFileCount); ++i)
    entries.emplace_back(EntryKey(i), i < Count() ? Get(i) : std::string());
  settings.SetStrings(kRecentFileSection, entries);
  settings.Flush();
}

void CRecentFileList::Add(const std::string& path) {
  if (!path.empty()) AddToList(Utf8ToWx(path));
}

void CRecentFileList::AddToList(const wxString& path) {
  // The list alone: the toolkit's own override also registers the file with the desktop.
  m_history.wxFileHistoryBase::AddFileToHistory(path);
  m_unshared.push_back(path);
}

void CRecentFileList::ShareWithDesktop() {
  if (m_unshared.empty()) return;
  // A history of its own, for the toolkit's registration only: this list keeps its order.
  wxFileHistory desktop(1);
  for (const wxString& path : m_unshared) desktop.AddFileToHistory(path);
  m_unshared.clear();
}

void CRecentFileList::Remove(size_t index) {
  if (index < Count()) m_history.RemoveFileFromHistory(index);
}

std::string CRecentFileList::Get(size_t index) const {
  return index < Count() ? WxToUtf8(m_history.GetHistoryFile(index)) : std::string();
}

void CRecentFileList::UpdateMenu(wxMenu* menu) const {
  if (!menu) return;
  // With no recent entry in the menu, pos stays at the end and the files are appended.
  size_t pos = menu->GetMenuItemCount();
  for (size_t i = 0; i < menu->GetMenuItemCount();) {
    if (IsRecentId(menu->FindItemByPosition(i)->GetId())) {
      pos = std::min(pos, i);
      // The next item moves into position i, so i advances only when nothing was removed.
      menu->Destroy(menu->FindItemByPosition(i));
    } else {
      ++i;
    }
  }
  if (Count() == 0) {
    // The placeholder has the first file's id, so the next update finds and replaces it.
    menu->Insert(pos, WxCommandId(ID_FILE_MRU_FILE1), "Recent File")->Enable(false);
    return;
  }
  for (size_t i = 0; i < Count(); ++i) {
    wxString path = m_history.GetHistoryFile(i);
    // A single & would mark a mnemonic; doubled, it shows as itself.
    path.Replace("&", "&&");
    menu->Insert(pos + i, WxCommandId(ID_FILE_MRU_FILE1 + static_cast<int>(i)),
                 wxString::Format("&%zu %s", i + 1, path), CommandPrompt(ID_FILE_MRU_FILE1 + static_cast<int>(i)));
  }
}
