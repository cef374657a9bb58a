// CDimensionDlg, "Front panel properties": the panel's width and height, its material, colour and
// thickness from the material table, the eight corner radii with their symmetry and
// identical-corner rules, the unit of the fields and the panel comment. OK stays disabled while a
// radius sum exceeds the panel, the panel is smaller than a hundredth of a millimetre, or no
// thickness is chosen; without a thickness the dialog can only be left by choosing one, by
// opening an existing drawing or by ending the program.
#pragma once

#include <array>
#include <string>

#include "dialogs/dialog_logic.h"
#include "document/document_host.h"
#include "document/material_table.h"

class CDimensionDlg : public CDialogLogic {
 public:
  enum { IDD = 160 };
  // Control ids.
  enum : int {
    IDC_SIZE_X = 1010,
    IDC_SIZE_Y = 1012,
    IDC_THICKNESS = 1014,
    IDC_OPEN_EXISTING = 1017,
    IDC_OK = 1018,
    IDC_CANCEL = 1019,
    IDC_UNIT_INCH = 1120,
    IDC_UNIT_MM = 1150,
    IDC_COMMENT = 1180,
    IDC_MATERIAL = 1182,
    IDC_COLOR = 1183,
    IDC_THICKNESS_LIST = 1184,
    IDC_RADIUS_X3 = 1187,
    IDC_RADIUS_Y1 = 1188,
    IDC_RADIUS_X1 = 1189,
    IDC_RADIUS_X2 = 1190,
    IDC_RADIUS_Y2 = 1191,
    IDC_RADIUS_Y4 = 1192,
    IDC_RADIUS_X4 = 1193,
    IDC_RADIUS_Y3 = 1194,
    IDC_ERROR = 1196,
    IDC_IDENTICAL_CORNERS = 1197,
    IDC_SYMMETRIC_XY = 1198,
    IDC_THICKNESS_LABEL = 1213,
  };
  // The edits of the radii in the order of PanelDialogValues::m_radiiMm (X1, Y1, .. X4, Y4).
  static constexpr std::array<int, 8> kRadiusIds{IDC_RADIUS_X1, IDC_RADIUS_Y1, IDC_RADIUS_X2, IDC_RADIUS_Y2,
                                                 IDC_RADIUS_X3, IDC_RADIUS_Y3, IDC_RADIUS_X4, IDC_RADIUS_Y4};
  // What the error field says: 0 nothing, 1 to 4 a radius sum too large, 5 no thickness, 6 a
  // panel side below a hundredth of a millimetre.
  enum ErrorCode : int {
    ERR_NONE = 0,
    ERR_RADII_TOP = 1,
    ERR_RADII_BOTTOM = 2,
    ERR_RADII_LEFT = 3,
    ERR_RADII_RIGHT = 4,
    ERR_NO_THICKNESS = 5,
    ERR_PANEL_SIZE = 6,
  };
  static constexpr double kMaxRadius = 1000;  // in the dialog's unit

  // values (lengths in mm) must outlive the dialog; OK leaves what the user chose in them.
  explicit CDimensionDlg(PanelDialogValues& values);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // The window's close box: as Cancel.
  void OnClose() { OnCancel(); }
  // A key that reaches the dialog window itself: TRUE when the dialog answered it.
  BOOL OnKeyDown();

  // How the run ended, once it has.
  PanelDialogResult Outcome() const;
  int GetErrorCode() const { return m_errorCode; }
  // The error field's text of a code.
  static const char* ErrorText(int code);

  // Index 0 mm (2 decimals), 1 inch (3 decimals), another index mm with 1 decimal: the corner
  // rules applied, the fields enabled and shown anew, the values checked.
  void SetUnit(int index);
  // The first failing check sets the error code and text; OK is enabled exactly when none fails.
  void Validate();
  void FillMaterialCombos();

  // Shown values, in the dialog's unit.
  double m_xShown = 160;
  double m_yShown = 100;
  double m_thicknessShown = 0;
  std::array<double, 8> m_radiiShown{};

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
  void AfterEvent() override;

 private:
  static constexpr int kEndExitProgram = 3;  // the run's end code for "end the program"

  void OnSizeChanged(int id);
  void OnRadiusChanged(int index);
  void OnMaterialChanged();
  void OnColorChanged();
  void OnThicknessChosen();
  // Refills the thickness list from the chosen colour; when the thickness is not offered the
  // first entry is chosen (and becomes the thickness) and, when dropOpen, the list opens.
  void FillThicknesses(bool dropOpen);
  // The chosen material and colour rows; null when none.
  const MaterialEntry* ChosenMaterial() const;
  const MaterialColorEntry* ChosenColor() const;

  PanelDialogValues& m_v;  // its m_unitIndex is the unit the fields show
  double m_factor = 1;
  int m_decimals = 2;
  int m_openExisting = 0;
  int m_errorCode = ERR_NONE;
};

extern const DialogTemplate kDimensionTemplate;
