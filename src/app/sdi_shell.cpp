/*
 * Carries out the file commands on the one document and keeps its path and caption title in step
 * with it. New and Open first ask SaveModified, and a false from it stops them with the design
 * untouched. Path and title change only after the document has done its part, and ShowDesign comes
 * last because it shows the title set before it. Exceptions from the document's new, open and save
 * calls are caught here and become a false result.
 */
#include "app/sdi_shell.h"

#include <wx/menu.h>

#include <exception>
#include <system_error>

#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/recent_file_list.h"
#include "app/wx_text.h"
#include "platform/cp1252.h"
#include "resources/command_ids.h"
#include "resources/strings.h"

namespace fs = std::filesystem;

namespace {

// Compares the files themselves, not the spelling, so a link or a relative path to the open file
// matches. An empty path or a failed lookup counts as different.
bool SamePath(const fs::path& a, const fs::path& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  return !ec && same;
}

}  // namespace

CSdiShell::CSdiShell(CMainFrame& frame, ISdiDocument& doc, ISdiView* view, IMessageBox& messages, IFileDialogs& files,
                     CRecentFileList& recent, ISettingsStore& settings)
    : m_frame(frame),
      m_doc(doc),
      m_view(view),
      m_messages(messages),
      m_files(files),
      m_recent(recent),
      m_settings(settings),
      m_title(kDefaultDocTitle) {}

void CSdiShell::ReportFailure(const std::string& what, const fs::path& path, const char* detail) {
  std::string text = what + "\r\n" + path.string();
  if (detail && *detail) text += "\r\n\r\n" + std::string(detail);
  m_messages.Show(Utf8ToCp1252(text), MB_OK | MB_ICONERROR);
}

void CSdiShell::SetDefaultTitle() {
  m_path.clear();
  m_title = kDefaultDocTitle;
}

// Makes path the document's own and stores the recent list at once. The normalising is textual:
// "/a/b/../c.vnx" becomes "/a/c.vnx".
void CSdiShell::SetPathName(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  m_path = ec ? path : absolute.lexically_normal();
  m_title = m_path.filename().string();
  m_recent.Add(m_path.string());
  m_recent.Save(m_settings);
  m_recent.UpdateMenu(m_frame.FileMenu());
}

void CSdiShell::ShowDesign() {
  if (m_view) m_view->OnInitialUpdate();
  m_frame.UpdateFrameTitle(FileNameToWx(m_title));
}

// Yes passes on the result of the save, so a cancelled picker or a failed write also stops the
// caller. No leaves the modified flag set.
bool CSdiShell::SaveModified() {
  if (!m_doc.IsModified()) return true;
  const std::string name = m_path.empty() ? m_title : m_path.filename().string();
  switch (m_messages.Show(Utf8ToCp1252("Save changes to " + name + "?"), MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDCANCEL:
      return false;
    case IDYES:
      return OnFileSave();
    default:
      return true;
  }
}

// When the document fails or throws, path, title and caption stay as they were.
bool CSdiShell::OnFileNew() {
  if (!SaveModified()) return false;
  bool ok = false;
  try {
    ok = m_doc.OnNewDocument();
  } catch (const std::exception& e) {
    ReportFailure("A new design could not be made.", {}, e.what());
    return false;
  }
  if (!ok) return false;
  SetDefaultTitle();
  m_doc.SetModifiedFlag(false);
  ShowDesign();
  return true;
}

bool CSdiShell::OnFileOpen() {
  const auto path = m_files.AskOpenPath();
  if (!path) return false;
  return OpenDocumentFile(*path);
}

bool CSdiShell::OpenDocumentFile(const fs::path& path) {
  // The design that is open already is not read again.
  if (SamePath(path, m_path)) {
    m_frame.Raise();
    return true;
  }
  if (!SaveModified()) return false;
  const bool wasModified = m_doc.IsModified();
  // The cleared flag serves as a probe: if the read fails and the flag is still clear, the old
  // design was not touched and gets its own flag back; if it is set, the document was changed on
  // the way. The old value can be true here, after the user answered No.
  m_doc.SetModifiedFlag(false);
  // The document keeps the absolute path: mail and later saves must not depend on the folder
  // the program was started in.
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec).lexically_normal();
  const fs::path& target = ec ? path : absolute;
  bool ok = false;
  std::string detail;
  bool thrown = false;
  try {
    ok = m_doc.OnOpenDocument(target);
  } catch (const std::exception& e) {
    detail = e.what();
    thrown = true;
  }
  if (!ok) {
    // A plain false was reported by the document already: one message, not two.
    if (thrown) ReportFailure("The design could not be opened:", path, detail.c_str());
    if (!m_doc.IsModified()) {
      m_doc.SetModifiedFlag(wasModified);
    } else {
      // The old design is gone and the new one half read: start over with a new design.
      bool fresh = false;
      try {
        fresh = m_doc.OnNewDocument();
      } catch (const std::exception&) {
      }
      // The path must go even when the new design failed too, or a later Save would write over the
      // old file.
      SetDefaultTitle();
      m_doc.SetModifiedFlag(false);
      if (fresh) ShowDesign();
    }
    return false;
  }
  SetPathName(target);
  // Reading may have set the flag; a design just opened counts as unmodified.
  m_doc.SetModifiedFlag(false);
  ShowDesign();
  return true;
}

bool CSdiShell::OpenRecentFile(size_t index) {
  // Taken as a copy before opening, since a successful open moves the entry to the top of the
  // list. An index beyond the list gives an empty string.
  const std::string path = m_recent.Get(index);
  if (path.empty()) return false;
  if (OpenDocumentFile(path)) return true;
  if (!SamePath(path, m_path)) {
    m_recent.Remove(index);
    m_recent.Save(m_settings);
    m_recent.UpdateMenu(m_frame.FileMenu());
  }
  return false;
}

bool CSdiShell::OnFileSave() {
  std::error_code ec;
  // A design that was never saved, or whose file has since vanished, goes to the picker instead.
  if (m_path.empty() || !fs::exists(m_path, ec)) return OnFileSaveAs();
  return DoSave(m_path, false);
}

bool CSdiShell::OnFileSaveAs() {
  const std::string suggested = m_path.empty() ? m_title + ".vnx" : m_path.filename().string();
  const auto chosen = m_files.AskSavePath(suggested);
  if (!chosen) return false;
  return DoSave(WithDesignExtension(*chosen), true);
}

// With replace set, the design takes over path as its own, which also updates the recent list and
// the caption; a plain save leaves these alone. After a failure the modified flag stays set, so
// the prompt will come again.
bool CSdiShell::DoSave(const fs::path& path, bool replace) {
  bool ok = false;
  std::string detail;
  bool thrown = false;
  try {
    ok = m_doc.OnSaveDocument(path);
  } catch (const std::exception& e) {
    detail = e.what();
    thrown = true;
  }
  if (!ok) {
    if (thrown) ReportFailure("The design could not be saved:", path, detail.c_str());
    return false;
  }
  m_doc.SetModifiedFlag(false);
  if (replace || m_path.empty()) {
    SetPathName(path);
    m_frame.UpdateFrameTitle(FileNameToWx(m_title));
  }
  return true;
}

// True means that the id belongs here, not that the action succeeded: a cancelled Open still
// returns true, and the command goes no further.
bool CSdiShell::HandleCommand(int id) {
  switch (id) {
    case ID_FILE_NEW:
      OnFileNew();
      return true;
    case ID_FILE_OPEN:
      OnFileOpen();
      return true;
    case ID_FILE_SAVE:
      OnFileSave();
      return true;
    case ID_FILE_SAVE_AS:
      OnFileSaveAs();
      return true;
    default:
      if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount) {
        // The ids run on from the first entry, so ID_FILE_MRU_FILE1 + 2 opens index 2, the third
        // file.
        OpenRecentFile(static_cast<size_t>(id - ID_FILE_MRU_FILE1));
        return true;
      }
      return false;
  }
}

bool CSdiShell::UpdateCommand(int id, CCmdUI& state) {
  if (id != ID_FILE_SAVE) return false;
  state.Enable(m_doc.IsModified());
  return true;
}
