// CRectSizeDlg, the "Size" page of rectangles, ellipses, arcs and groups: box size, corner radii,
// trapezoid slants, pin, rotation, flips, the tool with its automatic choice, "Scale with group"
// and the unit of the fields. It applies also when the user turns to another page, and reloads
// from the copy whenever it is shown, so it shows what other pages applied.
#pragma once

#include <string>

#include "core/units.h"
#include "dialogs/object_page.h"

class CRectSizeDlg : public CObjectPage {
 public:
  enum { IDD = 106 };
  // Control ids.
  enum : int {
    IDC_TOOL = 1044,
    IDC_WIDTH = 1045,
    IDC_HEIGHT = 1046,
    IDC_RADIUS_X = 1047,
    IDC_RADIUS_Y = 1048,
    IDC_ROTATION = 1049,
    IDC_PIN_X = 1050,
    IDC_PIN_Y = 1051,
    IDC_UNIT_MM = 1057,
    IDC_PIN_ONLY = 1058,
    IDC_PIN_TO_CENTER = 1059,
    IDC_FLIP_V = 1061,
    IDC_FLIP_H = 1062,
    IDC_UNIT_INCH = 1120,
    IDC_AUTO_TOOL = 1177,
    IDC_SCALE_WITH_GROUP = 1178,
    IDC_STATUS = 1214,
    IDC_ANGLE_RIGHT = 1227,
    IDC_ANGLE_LEFT = 1228,
    IDC_XY_SYMMETRIC = 1229,
    IDC_RADIUS_Y_LABEL = 1231,
    // The group boxes and labels that are hidden or disabled with their fields.
    IDC_UNIT_GROUP = 1901,
    IDC_DIMENSION_GROUP,
    IDC_WIDTH_LABEL,
    IDC_HEIGHT_LABEL,
    IDC_CORNERS_GROUP,
    IDC_RADIUS_X_LABEL,
    IDC_TRAPEZOID_GROUP,
    IDC_ANGLE_RIGHT_LABEL,
    IDC_ANGLE_RIGHT_DEG,
    IDC_ANGLE_LEFT_LABEL,
    IDC_ANGLE_LEFT_DEG,
    IDC_PIN_GROUP,
    IDC_PIN_X_LABEL,
    IDC_PIN_Y_LABEL,
    IDC_ROTATION_GROUP,
    IDC_ROTATION_LABEL,
    IDC_ROTATION_DEGREE,
    IDC_TOOL_GROUP,
  };
  // Bits of m_changedMask.
  enum : uint32_t {
    CHANGED_WIDTH = 0x1,
    CHANGED_HEIGHT = 0x2,
    CHANGED_RADIUS_X = 0x4,
    CHANGED_RADIUS_Y = 0x8,
    CHANGED_ROTATION = 0x10,
    CHANGED_PIN_X = 0x20,
    CHANGED_PIN_Y = 0x40,
    CHANGED_ANGLE_RIGHT = 0x80,
    CHANGED_ANGLE_LEFT = 0x100,
    CHANGED_FLIP_H = 0x200,
    CHANGED_FLIP_V = 0x400,
    CHANGED_TOOL = 0x800,
    CHANGED_AUTO_TOOL = 0x1000,
    CHANGED_UNIT = 0x2000,
    CHANGED_SCALE_WITH_GROUP = 0x4000,
  };

  // unit: the design's display unit, until the page takes the copy's.
  CRectSizeDlg(CShape* copy, CArray<CTool>* tools, LengthUnit unit);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;

  // The fields in the copy's display unit; any unit but mm and inch leaves them as they are.
  void SetUnitFromShape();
  // Index 0 mm, 1 inch: the fields shown anew in that unit.
  void SetUnit(int index);
  // Loads the copy into the controls (store FALSE) or writes the marked fields into the copy;
  // FALSE when a field was refused.
  BOOL Exchange(BOOL store);
  // The copy's automatic tool into the combo and the copy: 1 when one fits, 0 (with the status
  // text) when none does.
  int AutoSelectTool();
  void StoreUnitToShape();

  // The field texts, cp1252.
  std::string m_width, m_height, m_radiusX, m_radiusY, m_rotation, m_pinX, m_pinY, m_angleRight, m_angleLeft;
  int m_pinOnly = 0, m_flipH = 0, m_flipV = 0, m_autoTool = 0, m_scaleWithGroup = 0, m_xySymmetric = 0;
  int m_tool = 0;
  LengthUnit m_fieldUnit;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
  std::span<const ChangedField> HighlightedFields() const override;
  void AfterEvent() override;

 private:
  // A length field's text in internal units (1/100 mm).
  double Internal(const std::string& text) const;
  void OnFlip(uint32_t bit, int checked, BOOL mirrored);
};

extern const DialogTemplate kRectSizeTemplate;
