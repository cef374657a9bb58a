// The single-document layer: one document and one view for the whole run. File > New, Open,
// Save, Save As, the recent files and closing go through it in the framework's order: the save
// prompt, then the document's new or open, then the view's initial update, then the caption.
#pragma once

#include <filesystem>
#include <string>

#include "platform/command_target.h"
#include "platform/message_box.h"
#include "platform/sdi_document.h"

class CMainFrame;
class CRecentFileList;
class IFileDialogs;
class ISettingsStore;

class CSdiShell : public ICommandTarget {
 public:
  CSdiShell(CMainFrame& frame, ISdiDocument& doc, ISdiView* view, IMessageBox& messages, IFileDialogs& files,
            CRecentFileList& recent, ISettingsStore& settings);

  // File > New: the save prompt, then a new design. False when cancelled or it failed.
  bool OnFileNew();
  // File > Open: the save prompt, the picker, then the file.
  bool OnFileOpen();
  // Opens path after the save prompt. A failure is reported; a half-read design is replaced by a
  // new one. False when it was not opened.
  bool OpenDocumentFile(const std::filesystem::path& path);
  // The recent file of an index; a file that fails to open leaves the list.
  bool OpenRecentFile(size_t index);
  bool OnFileSave();
  bool OnFileSaveAs();
  // The save prompt for a modified design: true when the caller may go on (saved or not wanted).
  bool SaveModified();

  // The document's name in the caption: the file name, or "Untitled".
  const std::string& GetTitle() const { return m_title; }
  const std::filesystem::path& GetPathName() const { return m_path; }

  bool HandleCommand(int id) override;
  bool UpdateCommand(int id, CCmdUI& state) override;

 private:
  bool DoSave(const std::filesystem::path& path, bool replace);
  void SetPathName(const std::filesystem::path& path);
  void SetDefaultTitle();
  void ShowDesign();
  void ReportFailure(const std::string& what, const std::filesystem::path& path, const char* detail);

  CMainFrame& m_frame;
  ISdiDocument& m_doc;
  ISdiView* m_view;
  IMessageBox& m_messages;
  IFileDialogs& m_files;
  CRecentFileList& m_recent;
  ISettingsStore& m_settings;
  std::filesystem::path m_path;
  std::string m_title;
};
