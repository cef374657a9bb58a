// CObjSize, the "Size and position" dialog: the width, height and pin position of an object in
// "mm" or "Inch". Like the pages it edits a copy of the primary selection and on OK writes only
// the fields the user changed, telling the view, which has every selected object take them over.
// No command opens it.
#pragma once

#include <cstdint>

#include "dialogs/dialog_logic.h"
#include "document/page_notify.h"

class CShape;

class CObjSize : public CDialogLogic {
 public:
  enum { IDD = 177 };
  enum : int {
    IDC_UNIT_GROUP = 1990,
    IDC_UNIT_MM,
    IDC_UNIT_INCH,
    IDC_SIZE_GROUP,
    IDC_WIDTH_LABEL,
    IDC_WIDTH,
    IDC_HEIGHT_LABEL,
    IDC_HEIGHT,
    IDC_POSITION_GROUP,
    IDC_X_LABEL,
    IDC_X,
    IDC_Y_LABEL,
    IDC_Y,
  };
  enum : uint32_t {
    CHANGED_WIDTH = 0x1,
    CHANGED_HEIGHT = 0x2,
    CHANGED_X = 0x4,
    CHANGED_Y = 0x8,
    CHANGED_UNIT = 0x10,
  };

  // copy must outlive the dialog.
  explicit CObjSize(CShape* copy) : CDialogLogic(kTemplate), m_pObject(copy) {}
  // Where the notifications go; null sends nothing.
  void SetNotifySink(IPageNotifySink* sink) { m_sink = sink; }

  BOOL OnInitDialog() override;
  // Reads the fields; a field that does not parse keeps the dialog open. Otherwise the changed
  // fields go into the copy and to the view, and the dialog ends with IDOK.
  void OnOK() override;

  // Index 0 mm, 1 inch: the fields shown anew in that unit.
  void SetUnit(int index);

  // Shown values in the dialog's unit and the same in mm.
  double m_widthShown = 0, m_heightShown = 0, m_xShown = 0, m_yShown = 0;
  double m_widthMm = 0, m_heightMm = 0, m_xMm = 0, m_yMm = 0;
  int m_unitIndex = 0;
  uint32_t m_changedMask = 0;

  static const DialogTemplate kTemplate;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
  void AfterEvent() override;

 private:
  int Notify(int code, CShape* copy = nullptr) { return m_sink ? m_sink->OnPageNotify(code, copy) : 0; }

  CShape* m_pObject;
  IPageNotifySink* m_sink = nullptr;
};
