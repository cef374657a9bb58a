// CProtectDlg, the "Protection" page, the last page of every "Object properties" sheet: the locks
// of the copy. Each shape class states which locks it supports; the page hides the others and the
// setters refuse them, so a lock the object does not support is neither shown nor stored. The page
// keeps no change mask: it writes all its checks at every apply and always notifies, and the view
// has the selection take over the locks in which the copy now differs from the primary.
#pragma once

#include "dialogs/object_page.h"

class CProtectDlg : public CObjectPage {
 public:
  enum { IDD = 189 };
  enum : int {
    IDC_ALL = 1034,
    IDC_NONE = 1054,
    IDC_HEIGHT = 1260,
    IDC_X = 1261,
    IDC_Y = 1262,
    IDC_ROTATION = 1263,
    IDC_GROUP_RESIZE = 1264,
    IDC_UNGROUP = 1265,
    IDC_WIDTH = 1266,
    IDC_PROTECT_GROUP = 1960,
  };

  explicit CProtectDlg(CShape* copy) : CObjectPage(kTemplate, copy, nullptr) {}

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // Load: the checks from the copy's locks. Store: the checks into the copy through its setters.
  void Exchange(BOOL store);
  // Hides the check of every lock the copy's class does not support.
  void HideUnsupported();

  int m_width = 0, m_height = 0, m_x = 0, m_y = 0, m_rotation = 0, m_groupResize = 0, m_ungroup = 0;

  static const DialogTemplate kTemplate;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  void SetAll(int state);
};
