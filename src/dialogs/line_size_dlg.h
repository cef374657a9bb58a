// CLineSizeDlg, the "Size" page of lines: the two end points and the bulge as a radius, with the
// line or arc choice and the unit of the fields. It applies on OK or Apply only, and every apply
// takes an undo step, also when nothing changed.
#pragma once

#include <string>

#include "dialogs/object_page.h"

class CLineSizeDlg : public CObjectPage {
 public:
  enum { IDD = 169 };
  // Control ids.
  enum : int {
    IDC_UNIT_MM = 1057,
    IDC_UNIT_INCH = 1120,
    IDC_LINE = 1267,
    IDC_ARC = 1268,
    IDC_ANGLE_INFO = 1269,
    IDC_LENGTH_INFO = 1270,
    IDC_START_X = 1271,
    IDC_START_Y = 1272,
    IDC_END_X = 1273,
    IDC_END_Y = 1274,
    IDC_RADIUS_INFO = 1275,
    IDC_RADIUS = 1276,
    IDC_RADIUS_LABEL = 1277,
    // Frames and labels no code reaches.
    IDC_UNIT_GROUP = 1901,
    IDC_START_GROUP,
    IDC_END_GROUP,
    IDC_START_X_LABEL,
    IDC_START_Y_LABEL,
    IDC_END_X_LABEL,
    IDC_END_Y_LABEL,
    IDC_NEGATIVE_NOTE,
  };
  // Bits of m_changedMask.
  enum : uint32_t {
    CHANGED_START_X = 0x1,
    CHANGED_START_Y = 0x2,
    CHANGED_END_X = 0x4,
    CHANGED_END_Y = 0x8,
    CHANGED_RADIUS = 0x10,
  };

  explicit CLineSizeDlg(CShape* copy);

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

  // The copy's points and radius into the fields, in the copy's display unit (any unit but mm
  // and inch keeps the page's).
  void LoadFromShape();
  // Index 0 mm, 1 inch: the fields and texts shown in that unit, which also becomes the copy's
  // display unit at once.
  void SetUnit(int index);
  // The marked fields into the copy; FALSE when a field does not parse.
  BOOL ApplyToShape();

  // A field's value in mm and as shown in the page unit; the shown one is the edit's.
  struct Field {
    double mm = 0;
    double shown = 0;
  };
  Field m_startX, m_startY, m_endX, m_endY, m_radius;
  int m_arc = 0;  // 0 a straight line, 1 an arc
  // The three information texts, cp1252.
  std::string m_lengthInfo, m_angleInfo, m_radiusInfo;

  static const DialogTemplate kTemplate;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
  std::span<const ChangedField> HighlightedFields() const override;

 private:
  void EnableRadius(bool on);
};
