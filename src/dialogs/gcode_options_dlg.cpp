/*
 * Edits the options word and frame tool index of a G-code export. OnInitDialog fills the controls
 * from m_options and m_frameTool, and Store writes them back when OK or Generate is pressed. Both
 * end with IDOK, so the caller tells them apart by m_generate; Cancel leaves the members
 * unchanged.
 */
#include "dialogs/gcode_options_dlg.h"

#include "core/gcode.h"
#include "platform/message_box.h"

namespace {

using D = CGCodeOptionsDlg;

const DialogItem kItems[] = {
    {D::IDC_FRAME_CODE, CTL_CHECK, "Add Frame code", 7, 7, 120, 10},
    {D::IDC_ALWAYS_M06, CTL_CHECK, "Add M06 always", 7, 21, 120, 10},
    {D::IDC_MULTI_DIRECTION, CTL_CHECK, "Multi Direction", 7, 35, 120, 10},
    {D::IDC_FRAME_TOOL_LABEL, CTL_LABEL, "Frame Tool", 7, 53, 50, 8},
    {D::IDC_FRAME_TOOL, CTL_COMBO, "", 60, 51, 120, 80},
    {D::IDC_GENERATE, CTL_BUTTON, "Generate GCode", 7, 76, 70, 14},
    {IDOK, CTL_BUTTON, "OK", 83, 76, 50, 14},
    {IDCANCEL, CTL_BUTTON, "Cancel", 139, 76, 50, 14},
};

struct OptionCheck {
  int id;
  int bit;
};

constexpr OptionCheck kChecks[] = {
    {D::IDC_FRAME_CODE, GC_FRAME_CODE},
    {D::IDC_ALWAYS_M06, GC_ALWAYS_M06},
    {D::IDC_MULTI_DIRECTION, GC_MULTI_DIRECTION},
};

}  // namespace

const DialogTemplate CGCodeOptionsDlg::kTemplate{CGCodeOptionsDlg::IDD, "GCode generation options", 196, 97, kItems};

BOOL CGCodeOptionsDlg::OnInitDialog() {
  CDialogLogic::OnInitDialog();
  for (const OptionCheck& c : kChecks) Controls().SetCheck(c.id, (m_options & c.bit) != 0 ? 1 : 0);
  Controls().ResetContent(IDC_FRAME_TOOL);
  // The end mills (and "NO Tool") lead the table; the list stops at the first other tool.
  int count = 0;
  if (m_tools) {
    for (const CTool& t : *m_tools) {
      // Stopping rather than skipping keeps list rows equal to tool table indices, which
      // m_frameTool relies on.
      if (t.GetType() != TOOLTYPE_END_MILL && t.GetType() != TOOLTYPE_NONE) break;
      Controls().AddString(IDC_FRAME_TOOL, t.GetName());
      ++count;
    }
  }
  if (m_frameTool >= 0 && m_frameTool < count) {
    Controls().SetCurSel(IDC_FRAME_TOOL, m_frameTool);
  } else {
    Controls().SetCurSel(IDC_FRAME_TOOL, 0);
    Controls().ShowDropDown(IDC_FRAME_TOOL);
  }
  return TRUE;
}

void CGCodeOptionsDlg::Store() {
  // Changes just the bits listed in kChecks, so other flags in the options word survive.
  for (const OptionCheck& c : kChecks) {
    if (Controls().GetCheck(c.id) != 0)
      m_options |= c.bit;
    else
      m_options &= ~c.bit;
  }
  const int sel = Controls().GetCurSel(IDC_FRAME_TOOL);
  // Without a selection, as with an empty list, the previous index stays.
  if (sel >= 0) m_frameTool = sel;
}

void CGCodeOptionsDlg::OnOK() {
  Store();
  m_generate = FALSE;
  EndDialog(IDOK);
}

void CGCodeOptionsDlg::OnCommand(int notify, int id) {
  if (notify != BN_CLICKED || id != IDC_GENERATE) return;
  Store();
  // Set before EndDialog, whose end handler may already read it.
  m_generate = TRUE;
  EndDialog(IDOK);
}
