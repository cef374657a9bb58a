/*
 * Shows the copy's locks as checks and writes them all back on each apply. kLocks ties each
 * control to a protection bit and an int field, and serves the transfer, the hiding and the All
 * and None buttons. Exchange moves values between shape and fields in both directions, with
 * UpdateData linking the fields to the controls.
 */
#include "dialogs/protect_dlg.h"

#include "core/shape.h"
#include "dialogs/data_exchange.h"

namespace {

using P = CProtectDlg;

const DialogItem kItems[] = {
    {P::IDC_PROTECT_GROUP, CTL_GROUPBOX, "Protect", 7, 4, 150, 120},
    {P::IDC_WIDTH, CTL_CHECK, "Width", 16, 18, 120, 10},
    {P::IDC_HEIGHT, CTL_CHECK, "Height", 16, 32, 120, 10},
    {P::IDC_X, CTL_CHECK, "X Position", 16, 46, 120, 10},
    {P::IDC_Y, CTL_CHECK, "Y Position", 16, 60, 120, 10},
    {P::IDC_ROTATION, CTL_CHECK, "Rotation", 16, 74, 120, 10},
    {P::IDC_GROUP_RESIZE, CTL_CHECK, "Resize in group", 16, 88, 120, 10},
    {P::IDC_UNGROUP, CTL_CHECK, "Ungroup", 16, 102, 120, 10},
    {P::IDC_ALL, CTL_BUTTON, "All", 167, 10, 50, 14},
    {P::IDC_NONE, CTL_BUTTON, "None", 167, 28, 50, 14},
};

// Each check with its lock.
struct LockCheck {
  int id;
  int bit;
  int P::*field;
};

constexpr LockCheck kLocks[] = {
    {P::IDC_WIDTH, PROTECT_WIDTH, &P::m_width},
    {P::IDC_HEIGHT, PROTECT_HEIGHT, &P::m_height},
    {P::IDC_X, PROTECT_X, &P::m_x},
    {P::IDC_Y, PROTECT_Y, &P::m_y},
    {P::IDC_ROTATION, PROTECT_ROTATION, &P::m_rotation},
    {P::IDC_GROUP_RESIZE, PROTECT_GROUP_RESIZE, &P::m_groupResize},
    {P::IDC_UNGROUP, PROTECT_UNGROUP, &P::m_ungroup},
};

}  // namespace

const DialogTemplate CProtectDlg::kTemplate{CProtectDlg::IDD, "Protection", 230, 130, kItems};

BOOL CProtectDlg::OnInitDialog() {
  CObjectPage::OnInitDialog();
  HideUnsupported();
  Exchange(FALSE);
  return TRUE;
}

void CProtectDlg::DoDataExchange(CDataExchange& dx) {
  for (const LockCheck& l : kLocks) DDX_Check(dx, l.id, this->*l.field);
}

void CProtectDlg::HideUnsupported() {
  // Without a copy the mask is 0 and every lock's check is hidden.
  const int allowed = m_pObject ? m_pObject->GetAllowedProtections() : 0;
  // If the shape allows only PROTECT_X and PROTECT_Y, those two checks stay visible and the other
  // five are hidden.
  for (const LockCheck& l : kLocks) Controls().Show(l.id, (allowed & l.bit) != 0);
}

void CProtectDlg::Exchange(BOOL store) {
  if (!m_pObject) return;
  CShape& s = *m_pObject;
  if (!store) {
    m_width = s.IsWidthProtected();
    m_height = s.IsHeightProtected();
    m_x = s.IsXProtected();
    m_y = s.IsYProtected();
    m_rotation = s.IsRotationProtected();
    m_groupResize = s.IsGroupResizeProtected();
    m_ungroup = s.IsUngroupProtected();
    UpdateData(FALSE);
    return;
  }
  // The controls must be read before the setters run, since a click on a single check does not
  // update its field.
  UpdateData(TRUE);
  s.ProtectWidth(m_width);
  s.ProtectHeight(m_height);
  s.ProtectX(m_x);
  s.ProtectY(m_y);
  s.ProtectRotation(m_rotation);
  s.ProtectGroupResize(m_groupResize);
  s.ProtectUngroup(m_ungroup);
}

void CProtectDlg::SetAll(int state) {
  // Fields of hidden checks change too; the shape's setters decide what is stored.
  for (const LockCheck& l : kLocks) this->*l.field = state;
  UpdateData(FALSE);
  SetModified(TRUE);
}

void CProtectDlg::OnCommand(int notify, int id) {
  if (notify != BN_CLICKED) return;
  if (id == IDC_ALL) {
    SetAll(1);
  } else if (id == IDC_NONE) {
    SetAll(0);
  } else {
    // A click on a lock only marks the page; its new state is read from the control in
    // Exchange(TRUE).
    for (const LockCheck& l : kLocks)
      if (l.id == id) SetModified(TRUE);
  }
}

BOOL CProtectDlg::OnApply() {
  // This changes the copy only. The order that matters to the sink is PN_BEFORE_CHANGE ahead of
  // PN_PROTECTION_CHANGED, which hands over the finished copy.
  Exchange(TRUE);
  if (m_pObject) {
    Notify(PN_BEFORE_CHANGE);
    Notify(PN_PROTECTION_CHANGED, m_pObject);
  }
  return CObjectPage::OnApply();
}
