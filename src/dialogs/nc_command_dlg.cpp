/*
 * Ties eleven check boxes to bits of the copy's m_ncCommands and writes back only the bits the
 * user clicked. kChecks pairs control ids with bits and drives both loading and clicks.
 * OnInitDialog takes a working word from the copy, OnCommand edits that word and records the bit
 * in m_changed, and OnApply merges the two into the copy between a pair of notifications.
 */
#include "dialogs/nc_command_dlg.h"

#include "core/shape.h"

namespace {

using D = CNCCommandDlg;

const DialogItem kItems[] = {
    {D::IDC_BEFORE_GROUP, CTL_GROUPBOX, "Before", 7, 4, 100, 86},
    {D::IDC_BEFORE_STOP, CTL_CHECK, "Stop", 14, 16, 86, 10},
    {D::IDC_BEFORE_COOLANT_ON, CTL_CHECK, "Coolant On", 14, 30, 86, 10},
    {D::IDC_BEFORE_SPINDLE_ON, CTL_CHECK, "Spindle on", 14, 44, 86, 10},
    {D::IDC_BEFORE_SPINDLE_OFF, CTL_CHECK, "Spindle off", 14, 58, 86, 10},
    {D::IDC_BEFORE_COOLANT_OFF, CTL_CHECK, "Coolant off", 14, 72, 86, 10},
    {D::IDC_SPINDLE_OFF_ON_RETURN, CTL_CHECK, "Stop spindle on flyback", 7, 96, 206, 10},
    {D::IDC_AFTER_GROUP, CTL_GROUPBOX, "After", 113, 4, 100, 86},
    {D::IDC_AFTER_STOP, CTL_CHECK, "Stop", 120, 16, 86, 10},
    {D::IDC_AFTER_COOLANT_OFF, CTL_CHECK, "Coolant Off", 120, 30, 86, 10},
    {D::IDC_AFTER_SPINDLE_ON, CTL_CHECK, "Spindle on", 120, 44, 86, 10},
    {D::IDC_AFTER_SPINDLE_OFF, CTL_CHECK, "Spindle off", 120, 58, 86, 10},
    {D::IDC_AFTER_COOLANT_ON, CTL_CHECK, "Coolant on", 120, 72, 86, 10},
};

// Each check with the command bit it edits.
struct CommandCheck {
  int id;
  int bit;
};

// Each CTL_CHECK row of kItems needs a row here; without one the check would be drawn but neither
// loaded nor stored.
constexpr CommandCheck kChecks[] = {
    {D::IDC_BEFORE_STOP, NC_STOP_BEFORE},
    {D::IDC_BEFORE_COOLANT_ON, NC_COOLANT_ON_BEFORE},
    {D::IDC_BEFORE_SPINDLE_ON, NC_SPINDLE_ON_BEFORE},
    {D::IDC_BEFORE_SPINDLE_OFF, NC_SPINDLE_OFF_BEFORE},
    {D::IDC_BEFORE_COOLANT_OFF, NC_COOLANT_OFF_BEFORE},
    {D::IDC_SPINDLE_OFF_ON_RETURN, NC_SPINDLE_OFF_ON_RETURN},
    {D::IDC_AFTER_STOP, NC_STOP_AFTER},
    {D::IDC_AFTER_COOLANT_OFF, NC_COOLANT_OFF_AFTER},
    {D::IDC_AFTER_SPINDLE_ON, NC_SPINDLE_ON_AFTER},
    {D::IDC_AFTER_SPINDLE_OFF, NC_SPINDLE_OFF_AFTER},
    {D::IDC_AFTER_COOLANT_ON, NC_COOLANT_ON_AFTER},
};

}  // namespace

const DialogTemplate CNCCommandDlg::kTemplate{CNCCommandDlg::IDD, "Commands", 220, 112, kItems};

BOOL CNCCommandDlg::OnInitDialog() {
  CObjectPage::OnInitDialog();
  // Without a copy the checks start cleared, and OnApply has nothing to write to.
  m_commands = m_pObject ? m_pObject->m_ncCommands : 0;
  m_changed = 0;
  for (const CommandCheck& c : kChecks) Controls().SetCheck(c.id, (m_commands & c.bit) != 0 ? 1 : 0);
  return TRUE;
}

void CNCCommandDlg::OnCommand(int notify, int id) {
  if (notify != BN_CLICKED) return;
  for (const CommandCheck& c : kChecks) {
    if (c.id != id) continue;
    if (Controls().GetCheck(id) != 0)
      m_commands |= c.bit;
    else
      m_commands &= ~c.bit;
    // The bit stays recorded after a second click on the same check, so the state then shown still
    // overwrites the copy's.
    m_changed |= c.bit;
    SetModified(TRUE);
  }
}

BOOL CNCCommandDlg::OnApply() {
  if (m_pObject) {
    Notify(PN_BEFORE_CHANGE);
    // With the copy at binary 0101, m_commands 0010 and m_changed 0011, the kept part is 0100 and
    // the new part 0010, giving 0110.
    m_pObject->m_ncCommands = (m_pObject->m_ncCommands & ~m_changed) | (m_commands & m_changed);
    Notify(PN_COMMANDS_CHANGED, m_pObject);
  }
  return CObjectPage::OnApply();
}
