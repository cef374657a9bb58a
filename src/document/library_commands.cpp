// The document's side of the object libraries: adding the selected group to a library and
// choosing a member for the library tool. The library dialog itself runs through the host.
#include "core/shape.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"

BOOL CVelnorDoc::OnUpdateAddGroupToLibrary() const {
  if (!m_rootList || m_rootList->CountSelected() != 1) return FALSE;
  const CShape* primary = m_rootList->GetPrimarySelected();
  return primary != nullptr && primary->IsGroup() ? TRUE : FALSE;
}

void CVelnorDoc::AddGroupToLibrary() {
  if (m_host == nullptr || !OnUpdateAddGroupToLibrary()) return;
  if (!m_host->EnsureLibraryFolder()) return;
  LibraryDialogRequest request;
  request.m_mode = LIBDLG_ADD;
  request.m_object = m_rootList->GetPrimarySelected();
  m_host->RunLibraryDialog(request);
}

std::unique_ptr<CShape> CVelnorDoc::ChooseLibraryObject(double pinXMm, double pinYMm) {
  if (m_host == nullptr || !m_host->EnsureLibraryFolder()) return nullptr;
  LibraryDialogRequest request;
  request.m_mode = LIBDLG_PLACE;
  request.m_pinXMm = pinXMm;
  request.m_pinYMm = pinYMm;
  request.m_lastPlacedName = m_lastLibraryItem;
  if (m_host->RunLibraryDialog(request) != IDOK || !request.m_newObject) return nullptr;
  m_lastLibraryItem = request.m_newObject->GetDisplayName(1);
  return std::move(request.m_newObject);
}
