// CArrangerDlg, "Array placement": copies of the selected objects in a grid of columns and rows
// with fixed distances, or turned by fixed angle steps. It edits the settings the document keeps,
// so what the user typed is shown again the next time. Counts are bounded, each and in all, so a
// placement cannot ask for more copies than the program can make in one step.
#pragma once

#include "dialogs/dialog_logic.h"
#include "document/array_settings.h"

class CArrangerDlg : public CDialogLogic {
 public:
  enum { IDD = 190 };
  // Control ids.
  enum : int {
    IDC_OK = 1018,
    IDC_CANCEL = 1019,
    IDC_LINEAR = 1057,
    IDC_UNIT_INCH = 1120,
    IDC_X_ON = 1261,
    IDC_Y_ON = 1262,
    IDC_CIRCULAR = 1278,
    IDC_X_DISTANCE = 1283,
    IDC_Y_DISTANCE = 1284,
    IDC_X_COUNT = 1285,
    IDC_Y_COUNT = 1286,
    IDC_CIRCULAR_COUNT = 1287,
    IDC_ANGLE_STEP = 1288,
    IDC_TOTAL_ANGLE = 1289,
    IDC_UNIT_MM = 1290,
    IDC_ANGLE_MODE_STEP = 1293,
    IDC_ANGLE_MODE_TOTAL = 1294,
    IDC_DISTANCE_LABEL = 1295,
    IDC_COUNT_LABEL = 1296,
    IDC_CIRCULAR_COUNT_LABEL = 1297,
    IDC_STEP_DEGREE = 1298,
    IDC_TOTAL_DEGREE = 1299,
  };
  // Most copies along one axis or around, and most cells of a grid.
  static constexpr int kMaxCount = 1000;
  static constexpr int kMaxGridCells = 10000;

  // settings must outlive the dialog.
  explicit CArrangerDlg(ArrayDlgSettings& settings);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Enables the controls of one mode (0 linear, 1 circular) and disables the other's.
  void EnableControls(int mode);
  // Index 0 mm (2 decimals), 1 inch (3 decimals), another mm with 1 decimal: the distances shown
  // anew.
  void SetUnit(int index);

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  ArrayDlgSettings& m_s;
};

extern const DialogTemplate kArrangerTemplate;
