// CShapeToolDlg, a "Tool" page with the whole machining of the copy: tool, the side of the outline
// the tool runs on and the direction of travel (each with a picture), the feeds, spindle speed,
// depth and number of depth passes, or the feeds taken from the tool table. The sheet builds it
// but shows it on no sheet; it is the one place that sets the outside and inside tool paths.
#pragma once

#include "dialogs/object_page.h"

class CShapeToolDlg : public CObjectPage {
 public:
  enum { IDD = 168 };
  enum : int {
    IDC_TOOL = 1044,
    IDC_FROM_TOOL_TABLE = 1980,
    IDC_SIDE_GROUP,
    IDC_SIDE_CENTER,
    IDC_SIDE_OUTSIDE,
    IDC_SIDE_INSIDE,
    IDC_SIDE_PICTURE,
    IDC_DIRECTION_GROUP,
    IDC_DIR_RIGHT,
    IDC_DIR_LEFT,
    IDC_DIRECTION_PICTURE,
    IDC_TOOL_LABEL,
    IDC_FEED_XY_LABEL,
    IDC_FEED_XY,
    IDC_FEED_XY_UNIT,
    IDC_FEED_Z_LABEL,
    IDC_FEED_Z,
    IDC_FEED_Z_UNIT,
    IDC_SPINDLE_LABEL,
    IDC_SPINDLE,
    IDC_SPINDLE_UNIT,
    IDC_DEPTH_LABEL,
    IDC_DEPTH,
    IDC_DEPTH_UNIT,
    IDC_PASSES_LABEL,
    IDC_PASSES,
  };
  enum : uint32_t {
    CHANGED_TOOL = 0x1,
    CHANGED_FROM_TOOL_TABLE = 0x2,
    CHANGED_SIDE = 0x4,
    CHANGED_DIRECTION = 0x8,
    CHANGED_FEED_XY = 0x10,
    CHANGED_FEED_Z = 0x20,
    CHANGED_SPINDLE = 0x40,
    CHANGED_DEPTH = 0x80,
    CHANGED_PASSES = 0x100,
  };
  // Radio indices; -1 when the copy has none of them.
  enum : int { SIDE_CENTER = 0, SIDE_OUTSIDE = 1, SIDE_INSIDE = 2 };
  enum : int { DIR_RIGHT = 0, DIR_LEFT = 1 };

  CShapeToolDlg(CShape* copy, CArray<CTool>* tools) : CObjectPage(kTemplate, copy, tools) {}

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // The side picture: the outline and the tool's path on the chosen side of it; the direction
  // picture: the direction of travel with the tool on its right or left.
  void OnPaintControl(int id, CDC& dc) override;

  int m_tool = 0;
  int m_fromToolTable = 0;
  int m_side = -1;
  int m_direction = -1;
  double m_feedXY = 0, m_feedZ = 0, m_depth = 0;  // mm/min, mm
  int m_spindle = 0;                              // rpm
  int m_passes = 0;

  static const DialogTemplate kTemplate;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
  std::span<const ChangedField> HighlightedFields() const override;
};
