// Copy, cut and paste of the selection through the clipboard's private format.
#include <utility>

#include "core/shape_list.h"
#include "document/clipboard_block.h"
#include "document/velnor_doc.h"

BOOL CVelnorDoc::CopyToClipboard() {
  const std::vector<CShape*> selected = SelectedChildren(*m_rootList);
  // With nothing selected the clipboard keeps what it holds.
  if (selected.empty()) return FALSE;
  IClipboard* clipboard = GetClipboard();
  if (clipboard == nullptr) return FALSE;
  CClipboardLock lock(*clipboard);
  if (!lock || !clipboard->SetBlock(WriteClipboardBlock(selected))) {
    if (m_host != nullptr) m_host->Messages().Show(kMsgClipboardBusy, MB_OK);
    return FALSE;
  }
  return TRUE;
}

void CVelnorDoc::CutToClipboard() {
  if (m_rootList->CountSelected() == 0) {
    // An undo step that changes nothing, as every editing command takes one.
    SaveUndoSnapshot();
    return;
  }
  // The objects go only once they are safe on the clipboard: a refused copy would otherwise
  // lose them to anyone who does not think of Undo.
  if (!CopyToClipboard()) return;
  SaveUndoSnapshot();
  m_rootList->DeleteSelected();
  ShapesReplaced();
}

BOOL CVelnorDoc::PasteFromClipboard(BOOL keepSelection) {
  IClipboard* clipboard = GetClipboard();
  if (clipboard == nullptr) return FALSE;
  std::vector<uint8_t> block;
  {
    CClipboardLock lock(*clipboard);
    if (!lock) {
      if (m_host != nullptr) m_host->Messages().Show(kMsgClipboardBusy, MB_OK);
      return FALSE;
    }
    if (!clipboard->GetBlock(block)) return FALSE;
  }
  std::vector<std::unique_ptr<CShape>> objects = ReadClipboardBlock(std::move(block));
  if (objects.empty()) return FALSE;
  SaveUndoSnapshot();
  CShapeList& root = *m_rootList;
  if (!keepSelection) root.Deselect();
  for (std::unique_ptr<CShape>& object : objects) root.AppendPasted(object.release());
  return TRUE;
}
