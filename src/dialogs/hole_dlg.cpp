/*
 * Edits a hole macro as a normal hole, thread, standard or parametric countersink and paints its
 * cross section. Prepare must run before OnInitDialog, which ends the dialog at once when there is
 * no macro. Model members such as m_cone hold millimetres, and their shown partners hold the value
 * in the chosen unit. The size handlers update both and call Changed, which repaints the preview
 * and sets the state of Apply and OK. The macro's own data changes in Apply, which OnOK also runs;
 * in editing mode 1 Apply also places and rebuilds the shape and notifies the sink.
 */
#include "dialogs/hole_dlg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/units.h"
#include "dialogs/data_exchange.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "shapes/hole_macro.h"

namespace {

using H = CHoleDlg;
constexpr double kPi = std::numbers::pi;

// The four kind radios stand together, ahead of the boxes they belong to, because the next
// CS_GROUP ends their group. Their order gives the index in m_kind: 0 normal, 1 thread, 2 standard
// countersink, 3 parametric.
const DialogItem kItems[] = {
    {IDC_STATIC, CTL_GROUPBOX, "Unit", 7, 4, 120, 26},
    {H::IDC_UNIT_MM, CTL_RADIO, "mm", 14, 15, 40, 10, CS_GROUP},
    {H::IDC_UNIT_INCH, CTL_RADIO, "inch", 60, 15, 40, 10},
    // The kind radios carry no text: the group boxes name them.
    {H::IDC_KIND_NORMAL, CTL_RADIO, "", 14, 48, 10, 10, CS_GROUP},
    {H::IDC_KIND_THREAD, CTL_RADIO, "", 14, 88, 10, 10},
    {H::IDC_KIND_STANDARD, CTL_RADIO, "", 14, 144, 10, 10},
    {H::IDC_KIND_PARAMETRIC, CTL_RADIO, "", 14, 184, 10, 10},
    {IDC_STATIC, CTL_GROUPBOX, "Normal", 7, 34, 180, 36, CS_GROUP},
    {H::IDC_HOLE_LABEL, CTL_LABEL, "Hole diameter", 28, 49, 60, 10},
    {H::IDC_HOLE, CTL_EDIT, "", 92, 47, 60, 13},
    {H::IDC_SPIN_HOLE, CTL_SPIN, "", 153, 47, 10, 13},
    {IDC_STATIC, CTL_GROUPBOX, "Thread", 7, 74, 180, 56},
    {H::IDC_THREAD_STANDARD_LABEL, CTL_LABEL, "Standard", 28, 89, 60, 10},
    {H::IDC_THREAD_STANDARD, CTL_COMBO, "", 92, 87, 88, 100},
    {H::IDC_THREAD_SIZE_LABEL, CTL_LABEL, "Size", 28, 109, 60, 10},
    {H::IDC_THREAD_SIZE, CTL_COMBO, "", 92, 107, 88, 100},
    {IDC_STATIC, CTL_GROUPBOX, "Standard Countersink", 7, 134, 180, 36},
    {H::IDC_CS_STANDARD, CTL_COMBO, "", 28, 147, 80, 100},
    {H::IDC_CS_SIZE, CTL_COMBO, "", 112, 147, 68, 100},
    {IDC_STATIC, CTL_GROUPBOX, "Parametric Countersink", 7, 174, 180, 84},
    {H::IDC_CONE_LABEL, CTL_LABEL, "Cone diameter", 28, 187, 62, 10},
    {H::IDC_CONE, CTL_EDIT, "", 92, 185, 60, 13},
    {H::IDC_SPIN_CONE, CTL_SPIN, "", 153, 185, 10, 13},
    {H::IDC_DRILL_LABEL, CTL_LABEL, "Drill hole diameter", 28, 203, 62, 10},
    {H::IDC_DRILL, CTL_EDIT, "", 92, 201, 60, 13},
    {H::IDC_SPIN_DRILL, CTL_SPIN, "", 153, 201, 10, 13},
    {H::IDC_SINK_LABEL, CTL_LABEL, "Sink depth", 28, 219, 62, 10},
    {H::IDC_SINK, CTL_EDIT, "", 92, 217, 60, 13},
    {H::IDC_SPIN_SINK, CTL_SPIN, "", 153, 217, 10, 13},
    {H::IDC_ANGLE_LABEL, CTL_LABEL, "Cone angle", 28, 235, 62, 10},
    {H::IDC_ANGLE, CTL_EDIT, "", 92, 233, 60, 13},
    {H::IDC_SPIN_ANGLE, CTL_SPIN, "", 153, 233, 10, 13},
    {H::IDC_DEGREES_LABEL, CTL_LABEL, "degrees", 166, 235, 20, 10},
    {IDC_STATIC, CTL_GROUPBOX, "Pin position", 7, 262, 180, 28},
    {IDC_STATIC, CTL_LABEL, "X:", 14, 275, 10, 10},
    {H::IDC_PIN_X, CTL_EDIT, "", 26, 273, 60, 13},
    {IDC_STATIC, CTL_LABEL, "Y:", 96, 275, 10, 10},
    {H::IDC_PIN_Y, CTL_EDIT, "", 108, 273, 60, 13},
    {H::IDC_PREVIEW, CTL_PAINTED, "", 194, 8, 170, 282},
    {IDCANCEL, CTL_BUTTON, "Cancel", 200, 298, 50, 14},
    {H::IDC_APPLY, CTL_BUTTON, "Apply", 256, 298, 50, 14},
    {IDOK, CTL_BUTTON, "OK", 312, 298, 50, 14},
};

// Every control that only one kind shows.
constexpr int kKindControls[] = {
    H::IDC_THREAD_STANDARD,
    H::IDC_THREAD_SIZE,
    H::IDC_CS_STANDARD,
    H::IDC_CS_SIZE,
    H::IDC_SPIN_CONE,
    H::IDC_SPIN_SINK,
    H::IDC_SPIN_DRILL,
    H::IDC_SPIN_ANGLE,
    H::IDC_SPIN_HOLE,
    H::IDC_HOLE,
    H::IDC_CONE,
    H::IDC_DRILL,
    H::IDC_SINK,
    H::IDC_ANGLE,
    1153,
    1154,
    1155,
    1156,
    1157,
    1158,
    1159,
    1160,
};

constexpr COLORREF kMaterial = RGB(220, 220, 220);
// The outline is drawn masked with the material's grey, as an AND of the pen and the background.
COLORREF Masked(COLORREF c) { return c & kMaterial; }

// Turns millimetres into whole pixels; s is pixels per millimetre.
int Px(double v, double s) { return RoundToInt(v * s); }

}  // namespace

const DialogTemplate kHoleTemplate{CHoleDlg::IDD, "Hole properties", 370, 318, kItems};

CHoleDlg::CHoleDlg() : CDialogLogic(kHoleTemplate) {}

int CHoleDlg::Notify(int code, CShape* copy) { return m_notifySink ? m_notifySink->OnPageNotify(code, copy) : 0; }

// Factor turns model millimetres into the shown unit, and Decimals is the rounding that goes with
// it. Angles use neither.
double CHoleDlg::Factor() const { return m_unit == 0 ? 1 : (m_unit == 1 ? 1 / 25.4 : 1); }
int CHoleDlg::Decimals() const { return m_unit == 0 ? 2 : (m_unit == 1 ? 3 : 1); }

// Keeps the macro's pointer, so the macro must outlive the dialog's use of it. The pin goes into
// the shown members in millimetres; OnInitDialog copies it to the model before converting
// anything.
void CHoleDlg::Prepare(CHoleMacro* macro, double thicknessMm, const CDPoint& pinMm, int editing) {
  m_countersinkTables = g_countersinkTables;
  m_countersinkTableCount = kCountersinkTableCount;
  m_threadTables = g_threadTables;
  m_threadTableCount = kThreadTableCount;
  m_macro = macro;
  m_thickness = thicknessMm;
  m_pinXShown = pinMm.x;
  m_pinYShown = pinMm.y;
  m_editing = editing;
}

void CHoleDlg::GiveUnitTo(CHoleMacro& macro) const { macro.SetUnit(m_unit == 0 ? UNIT_MM : UNIT_INCH); }

// Moves the shown values only. Reading through here does not touch the millimetre members, which
// the edit handlers maintain.
void CHoleDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Radio(dx, IDC_UNIT_MM, m_unit);
  DDX_Radio(dx, IDC_KIND_NORMAL, m_kind);
  DDX_Text(dx, IDC_HOLE, m_holeShown);
  DDX_Text(dx, IDC_CONE, m_coneShown);
  DDX_Text(dx, IDC_DRILL, m_drillShown);
  DDX_Text(dx, IDC_SINK, m_sinkShown);
  DDX_Text(dx, IDC_ANGLE, m_angleShown);
  DDX_Text(dx, IDC_PIN_X, m_pinXShown);
  DDX_Text(dx, IDC_PIN_Y, m_pinYShown);
}

// Unlike UpdateData(TRUE), this shows no message and does not stop at a bad text: an edit that
// holds no number keeps its last value, and the remaining ones are still read.
void CHoleDlg::ReadControls() {
  // The radios; the edits each as far as they hold a number (the handlers keep what they hold).
  m_unit = Controls().GetCheck(IDC_UNIT_INCH) ? 1 : 0;
  for (int k = 0; k < 4; ++k) {
    const int ids[] = {IDC_KIND_NORMAL, IDC_KIND_THREAD, IDC_KIND_STANDARD, IDC_KIND_PARAMETRIC};
    if (Controls().GetCheck(ids[k])) m_kind = k;
  }
  const struct {
    int id;
    double* shown;
  } edits[] = {{IDC_HOLE, &m_holeShown}, {IDC_CONE, &m_coneShown},   {IDC_DRILL, &m_drillShown},
               {IDC_SINK, &m_sinkShown}, {IDC_ANGLE, &m_angleShown}, {IDC_PIN_X, &m_pinXShown},
               {IDC_PIN_Y, &m_pinYShown}};
  for (const auto& e : edits) {
    double v = 0;
    if (ParseDialogDouble(Controls().GetText(e.id), v)) *e.shown = v;
  }
}

void CHoleDlg::FillStandards(int comboId, bool threads, int selection) {
  Controls().ResetContent(comboId);
  int count = 0;
  const int n = threads ? m_threadTableCount : m_countersinkTableCount;
  for (int i = 0; i < n; ++i) {
    const char* title = threads ? m_threadTables[i].title : m_countersinkTables[i].title;
    // The combo row later serves as the table index, so untitled tables must stand after the
    // titled ones for the two to agree.
    if (title == nullptr) continue;
    Controls().AddString(comboId, title);
    ++count;
  }
  // A stored selection outside the list, for instance from a macro without one, falls back to the
  // first entry.
  Controls().SetCurSel(comboId, selection >= 0 && selection < count ? selection : 0);
}

void CHoleDlg::FillSizes(bool threads, int table, int selection) {
  const int comboId = threads ? IDC_THREAD_SIZE : IDC_CS_SIZE;
  Controls().ResetContent(comboId);
  int count = 0;
  // A table index out of range, such as -1 for no selection, leaves the size list empty.
  if (threads && table >= 0 && table < m_threadTableCount) {
    count = CountListedRows(m_threadTables[table]);
    for (int i = 0; i < count; ++i)
      Controls().AddString(comboId, std::string(TrimmedRowName(m_threadTables[table].rows[i].name)));
  } else if (!threads && table >= 0 && table < m_countersinkTableCount) {
    count = CountListedRows(m_countersinkTables[table]);
    for (int i = 0; i < count; ++i)
      Controls().AddString(comboId, std::string(TrimmedRowName(m_countersinkTables[table].rows[i].name)));
  }
  Controls().SetCurSel(comboId, selection >= 0 && selection < count ? selection : 0);
}

const CountersinkRow& CHoleDlg::SelectedCountersink() const {
  return CountersinkRowOrFirst(Controls().GetCurSel(IDC_CS_STANDARD), Controls().GetCurSel(IDC_CS_SIZE));
}

const ThreadRow& CHoleDlg::SelectedThread() const {
  return ThreadRowOrFirst(Controls().GetCurSel(IDC_THREAD_STANDARD), Controls().GetCurSel(IDC_THREAD_SIZE));
}

BOOL CHoleDlg::OnInitDialog() {
  CDialogLogic::OnInitDialog();
  if (m_macro == nullptr) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Each entry ties a shown value to its model value and spin buttons. The length limits are in
  // millimetres whatever the unit: a hole of 2 inch is 50.8 mm and exceeds 50.
  m_simplers[0].Bind(&m_holeShown, &m_hole, IDC_SPIN_HOLE, 1, 50);
  m_simplers[1].Bind(&m_coneShown, &m_cone, IDC_SPIN_CONE, 4, 55);
  m_simplers[2].Bind(&m_drillShown, &m_drill, IDC_SPIN_DRILL, 1, 50);
  m_simplers[3].Bind(&m_sinkShown, &m_sink, IDC_SPIN_SINK, 0, 5);
  // 1 to 179 degrees: a cone of 0 degrees would be endlessly deep.
  m_simplers[4].Bind(&m_angleShown, &m_angle, IDC_SPIN_ANGLE, 1, 179);
  // The standard must be selected before its sizes are filled, because FillSizes takes the table
  // from that selection.
  FillStandards(IDC_CS_STANDARD, false, m_macro->m_countersinkTable);
  FillSizes(false, Controls().GetCurSel(IDC_CS_STANDARD), m_macro->m_countersinkRow);
  FillStandards(IDC_THREAD_STANDARD, true, m_macro->m_threadTable);
  FillSizes(true, Controls().GetCurSel(IDC_THREAD_STANDARD), m_macro->m_threadRow);
  // The shown pin is still in millimetres here. It must be copied before SetUnit, which overwrites
  // the shown pair with values derived from the model.
  m_pinX = m_pinXShown;
  m_pinY = m_pinYShown;
  // The geometry is first loaded in millimetres; an inch macro is converted further down, when all
  // the model values are set.
  m_unit = 0;
  LoadGeometry(m_macro->GetParametricRow());
  for (int id : kKindControls) Controls().Show(id, false);
  m_kind = m_macro->m_kind;
  m_holeShown = m_hole = m_outerDiameter = m_macro->m_holeDiameter;
  const int unit = m_macro->GetUnit();
  if (unit == UNIT_INCH) {
    SetUnit(1);
  } else if (unit != UNIT_MM) {
    // A macro whose unit is neither millimetres nor inch cannot be shown, so the dialog ends as
    // cancelled.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  UpdateData(FALSE);
  // For a standard countersink this loads the selected table row over the parametric geometry
  // loaded above.
  SetKind(m_kind);
  Controls().Show(IDC_APPLY, m_editing == 1);
  m_changed = 0;
  // Needed for the preview and the state of OK, but it also marks a change and can enable Apply.
  // Both are taken back below, since opening the dialog changes nothing.
  Changed();
  m_changed = 0;
  Controls().Enable(IDC_APPLY, false);
  return TRUE;
}

// Takes over a row as the current geometry, in the model and in the shown fields. A later switch
// to the parametric kind therefore starts from the last standard row loaded.
void CHoleDlg::LoadGeometry(const CountersinkRow& row) {
  m_cone = row.cone;
  m_drill = row.throughHole;
  m_sink = row.sinkDepth;
  m_coneDepth = row.totalDepth - row.sinkDepth;
  // The full cone angle from the widening over the cone's depth, without the sink. Cone 10, hole
  // 5, total depth 3 and sink 0.5 give 2 * atan2(5, 5), which is 90 degrees.
  m_angle = m_angleShown =
      RoundDecimals(2 * std::atan2(row.cone - row.throughHole, 2 * (row.totalDepth - row.sinkDepth)) * 180 / kPi, 1);
  m_coneShown = RoundDecimals(m_cone * Factor(), Decimals());
  m_drillShown = RoundDecimals(m_drill * Factor(), Decimals());
  m_sinkShown = RoundDecimals(m_sink * Factor(), Decimals());
  UpdateData(FALSE);
}

void CHoleDlg::SetKind(int kind) {
  for (int id : kKindControls) {
    Controls().Show(id, false);
    Controls().Enable(id, false);
  }
  // Must be set before LoadGeometry, whose UpdateData writes the kind radios from m_kind and would
  // otherwise select the old kind again.
  m_kind = kind;
  auto show = [this](std::initializer_list<int> ids) {
    for (int id : ids) {
      Controls().Show(id, true);
      Controls().Enable(id, true);
    }
  };
  if (kind == HOLE_NORMAL) show({IDC_SPIN_HOLE, IDC_HOLE, IDC_HOLE_LABEL});
  if (kind == HOLE_THREAD)
    show({IDC_THREAD_STANDARD, IDC_THREAD_SIZE, IDC_THREAD_STANDARD_LABEL, IDC_THREAD_SIZE_LABEL});
  if (kind == HOLE_STANDARD_COUNTERSINK) {
    // The table row becomes the model geometry, replacing parametric values entered before.
    LoadGeometry(SelectedCountersink());
    show({IDC_CS_STANDARD, IDC_CS_SIZE});
  }
  if (kind == HOLE_PARAMETRIC_COUNTERSINK)
    show({IDC_CONE, IDC_DRILL, IDC_SINK, IDC_ANGLE, IDC_SPIN_CONE, IDC_SPIN_DRILL, IDC_SPIN_SINK, IDC_SPIN_ANGLE,
          IDC_CONE_LABEL, IDC_DRILL_LABEL, IDC_SINK_LABEL, IDC_ANGLE_LABEL, IDC_DEGREES_LABEL});
  Changed();
}

void CHoleDlg::SetUnit(int unit) {
  // Factor and Decimals read m_unit, so it is set first. The shown values are derived from the
  // millimetres, so repeated switching adds no rounding: 3.2 mm shows as 0.126 inch and returns as
  // 3.2. The angle stays as it is.
  m_unit = unit;
  const double f = Factor();
  const int d = Decimals();
  m_coneShown = RoundDecimals(m_cone * f, d);
  m_drillShown = RoundDecimals(m_drill * f, d);
  m_sinkShown = RoundDecimals(m_sink * f, d);
  m_holeShown = RoundDecimals(m_hole * f, d);
  m_pinXShown = RoundDecimals(m_pinX * f, d);
  m_pinYShown = RoundDecimals(m_pinY * f, d);
  UpdateData(FALSE);
}

// The other kinds pass unchecked. A parametric cone must be wider than its drill hole and have an
// angle whose half has a usable tangent, because Apply divides by that tangent.
bool CHoleDlg::Valid() const {
  if (m_kind != HOLE_PARAMETRIC_COUNTERSINK) return true;
  return m_angleShown >= 1 && m_angleShown <= 179 && m_cone > m_drill;
}

void CHoleDlg::Changed() {
  m_changed = 1;
  Controls().Invalidate(IDC_PREVIEW);
  // Apply follows the same validity as OK, but is also disabled again by Apply itself once the
  // changes are stored.
  Controls().Enable(IDC_APPLY, m_changed != 0 && Valid());
  Controls().Enable(IDOK, Valid());
}

void CHoleDlg::OnLengthEdit(int id) {
  CSimpler* b = nullptr;
  // The field is recognised by the address of its shown value, so the bindings made in
  // OnInitDialog must exist.
  for (CSimpler& s : m_simplers)
    if ((id == IDC_HOLE && s.m_shown == &m_holeShown) || (id == IDC_CONE && s.m_shown == &m_coneShown) ||
        (id == IDC_DRILL && s.m_shown == &m_drillShown) || (id == IDC_SINK && s.m_shown == &m_sinkShown))
      b = &s;
  if (b == nullptr) return;
  const double previous = *b->m_shown;
  double typed = 0;
  // A text that is no number leaves the field's value as it was until it becomes one.
  if (!ParseDialogDouble(Controls().GetText(id), typed)) return;
  const double mm = DisplayToMm(typed, m_unit == 1);
  // The limits are compared in millimetres, and a value outside them puts the previous number back
  // into the edit. With inches shown, typing 2 for the hole means 50.8 mm, which is above 50 and
  // is refused.
  if (mm < b->m_min || mm > b->m_max) {
    Controls().SetText(id, FormatDialogDouble(previous));
    typed = previous;
  }
  *b->m_shown = typed;
  *b->m_model = DisplayToMm(typed, m_unit == 1);
  Changed();
}

void CHoleDlg::OnSpin(int id, bool up) {
  for (CSimpler& s : m_simplers) {
    if (s.m_spin != id) continue;
    const bool angle = id == IDC_SPIN_ANGLE;
    // One click is 1 degree, 0.1 mm, or 0.254 mm when inches are shown, which is exactly 0.01
    // inch.
    const double step = angle ? 1 : (m_unit == 1 ? 0.254 : 0.1);
    const double factor = angle ? 1 : Factor();
    const int decimals = angle ? 1 : Decimals();
    // The step starts from the unrounded model value, so display rounding does not build up over
    // many clicks.
    double v = *s.m_model + (up ? step : -step);
    v = std::clamp(v, s.m_min, s.m_max);
    // Repeated subtraction leaves tiny remainders: 1 minus ten times 0.1 is about 1.4e-16, not 0.
    // Without this the sink would count as present, since DrawSection tests it against 0.
    if (v > 0 && v < 0.01) v = 0;
    *s.m_model = v;
    *s.m_shown = RoundDecimals(v * factor, decimals);
    // Dividing by 360 instead of 180 gives half the cone angle in radians. Cone 10, drill 5 and 90
    // degrees give 2.5 / tan(45 degrees) = 2.5 mm.
    if (angle && std::tan(v * kPi / 360) != 0) m_coneDepth = (m_cone - m_drill) / 2 / std::tan(v * kPi / 360);
    // The exchange keeps this write from coming back as an edit event, which would replace the
    // exact model value by the rounded one.
    UpdateData(FALSE);
    Changed();
    return;
  }
}

void CHoleDlg::OnCommand(int notify, int id) {
  if (m_macro == nullptr) return;
  if (notify == SPIN_UP || notify == SPIN_DOWN) {
    OnSpin(id, notify == SPIN_UP);
  } else if (notify == BN_CLICKED && (id == IDC_UNIT_MM || id == IDC_UNIT_INCH)) {
    SetUnit(id == IDC_UNIT_MM ? 0 : 1);
    Changed();
  } else if (notify == BN_CLICKED &&
             (id == IDC_KIND_NORMAL || id == IDC_KIND_THREAD || id == IDC_KIND_STANDARD || id == IDC_KIND_PARAMETRIC)) {
    // Picks up the numbers in the edits before SetKind may rewrite them.
    ReadControls();
    SetKind(id == IDC_KIND_NORMAL ? 0 : id == IDC_KIND_THREAD ? 1 : id == IDC_KIND_STANDARD ? 2 : 3);
  } else if (notify == CBN_SELCHANGE && (id == IDC_CS_STANDARD || id == IDC_THREAD_STANDARD)) {
    // The new standard starts at its first size. The list must be refilled before
    // SelectedCountersink reads the selection; a thread needs no loading, because its row is
    // looked up when it is drawn or applied.
    FillSizes(id == IDC_THREAD_STANDARD, Controls().GetCurSel(id), 0);
    if (id == IDC_CS_STANDARD) LoadGeometry(SelectedCountersink());
    Changed();
  } else if (notify == CBN_SELCHANGE && id == IDC_THREAD_SIZE) {
    Changed();
  } else if (notify == CBN_SELCHANGE && id == IDC_CS_SIZE) {
    if (Controls().GetCurSel(IDC_CS_SIZE) >= 0) LoadGeometry(SelectedCountersink());
    Changed();
  } else if (notify == EN_CHANGE && (id == IDC_HOLE || id == IDC_CONE || id == IDC_DRILL || id == IDC_SINK)) {
    OnLengthEdit(id);
  } else if (notify == EN_CHANGE && id == IDC_ANGLE) {
    double typed = 0;
    if (!ParseDialogDouble(Controls().GetText(id), typed)) return;
    // Outside 1 to 179 the last angle is put back, which keeps the tangent below away from 0 and
    // from a half angle of 90 degrees.
    if (typed < 1 || typed > 179) {
      Controls().SetText(id, FormatDialogDouble(m_angleShown));
      typed = m_angleShown;
    }
    m_angleShown = m_angle = typed;
    m_coneDepth = (m_cone - m_drill) / 2 / std::tan(m_angle * kPi / 360);
    Changed();
  } else if (notify == EN_CHANGE && (id == IDC_PIN_X || id == IDC_PIN_Y)) {
    double typed = 0;
    if (!ParseDialogDouble(Controls().GetText(id), typed)) return;
    (id == IDC_PIN_X ? m_pinXShown : m_pinYShown) = typed;
    (id == IDC_PIN_X ? m_pinX : m_pinY) = DisplayToMm(typed, m_unit == 1);
    // The preview does not depend on the pin, so the change is marked without the repaint that
    // Changed would request.
    m_changed = 1;
    Controls().Enable(IDC_APPLY, Valid());
  } else if (notify == BN_CLICKED && id == IDC_APPLY) {
    Apply();
  }
}

// Writes the dialog's state into the macro. The table choices and all the dimensions are stored
// whatever the kind, so the macro also remembers the settings of the kinds not in use.
void CHoleDlg::Apply() {
  if (m_macro == nullptr || !Valid()) return;
  ReadControls();
  m_macro->m_countersinkTable = Controls().GetCurSel(IDC_CS_STANDARD);
  m_macro->m_countersinkRow = Controls().GetCurSel(IDC_CS_SIZE);
  m_macro->m_threadTable = Controls().GetCurSel(IDC_THREAD_STANDARD);
  m_macro->m_threadRow = Controls().GetCurSel(IDC_THREAD_SIZE);
  m_macro->m_kind = m_kind;
  m_macro->m_holeDiameter = m_hole;
  m_macro->m_coneDiameter = m_cone;
  m_macro->m_drillDiameter = m_drill;
  m_macro->m_sinkDepth = m_sink;
  // Cone depth plus sink: cone 10, drill 5, 90 degrees and sink 0.5 give 2.5 + 0.5 = 3 mm.
  m_macro->m_totalDepth = (m_cone - m_drill) / 2 / std::tan(m_angleShown * kPi / 360) + m_sink;
  // The outer diameter is the widest cut of the kind and sizes the shape's rectangle below; a
  // thread uses its core diameter, not the nominal one.
  switch (m_kind) {
    case HOLE_THREAD:
      m_outerDiameter = SelectedThread().core;
      break;
    case HOLE_STANDARD_COUNTERSINK:
      m_outerDiameter = SelectedCountersink().cone;
      break;
    case HOLE_PARAMETRIC_COUNTERSINK:
      m_outerDiameter = m_macro->m_coneDiameter;
      break;
    default:
      m_outerDiameter = m_hole;
      break;
  }
  m_macro->SetUnit(m_unit == 1 ? UNIT_INCH : UNIT_MM);
  // In other editing modes, or without a change, the macro gets its parameters but is neither
  // placed nor rebuilt, and the sink hears nothing.
  if (m_editing == 1 && m_changed != 0) {
    // The rectangle is in hundredths of a millimetre around the pin. A 3.2 mm hole at (10, 20) has
    // r = 160 and gives 840, 2160, 1160, 1840.
    const double r = m_outerDiameter * 100 / 2;
    m_macro->SetRectXYXY(m_pinX * 100 - r, m_pinY * 100 + r, m_pinX * 100 + r, m_pinY * 100 - r);
    m_macro->Rebuild(kHoleRingStep);
    // The sink is told before and after in this order; only the second call carries the macro.
    Notify(PN_BEFORE_CHANGE);
    Notify(PN_SHAPE_CHANGED, m_macro);
  }
  m_changed = 0;
  Controls().Invalidate(IDC_PREVIEW);
  Controls().Enable(IDC_APPLY, false);
}

void CHoleDlg::OnOK() {
  // Repeats the check behind the disabled button, since OnOK can also be called directly. An edit
  // without a number does not hold up the end: Apply uses its last accepted value.
  if (!Valid()) return;
  Apply();
  EndDialog(IDOK);
}

void CHoleDlg::OnPaintControl(int id, CDC& dc) {
  if (id != IDC_PREVIEW) return;
  const CSize size = dc.GetClientSize();
  DrawSection(dc, size.cx, size.cy);
}

// Draws the plate cut through the hole's axis and returns whether it is a warning: the values are
// invalid, or the plate is too thin for the full sink and cone. A warning turns the outline red.
bool CHoleDlg::DrawSection(CDC& dc, int w, int h) const {
  dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
  const double a = m_thickness;
  // All in millimetres: a is the plate thickness, d the width at the top face, e the bore below
  // the cone, f the nominal thread width or the bore, g the sink depth and hh the depth where the
  // cone ends.
  double d = 0, e = 0, f = 0, g = 0, hh = a;
  bool warn = !Valid();
  const bool countersink = m_kind == HOLE_STANDARD_COUNTERSINK || m_kind == HOLE_PARAMETRIC_COUNTERSINK;
  if (m_kind == HOLE_NORMAL) {
    d = e = f = m_hole;
  } else if (m_kind == HOLE_THREAD) {
    const ThreadRow& row = SelectedThread();
    d = e = row.core;
    f = row.nominal;
  } else if (m_kind == HOLE_STANDARD_COUNTERSINK) {
    const CountersinkRow& row = SelectedCountersink();
    e = row.throughHole;
    d = row.cone;
    hh = row.totalDepth;
    g = row.sinkDepth;
    // Half the cone angle, taken before g and hh are cut to the plate, so that a thin plate does
    // not change the slope.
    const double b = std::atan2(d - e, 2 * (hh - g));
    if (a < g) {
      g = a;
      warn = true;
    }
    if (a < hh) {
      // The plate ends inside the cone, so e becomes the width at its underside. Cone 10, hole 5,
      // total depth 3, sink 0.5 and a 2 mm plate give 10 - 1 * 1.5 * 2 = 7.
      e = d - std::tan(b) * (a - g) * 2;
      hh = a;
      warn = true;
    }
    f = e;
  } else if (m_kind == HOLE_PARAMETRIC_COUNTERSINK) {
    d = m_cone;
    e = m_drill;
    g = m_sink;
    const double half = m_angleShown * kPi / 360;
    // An angle with a zero tangent would give an endless cone, so the plate thickness stands in
    // for its depth.
    hh = std::tan(half) != 0 ? (d - e) / 2 / std::tan(half) + g : a;
    if (e > d) {
      // A drill wider than the cone sets the top width, so the section still scales to the widest
      // part.
      d = e;
      warn = true;
    }
    if (a < g) {
      g = a;
      warn = true;
    }
    if (a < hh) {
      e = d - std::tan(half) * (a - g) * 2;
      hh = a;
      warn = true;
    }
    f = e;
  } else {
    return warn;
  }
  // The scale divides by d, and the pixel positions need finite numbers. The negated test also
  // catches a d that is not a number.
  if (!(d > 0) || !std::isfinite(d) || !std::isfinite(hh)) return warn;
  // The hole takes half the width: d = 10 in 200 pixels gives 10 pixels per millimetre.
  double s = (w / 2.0) / d;
  int t = Px(a, s);
  if (t > h * 2 / 3 && a > 0) {
    // A thick plate is limited by the height instead. With h = 180 and a 20 mm plate, 200 pixels
    // exceed 120, so the scale drops to 6 and t becomes 120.
    s = (h * 2 / 3) / a;
    t = Px(a, s);
  }
  const int cx = w / 2, cy = h / 2;
  const int xd = Px(d, s) / 2, xe = Px(e, s) / 2, xf = Px(f, s) / 2;
  const int v = cy - t / 2, sinkY = v + Px(g, s), coneY = v + Px(hh, s), bottom = v + t;
  // The mask turns pure red into (220, 0, 0) and leaves this green unchanged.
  const COLORREF outline = Masked(warn ? RGB(255, 0, 0) : RGB(0, 128, 20));
  // Each half of the plate: from its side along the top face, down the sink and the cone, down
  // the bore to the bottom face.
  for (int side : {-1, 1}) {
    const int edge = side < 0 ? 0 : w - 2;
    const int pts[][2] = {
        {edge, v},     {cx + side * xd, v}, {cx + side * xd, sinkY}, {cx + side * xe, coneY}, {cx + side * xe, bottom},
        {edge, bottom}};
    dc.SelectBrush(kMaterial);
    dc.SelectPen(kMaterial, 1);
    dc.BeginPath();
    dc.MoveTo(pts[0][0], pts[0][1]);
    for (int i = 1; i < 6; ++i) dc.LineTo(pts[i][0], pts[i][1]);
    dc.LineTo(pts[0][0], pts[0][1]);
    dc.EndPath();
    dc.FillPath();
    // The outline is left open, unlike the filled path, so no line runs along the preview's
    // border, where the plate is merely cut off.
    dc.SelectStyledPen(outline, 3, PEN_SOLID_BEVEL);
    dc.MoveTo(pts[0][0], pts[0][1]);
    for (int i = 1; i < 6; ++i) dc.LineTo(pts[i][0], pts[i][1]);
  }
  // Auxiliary lines.
  dc.SelectStyledPen(RGB(0, 0, 0), 1, PEN_DOT);
  const int below = countersink ? xe : xf;
  if (countersink || m_kind == HOLE_THREAD) {
    for (int side : {-1, 1}) {
      dc.MoveTo(cx + side * below, bottom);
      dc.LineTo(cx + side * below, h);
    }
  }
  for (int side : {-1, 1}) {
    dc.MoveTo(cx + side * xd, v);
    dc.LineTo(cx + side * xd, 20);
  }
  if (g != 0) {
    dc.MoveTo(20, sinkY);
    dc.LineTo(cx - xd, sinkY);
  }
  // Equal when the cone reaches the underside or there is no cone; the separate depth line is then
  // not needed.
  if (coneY != bottom) {
    dc.MoveTo(20, coneY);
    dc.LineTo(cx - xe, coneY);
  }
  if (m_kind == HOLE_THREAD) {
    // The solid outline follows the core diameter, so the nominal diameter is added as dashed
    // lines through the plate.
    dc.SelectStyledPen(RGB(0, 0, 0), 1, PEN_DASHDOTDOT);
    for (int side : {-1, 1}) {
      dc.MoveTo(cx + side * xf, v);
      dc.LineTo(cx + side * xf, bottom);
    }
  }
  // Dimensions.
  const auto text = [this](double mm) {
    // Labels convert from the model's millimetres: 3.2 reads "3.20mm", or 0.126 with an inch mark.
    return m_unit == 1 ? FormatFixed(mm / 25.4, 3) + " \"" : FormatFixed(mm, 2) + "mm";
  };
  dc.SelectPen(RGB(0, 0, 0), 1);
  const int topY = (20 + v) / 2;
  dc.MoveTo(cx - xd, topY);
  dc.LineTo(cx + xd, topY);
  dc.DrawTextInRect(cx - xd, topY - 16, cx + xd, topY, text(d), DT_CENTER | DT_SINGLELINE | DT_BOTTOM, false, 0);
  const int lowY = (bottom + h) / 2;
  // The lower width is given when it differs from the upper one: the bore of a countersink, or the
  // nominal diameter of a thread.
  if ((countersink && e != d) || m_kind == HOLE_THREAD) {
    const int x = m_kind == HOLE_THREAD ? xf : xe;
    dc.MoveTo(cx - x, lowY);
    dc.LineTo(cx + x, lowY);
    dc.DrawTextInRect(cx - x, lowY - 16, cx + x, lowY, text(m_kind == HOLE_THREAD ? f : e),
                      DT_CENTER | DT_SINGLELINE | DT_BOTTOM, false, 0);
  }
  if (countersink && g != 0) {
    const int x = (cx - xd) / 2;
    dc.MoveTo(x, v);
    dc.LineTo(x, sinkY);
    dc.DrawTextInRect(0, v - 16, cx - xd, v, text(g), DT_CENTER | DT_SINGLELINE | DT_BOTTOM, false, 0);
  }
  // The label shows the cone's depth without the sink, hh - g, after any cut to the plate
  // thickness.
  if (countersink) {
    const int x = (cx - xd) / 2;
    dc.MoveTo(x, sinkY);
    dc.LineTo(x, coneY);
    dc.DrawTextInRect(0, (sinkY + coneY) / 2 - 8, cx - xd, (sinkY + coneY) / 2 + 8, text(hh - g),
                      DT_CENTER | DT_SINGLELINE | DT_VCENTER, true, kMaterial);
  }
  // The thickness line stands right of the bore: 20 pixels past the middle between the bore's edge
  // and the preview's border.
  const int ax = (w + cx + xe) / 2 + 20;
  dc.MoveTo(ax, v);
  dc.LineTo(ax, bottom);
  dc.DrawTextInRect(cx + xd + 20, (v + bottom) / 2 - 8, w, (v + bottom) / 2 + 8, text(a),
                    DT_CENTER | DT_SINGLELINE | DT_VCENTER, true, kMaterial);
  return warn;
}
