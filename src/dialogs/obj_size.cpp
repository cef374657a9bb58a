/*
 * Edits width, height and pin position through two parallel sets of values: one in mm and a
 * rounded one shown in the chosen unit. OnInitDialog fills the mm set from the shape and SetUnit
 * derives the shown set. Typing marks a field in m_changedMask, and only marked fields are
 * converted back to mm, on a unit switch or on OK. OnOK then writes the marked values to the shape
 * and notifies the sink.
 */
#include "dialogs/obj_size.h"

#include "core/shape.h"
#include "core/units.h"
#include "dialogs/data_exchange.h"
#include "dialogs/object_page.h"
#include "platform/message_box.h"

namespace {

using S = CObjSize;

const DialogItem kItems[] = {
    {S::IDC_UNIT_GROUP, CTL_GROUPBOX, "Unit", 7, 4, 70, 40},
    {S::IDC_UNIT_MM, CTL_RADIO, "mm", 14, 16, 50, 10, CS_GROUP},
    {S::IDC_UNIT_INCH, CTL_RADIO, "Inch", 14, 29, 50, 10},
    {S::IDC_SIZE_GROUP, CTL_GROUPBOX, "Size", 85, 4, 120, 46, CS_GROUP},
    {S::IDC_WIDTH_LABEL, CTL_LABEL, "Width:", 92, 17, 40, 10},
    {S::IDC_WIDTH, CTL_EDIT, "", 134, 15, 64, 13},
    {S::IDC_HEIGHT_LABEL, CTL_LABEL, "Height:", 92, 33, 40, 10},
    {S::IDC_HEIGHT, CTL_EDIT, "", 134, 31, 64, 13},
    {S::IDC_POSITION_GROUP, CTL_GROUPBOX, "Position", 85, 53, 120, 46},
    {S::IDC_X_LABEL, CTL_LABEL, "X:", 92, 66, 40, 10},
    {S::IDC_X, CTL_EDIT, "", 134, 64, 64, 13},
    {S::IDC_Y_LABEL, CTL_LABEL, "Y:", 92, 82, 40, 10},
    {S::IDC_Y, CTL_EDIT, "", 134, 80, 64, 13},
    {IDOK, CTL_BUTTON, "OK", 7, 104, 50, 14},
    {IDCANCEL, CTL_BUTTON, "Cancel", 62, 104, 50, 14},
};

// Joins a field's mask bit, its edit control and both of its values, so the loops below treat the
// four fields alike.
struct Field {
  uint32_t bit;
  int id;
  double S::*shown;
  double S::*mm;
};

constexpr Field kFields[] = {
    {S::CHANGED_WIDTH, S::IDC_WIDTH, &S::m_widthShown, &S::m_widthMm},
    {S::CHANGED_HEIGHT, S::IDC_HEIGHT, &S::m_heightShown, &S::m_heightMm},
    {S::CHANGED_X, S::IDC_X, &S::m_xShown, &S::m_xMm},
    {S::CHANGED_Y, S::IDC_Y, &S::m_yShown, &S::m_yMm},
};

}  // namespace

const DialogTemplate CObjSize::kTemplate{CObjSize::IDD, "Size and position", 212, 124, kItems};

BOOL CObjSize::OnInitDialog() {
  m_changedMask = 0;
  // The shape's lengths are hundredths of a mm: 2540 becomes 25.4 here, and OnOK multiplies by 100
  // again.
  m_widthMm = m_pObject->GetWidth() / 100;
  m_heightMm = m_pObject->GetHeight() / 100;
  m_xMm = m_pObject->GetPinX() / 100;
  m_yMm = m_pObject->GetPinY() / 100;
  SetUnit(m_pObject->GetUnit() == UNIT_INCH ? 1 : 0);
  return TRUE;
}

void CObjSize::SetUnit(int index) {
  m_unitIndex = index;
  const double factor = index == 1 ? 1 / 25.4 : 1;
  const int decimals = index == 1 ? 3 : 2;
  // Rounding touches only the shown value. A width of 10 mm shows as 0.394 in inch, yet m_widthMm
  // stays 10, so switching units back and forth does not wear down an untouched field.
  for (const Field& f : kFields) this->*f.shown = RoundDecimals(this->*f.mm * factor, decimals);
  UpdateData(FALSE);
}

void CObjSize::DoDataExchange(CDataExchange& dx) {
  DDX_Radio(dx, IDC_UNIT_MM, m_unitIndex);
  for (const Field& f : kFields) DDX_Text(dx, f.id, this->*f.shown);
}

void CObjSize::OnCommand(int notify, int id) {
  if (notify == BN_CLICKED && (id == IDC_UNIT_MM || id == IDC_UNIT_INCH)) {
    // Kept because UpdateData(TRUE) also reads the radio and so already moves m_unitIndex to the
    // new unit.
    const int previous = m_unitIndex;
    const int chosen = id == IDC_UNIT_MM ? 0 : 1;
    if (chosen == previous) return;
    // What the user typed is kept: read in the unit it was typed in, shown in the new one.
    if (!UpdateData(TRUE)) {
      m_unitIndex = previous;
      Controls().SetCheck(IDC_UNIT_MM, previous == 0);
      Controls().SetCheck(IDC_UNIT_INCH, previous == 1);
      return;
    }
    // A 2 typed in inch becomes 50.8 mm here, which SetUnit then shows; unmarked fields keep their
    // unrounded mm value.
    for (const Field& f : kFields)
      if ((m_changedMask & f.bit) != 0) this->*f.mm = DisplayToMm(this->*f.shown, previous == 1);
    m_changedMask |= CHANGED_UNIT;
    SetUnit(chosen);
    return;
  }
  if (notify != EN_CHANGE) return;
  for (const Field& f : kFields)
    if (f.id == id) m_changedMask |= f.bit;
}

void CObjSize::AfterEvent() {
  for (const Field& f : kFields) {
    ControlColours c;
    if ((m_changedMask & f.bit) != 0) {
      c.hasBackground = true;
      c.background = kChangedFieldColor;
    }
    // Unmarked fields get a default ControlColours, which takes an earlier highlight off.
    Controls().SetColours(f.id, c);
  }
}

void CObjSize::OnOK() {
  if (!UpdateData(TRUE)) return;
  // With nothing marked, OK closes the dialog without touching the shape or the sink.
  if (m_changedMask != 0) {
    Notify(PN_BEFORE_CHANGE);
    CShape& s = *m_pObject;
    for (const Field& f : kFields)
      if ((m_changedMask & f.bit) != 0) this->*f.mm = DisplayToMm(this->*f.shown, m_unitIndex == 1);
    if ((m_changedMask & CHANGED_UNIT) != 0) s.SetUnit(m_unitIndex == 1 ? UNIT_INCH : UNIT_MM);
    // Width and height keep the box centre; the setters refuse locked ones.
    if ((m_changedMask & CHANGED_WIDTH) != 0) s.SetWidth(m_widthMm * 100, FALSE);
    if ((m_changedMask & CHANGED_HEIGHT) != 0) s.SetHeight(m_heightMm * 100, FALSE);
    if ((m_changedMask & (CHANGED_X | CHANGED_Y)) != 0) {
      // MoveTo needs both coordinates, so the one not marked comes from the shape, read after the
      // size was set.
      const double x = (m_changedMask & CHANGED_X) != 0 ? m_xMm * 100 : s.GetPinX();
      const double y = (m_changedMask & CHANGED_Y) != 0 ? m_yMm * 100 : s.GetPinY();
      s.MoveTo(x, y, 1);
    }
    m_changedMask = 0;
    Notify(PN_SHAPE_CHANGED, m_pObject);
  }
  EndDialog(IDOK);
}
