// CDHoleDlg, "D-Hole Prperties": the editor of a D-hole's diameter, width across the flat(s), one
// or two flats, rotation, tool, pin and display unit, with a preview of the hole. Every handler
// writes into the given object at once (a copy of the selection, or a new D-hole), so that the
// preview shows it; while editing, Apply hands the copy to the view. OK and Apply stay disabled
// while the sizes and the tool do not make a D-hole, so that OK never closes on edits it drops.
#pragma once

#include "core/tool.h"
#include "dialogs/dialog_logic.h"
#include "document/page_notify.h"

class CDHole;

class CDHoleDlg : public CDialogLogic {
 public:
  enum { IDD = 186 };
  enum : int {
    IDC_APPLY = 1034,
    IDC_WIDTH = 1045,
    IDC_ANGLE = 1049,
    IDC_PIN_TO_CENTER = 1059,
    IDC_UNIT_INCH = 1120,
    IDC_DIAMETER = 1146,
    IDC_UNIT_MM = 1150,
    IDC_TOOL_LABEL = 1234,
    IDC_TOOL = 1030,
    IDC_PREVIEW = 1235,
    IDC_PIN_X = 1237,
    IDC_PIN_Y = 1238,
    IDC_DOUBLE_SIDES = 1239,
    IDC_NOTE = 1240,
  };

  CDHoleDlg();

  // Where Apply and "Pin to center" report; null (a new D-hole) sends nothing.
  void SetNotifySink(IPageNotifySink* sink) { m_sink = sink; }

  BOOL OnInitDialog() override;
  // Apply, then the framework's OK.
  void OnOK() override;
  void OnPaintControl(int id, CDC& dc) override;

  // "NO Tool" and the end mills that follow it; the object's tool selected when listed.
  void FillToolCombo();
  void LoadFromShape();
  // 0 mm, 1 inch (also the object's display unit); any other index: factor 1, 1 decimal.
  void SetUnit(int index);
  // A shown length in mm: inch truncated to thousandths of a mm, mm rounded to hundredths.
  double DisplayToMm(const double& shown) const;
  // Hands the copy over when editing, something changed and the sizes are valid.
  void Apply();
  // TRUE when the tool fits the diameter and the width, and the width is below the diameter.
  bool SizesValid() const;
  void UpdatePreview();
  void ClearPreview();

  CDHole* m_pObject = nullptr;
  CArray<CTool>* m_pTools = nullptr;
  int m_bEditing = 0;
  int m_changedMask = 0;
  double m_diameter = 0, m_diameterMm = 0;
  double m_width = 0, m_widthMm = 0;
  double m_angle = 0;
  double m_pinX = 0, m_pinXMm = 0;
  double m_pinY = 0, m_pinYMm = 0;
  int m_unitIndex = 0;
  int m_doubleSides = 0;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  int Notify(int code, CShape* copy = nullptr);
  // The typed value of an edit, or false when it is no number inside [min, max].
  bool ReadField(int id, double min, double max, double& shown) const;
  // A typed diameter or width: written into the object when the tool fits it.
  void OnSizeEdit(bool diameter);
  void UpdateOk();

  IPageNotifySink* m_sink = nullptr;
  double m_factor = 1;
  int m_decimals = 2;
  bool m_cleared = false;
  bool m_fieldsValid = true;
};

extern const DialogTemplate kDHoleTemplate;
