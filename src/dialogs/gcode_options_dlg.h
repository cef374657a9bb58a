// CGCodeOptionsDlg, "GCode generation options": the options word of a G-code export (frame
// code, a tool change at every object, back and forth on open paths) and the frame tool, chosen
// among the leading end mills of the tool table. No command opens it yet.
#pragma once

#include "core/tool.h"
#include "dialogs/dialog_logic.h"

class CGCodeOptionsDlg : public CDialogLogic {
 public:
  enum { IDD = 230 };
  enum : int {
    IDC_FRAME_CODE = 1501,
    IDC_ALWAYS_M06 = 1502,
    IDC_MULTI_DIRECTION = 1503,
    IDC_FRAME_TOOL_LABEL = 1504,
    IDC_FRAME_TOOL = 1505,
    IDC_GENERATE = 1506,
  };

  // tools (may be null) must outlive the dialog; options a GCodeFlags word, frameTool an index
  // into the tool table.
  CGCodeOptionsDlg(const CArray<CTool>* tools, int options, int frameTool)
      : CDialogLogic(kTemplate), m_tools(tools), m_options(options), m_frameTool(frameTool) {}

  // The checks from the options; the frame tool's entry selected, or the first with the list
  // dropped down when the index lies beyond the list.
  BOOL OnInitDialog() override;
  // Stores the checks and the frame tool; ends with m_generate cleared.
  void OnOK() override;

  const CArray<CTool>* m_tools;
  int m_options;
  int m_frameTool;
  BOOL m_generate = FALSE;  // "Generate GCode" ended the dialog

  static const DialogTemplate kTemplate;

 protected:
  void OnCommand(int notify, int id) override;

 private:
  void Store();
};
