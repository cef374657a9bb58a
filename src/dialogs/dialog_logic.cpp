/*
 * Routes control events to the dialog's handlers and runs the field exchange, counting running
 * exchanges in m_exchangeDepth so that Dispatch ignores the events the exchange itself raises.
 */
#include "dialogs/dialog_logic.h"

#include "dialogs/data_exchange.h"
#include "platform/message_box.h"

void CDialogLogic::Dispatch(int notify, int id) {
  if (InExchange() || m_controls == nullptr) return;
  if (notify == BN_CLICKED && id == IDOK) {
    OnOK();
  } else if (notify == BN_CLICKED && id == IDCANCEL) {
    OnCancel();
  } else {
    OnCommand(notify, id);
  }
  AfterEvent();
}

BOOL CDialogLogic::UpdateData(BOOL save) {
  if (m_controls == nullptr) return FALSE;
  CDataExchange dx(*this, save);
  ++m_exchangeDepth;
  BOOL ok = TRUE;
  try {
    DoDataExchange(dx);
  } catch (const CDataExchangeStop&) {
    // A stop exception ends here, so the depth count below is still lowered and later events get
    // through.
    ok = FALSE;
  }
  --m_exchangeDepth;
  return ok;
}

BOOL CDialogLogic::OnInitDialog() {
  m_result = 0;  // a dialog shown again runs again
  UpdateData(FALSE);
  return TRUE;
}

void CDialogLogic::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialogLogic::OnCancel() { EndDialog(IDCANCEL); }
