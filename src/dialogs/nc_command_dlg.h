// CNCCommandDlg, the "Commands" page: the machine commands written before and after an object
// and during the returns between its passes (CShape::m_ncCommands). The object-properties sheet
// does not show it. Only the bits the user clicked reach the copy when the page applies.
#pragma once

#include "dialogs/object_page.h"

class CNCCommandDlg : public CObjectPage {
 public:
  enum { IDD = 231 };
  enum : int {
    IDC_BEFORE_GROUP = 1601,
    IDC_BEFORE_STOP = 1602,
    IDC_BEFORE_COOLANT_ON = 1603,
    IDC_BEFORE_SPINDLE_ON = 1604,
    IDC_BEFORE_SPINDLE_OFF = 1605,
    IDC_BEFORE_COOLANT_OFF = 1606,
    IDC_SPINDLE_OFF_ON_RETURN = 1607,
    IDC_AFTER_GROUP = 1608,
    IDC_AFTER_STOP = 1609,
    IDC_AFTER_COOLANT_OFF = 1610,
    IDC_AFTER_SPINDLE_ON = 1611,
    IDC_AFTER_SPINDLE_OFF = 1612,
    IDC_AFTER_COOLANT_ON = 1613,
  };

  explicit CNCCommandDlg(CShape* copy) : CObjectPage(kTemplate, copy, nullptr) {}

  // The checks from the copy's commands.
  BOOL OnInitDialog() override;
  // PN_BEFORE_CHANGE, the clicked bits into the copy, PN_COMMANDS_CHANGED with the copy.
  BOOL OnApply() override;

  int m_commands = 0;  // NcCommandFlags as the checks show them
  int m_changed = 0;   // the bits the user clicked

  static const DialogTemplate kTemplate;

 protected:
  void OnCommand(int notify, int id) override;
};
