// CUserTool, the "Tool" page of lines, splines and polylines: the milling tool from the design's
// tool table. Its "Automatic selection" check exists but is never shown.
#pragma once

#include "dialogs/object_page.h"

class CUserTool : public CObjectPage {
 public:
  enum { IDD = 183 };
  enum : int { IDC_TOOL = 1044, IDC_AUTO_TOOL = 1177 };
  enum : uint32_t { CHANGED_TOOL = 0x1, CHANGED_AUTO_TOOL = 0x2 };

  CUserTool(CShape* copy, CArray<CTool>* tools) : CObjectPage(kTemplate, copy, tools) {}

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // The tool names in table order with the copy's tool selected (entry 0 for an index outside
  // the table).
  void FillToolCombo();

  int m_tool = 0;
  int m_autoTool = 0;

  static const DialogTemplate kTemplate;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
};
