/*
 * Passes new, open, save and the modified flag on to the document, converting between BOOL and
 * bool, and routes menu commands to it. A command meets the mail and export cases first, then the
 * check that its dialog can be run, then the document's own commands, and last the optional edit
 * target. True means the id was dealt with here, even if nothing was run.
 */
#include "document/sdi_document_adapter.h"

#include "document/hpgl_reader.h"
#include "document/velnor_doc.h"
#include "resources/command_ids.h"

CSdiDocumentAdapter::CSdiDocumentAdapter(CVelnorDoc& doc, DialogCheck canRunDialog)
    : m_doc(doc), m_canRunDialog(std::move(canRunDialog)) {}

bool CSdiDocumentAdapter::OnNewDocument() { return m_doc.OnNewDocument() != FALSE; }

bool CSdiDocumentAdapter::OnOpenDocument(const std::filesystem::path& path) {
  // A failed read leaves the open design, and with it the modified flag, as it was.
  return m_doc.OnOpenDocument(path) != FALSE;
}

bool CSdiDocumentAdapter::OnSaveDocument(const std::filesystem::path& path) {
  return m_doc.OnSaveDocument(path) != FALSE;
}

bool CSdiDocumentAdapter::IsModified() const { return m_doc.IsModified() != FALSE; }

void CSdiDocumentAdapter::SetModifiedFlag(bool modified) { m_doc.SetModifiedFlag(modified ? TRUE : FALSE); }

// Ids listed here are held back by both HandleCommand and UpdateCommand when CanRunDialog refuses
// them; without a check that is all of them.
bool CSdiDocumentAdapter::IsDialogCommand(int id) {
  switch (id) {
    case ID_EDIT_PANEL_PREFERENCE:
    case ID_SHAPE_PROPERTIES:
    case ID_SHAPE_ADD_TO_LIBRARY:
    case ID_TOOLS_ARRAY:
    case ID_ORDER_PRICE:
    case ID_ORDER_FORM:
    case ID_FILE_IMPORT_HPGL:
      return true;
    default:
      return false;
  }
}

bool CSdiDocumentAdapter::HandleCommand(int id) {
  switch (id) {
    case ID_FILE_SEND_MAIL:
    case ID_MAILING_SEND_FILE:
      if (m_doc.CanSendMail()) m_doc.OnSendFile();
      return true;
    case ID_FILE_EXPORT_GCODE:
      m_doc.OnExportGCode();
      return true;
    default:
      break;
  }
  // A refused id ends here as handled, so it never reaches the edit target.
  if (IsDialogCommand(id) && !CanRunDialog(id)) return true;
  if (id == ID_FILE_IMPORT_HPGL) {
    OnImportHpgl(m_doc);
    return true;
  }
  switch (id) {
    case ID_SHAPE_PROPERTIES:
      m_doc.OnShapeProperties();
      return true;
    case ID_SHAPE_ADD_TO_LIBRARY:
      m_doc.AddGroupToLibrary();
      return true;
    case ID_ORDER_PRICE:
      m_doc.ShowPriceCalculator();
      return true;
    case ID_ORDER_FORM:
      m_doc.ShowOrderForm();
      return true;
    default:
      break;
  }
  if (id == ID_EDIT_PANEL_PREFERENCE) {
    m_doc.OnPanelPreference();
    return true;
  }
  if (id == ID_TOOLS_ARRAY) {
    // The selection is tested here because PlaceArray does not test it: with nothing selected it
    // would still open the dialog and take an undo snapshot.
    if (m_doc.OnUpdateArrayPlacement()) m_doc.PlaceArray();
    return true;
  }
  return m_edit != nullptr && m_edit->HandleCommand(id);
}

bool CSdiDocumentAdapter::UpdateCommand(int id, CCmdUI& state) {
  if (id == ID_FILE_SEND_MAIL || id == ID_MAILING_SEND_FILE) {
    state.Enable(m_doc.CanSendMail() != FALSE);
    return true;
  }
  if (id == ID_FILE_EXPORT_GCODE) {
    state.Enable(false);  // the export itself is not there yet
    return true;
  }
  // Comes before the states of the single commands, so the array command is greyed without its
  // dialog even when shapes are selected.
  if (IsDialogCommand(id) && !CanRunDialog(id)) {
    state.Enable(false);
    return true;
  }
  if (id == ID_FILE_IMPORT_HPGL) {
    state.Enable(true);
    return true;
  }
  if (id == ID_TOOLS_ARRAY) {
    state.Enable(m_doc.OnUpdateArrayPlacement() != FALSE);
    return true;
  }
  if (id == ID_SHAPE_ADD_TO_LIBRARY) {
    state.Enable(m_doc.OnUpdateAddGroupToLibrary() != FALSE);
    return true;
  }
  // Dialog commands without a state of their own above, such as the price calculator, also get
  // here once their dialog can be run; with no edit target the answer is false.
  return m_edit != nullptr && m_edit->UpdateCommand(id, state);
}
