// The design document as the single-document layer and the command routing see it: new, open,
// save and the modified flag of CVelnorDoc, and the document's own menu commands (sending the
// design by mail; the editing commands and the commands whose dialogs are not there yet).
#pragma once

#include <filesystem>
#include <functional>

#include "platform/command_target.h"
#include "platform/sdi_document.h"

class CVelnorDoc;

class CSdiDocumentAdapter : public ISdiDocument, public ICommandTarget {
 public:
  // Whether the program can run the dialog a command opens (by command id).
  using DialogCheck = std::function<bool(int commandId)>;

  // doc must outlive the adapter. Without a check no dialog can be run.
  explicit CSdiDocumentAdapter(CVelnorDoc& doc, DialogCheck canRunDialog = {});

  // The document's editing commands, asked after the adapter's own; may be null.
  void SetEditCommands(ICommandTarget* edit) { m_edit = edit; }

  // ---- ISdiDocument: the document reports its own failures, so false needs no message ----
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::filesystem::path& path) override;
  bool OnSaveDocument(const std::filesystem::path& path) override;
  bool IsModified() const override;
  void SetModifiedFlag(bool modified = true) override;

  // ---- ICommandTarget ---------------------------------------------------------------------
  // Runs File > Send as Email, Mailing > Send file, Shape > Properties, Order > Price Calculator
  // and Order > Order Form, then the editing commands. A command whose dialog cannot be run is
  // swallowed.
  bool HandleCommand(int id) override;
  // File > Send as Email is enabled while the desktop has a mail client; a command whose
  // dialog cannot be run is greyed.
  bool UpdateCommand(int id, CCmdUI& state) override;

  // TRUE for the commands that only open a dialog of the document.
  static bool IsDialogCommand(int id);

 private:
  bool CanRunDialog(int id) const { return m_canRunDialog && m_canRunDialog(id); }

  CVelnorDoc& m_doc;
  DialogCheck m_canRunDialog;
  ICommandTarget* m_edit = nullptr;
};
