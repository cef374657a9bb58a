// CWorkType, the "Type" page: the machining operation (through cut, cavity, engraving) with its
// depth, the engraving's fill colour, the line width and whether the line width is the tool's
// diameter. Like the size page it applies when the user turns to another page and reloads
// whenever it is shown.
#pragma once

#include "dialogs/object_page.h"

class CWorkType : public CObjectPage {
 public:
  enum { IDD = 180 };
  enum : int {
    IDC_DEPTH = 1081,
    IDC_FILL_COLOR = 1121,
    IDC_UNIT_MM = 1150,
    IDC_OP_THRU_HOLE = 1164,
    IDC_OP_CAVITY = 1165,
    IDC_OP_ENGRAVING = 1166,
    IDC_LINE_WIDTH = 1169,
    IDC_UNIT_INCH = 1170,
    IDC_COLOR_SWATCH = 1172,
    IDC_USE_TOOL_DIAMETER = 1173,
    IDC_LINE_WIDTH_LABEL = 1174,
    IDC_DEPTH_LABEL = 1175,
    IDC_FILL_COLOR_LABEL = 1176,
    IDC_NOTE_THICKNESS = 1217,
    IDC_NOTE_LINE_WIDTH = 1218,
    IDC_UNIT_GROUP = 1950,
    IDC_THRU_HOLE_GROUP,
    IDC_CAVITY_GROUP,
    IDC_ENGRAVING_GROUP,
  };
  enum : uint32_t {
    CHANGED_LINE_WIDTH = 0x1,
    CHANGED_DEPTH = 0x2,
    CHANGED_FILL_COLOR = 0x4,
    CHANGED_UNIT = 0x8,
    CHANGED_OPERATION = 0x10,
    CHANGED_USE_TOOL_DIAMETER = 0x20,
  };
  // Operation indices of the radio group; 10 when the object has none of the three.
  enum : int { OP_THRU_HOLE = 0, OP_CAVITY = 1, OP_ENGRAVING = 2, OP_NONE = 10 };
  // The colour combo's last entry, for a colour outside the table.
  static constexpr const char* kOtherColorText = "No indexed color";

  CWorkType(CShape* copy, CArray<CTool>* tools) : CObjectPage(kTemplate, copy, tools) {}

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  void OnPaintControl(int id, CDC& dc) override;

  // Index 0 mm, 1 inch, any other factor 1 with 1 decimal: the shown values anew.
  void ApplyDisplayUnit(int index);
  void RefreshUnit() { ApplyDisplayUnit(m_unitIndex); }
  void SetUnitFromShape();
  void StoreUnitToShape();
  double DisplayToMm(double shown) const;
  void HideTypeControls();
  void ShowTypeControls();
  void SelectColorEntry();
  void PaintColorSwatch();

  double m_depthShown = 0, m_depthMm = 0;
  double m_lineWidthShown = 0, m_lineWidthMm = 0;
  int m_operation = OP_NONE;
  int m_colorSel = 0;
  int m_useToolDiameter = 0;

  static const DialogTemplate kTemplate;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
  std::span<const ChangedField> HighlightedFields() const override;
  void AfterEvent() override;

 private:
  // The diameter (mm) of the copy's tool; the line width when the index is outside the table.
  double ToolDiameterOrLineWidth() const;
};
