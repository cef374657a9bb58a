/*
 * Runs the pages of a sheet as a small state machine without windows. Activate initialises a page
 * on its first showing, SetActivePage and ApplyAll first let the shown page store or refuse its
 * controls, and m_result ends the run: once it is nonzero, page changes, Apply, OK and Cancel do
 * nothing. Changes to the page marks and the Cancel text are announced through the observer.
 */
#include "dialogs/property_sheet.h"

#include "platform/message_box.h"

BOOL CPropertyPageLogic::OnSetActive() {
  if (m_firstSetActive)
    m_firstSetActive = false;
  else
    UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPageLogic::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPageLogic::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPageLogic::OnReset() { OnCancel(); }

void CPropertyPageLogic::SetModified(BOOL changed) {
  if (m_sheet) m_sheet->SetPageModified(this, changed != FALSE);
}

void CPropertyPageLogic::CancelToClose() {
  if (!m_sheet) return;
  m_sheet->m_cancelIsClose = true;
  m_sheet->Changed();
}

void CPropertySheetModel::AddPage(CPropertyPageLogic* page) {
  page->m_sheet = this;
  page->m_firstSetActive = true;
  m_pages.push_back({page});
}

void CPropertySheetModel::Start(int firstPage) {
  if (m_pages.empty()) return;
  // An index outside the pages starts the sheet on page 0.
  if (firstPage < 0 || firstPage >= GetPageCount()) firstPage = 0;
  Activate(firstPage);
}

void CPropertySheetModel::Activate(int index) {
  m_active = index;
  Entry& e = m_pages[static_cast<size_t>(index)];
  if (!e.initialised) {
    e.initialised = true;
    e.page->OnInitDialog();
  }
  // Must follow OnInitDialog: in the base class the first call only clears m_firstSetActive, and
  // later calls refill the controls.
  e.page->OnSetActive();
  Changed();
}

bool CPropertySheetModel::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount() || m_result != 0) return false;
  if (index == m_active) return true;
  if (m_active >= 0 && !GetActivePage()->OnKillActive()) return false;
  Activate(index);
  return true;
}

bool CPropertySheetModel::ApplyAll() {
  // Only the shown page is asked here; pages left earlier already passed OnKillActive in
  // SetActivePage.
  if (m_active >= 0 && !GetActivePage()->OnKillActive()) return false;
  for (Entry& e : m_pages) {
    if (!e.initialised) continue;
    // When a later page refuses, the earlier ones have already applied, and the loop that clears
    // the marks is not reached.
    if (!e.page->OnApply()) return false;
  }
  for (Entry& e : m_pages) e.modified = false;
  Changed();
  return true;
}

bool CPropertySheetModel::Apply() {
  if (m_result != 0 || !ApplyAll()) return false;
  // The shown page is shown anew, so it reads back what the apply wrote.
  if (m_active >= 0) GetActivePage()->OnSetActive();
  return true;
}

bool CPropertySheetModel::PressOK() {
  if (m_result != 0 || !ApplyAll()) return false;
  m_result = IDOK;
  return true;
}

void CPropertySheetModel::PressCancel() {
  if (m_result != 0) return;
  for (Entry& e : m_pages)
    if (e.initialised) e.page->OnReset();
  m_result = IDCANCEL;
}

bool CPropertySheetModel::IsApplyEnabled() const {
  for (const Entry& e : m_pages)
    if (e.modified) return true;
  return false;
}

void CPropertySheetModel::SetPageModified(const CPropertyPageLogic* page, bool modified) {
  for (Entry& e : m_pages)
    if (e.page == page) e.modified = modified;
  Changed();
}
