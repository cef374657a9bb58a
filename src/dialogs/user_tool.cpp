/*
 * Lets the user choose the object's tool from the tool table. OnCommand records each change as a
 * bit in m_changedMask, and OnApply writes the marked fields to the object between two notices,
 * then clears the mask.
 */
#include "dialogs/user_tool.h"

#include "core/shape.h"
#include "dialogs/data_exchange.h"

namespace {

const DialogItem kItems[] = {
    {CUserTool::IDC_TOOL, CTL_COMBO, "", 7, 7, 200, 120},
    {CUserTool::IDC_AUTO_TOOL, CTL_CHECK, "Automatic selection", 7, 26, 120, 10, CS_HIDDEN},
};

}  // namespace

const DialogTemplate CUserTool::kTemplate{CUserTool::IDD, "Tool", 214, 60, kItems};

BOOL CUserTool::OnInitDialog() {
  CObjectPage::OnInitDialog();
  FillToolCombo();
  return TRUE;
}

// Without a table the combo is left empty and the members keep their values. Otherwise m_tool is
// read back from the combo, so it holds the entry FillToolNames selected.
void CUserTool::FillToolCombo() {
  Controls().ResetContent(IDC_TOOL);
  if (!m_pTools) return;
  m_autoTool = m_pObject->IsAutoTool();
  FillToolNames(IDC_TOOL);
  m_tool = Controls().GetCurSel(IDC_TOOL);
  UpdateData(FALSE);
}

void CUserTool::DoDataExchange(CDataExchange& dx) {
  DDX_CBIndex(dx, IDC_TOOL, m_tool);
  DDX_Check(dx, IDC_AUTO_TOOL, m_autoTool);
}

void CUserTool::OnCommand(int notify, int id) {
  if (notify == CBN_SELCHANGE && id == IDC_TOOL) {
    m_changedMask |= CHANGED_TOOL;
    UpdateData(TRUE);
    SetModified(TRUE);
  } else if (notify == BN_CLICKED && id == IDC_AUTO_TOOL) {
    MarkChanged(CHANGED_AUTO_TOOL);
  }
}

BOOL CUserTool::OnApply() {
  UpdateData(TRUE);
  if (m_changedMask != 0) {
    Notify(PN_BEFORE_CHANGE);
    if (m_pObject) {
      // With no entry chosen the object keeps its tool: -1 is no index.
      if (IsMarked(CHANGED_TOOL) && m_tool >= 0) m_pObject->m_toolIndex = m_tool;
      if (IsMarked(CHANGED_AUTO_TOOL)) m_pObject->SetAutoTool(m_autoTool);
    }
    // Cleared before the notice, so an apply made while it is handled finds nothing left to write.
    m_changedMask = 0;
    Notify(PN_TOOL_OR_COLOR_CHANGED, m_pObject);
  }
  return CObjectPage::OnApply();
}
