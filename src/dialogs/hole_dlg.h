// CHoleDlg, "Hole properties": the editor of a hole macro's kind (plain hole, thread, standard or
// parametric countersink), its table and size or its dimensions, the display unit and the pin,
// with a cross-section preview. The view keeps one for its whole life, so the unit chosen last
// goes to the next new hole. For a new hole OK only writes the description (the view places and
// builds the hole); while editing, Apply sizes and rebuilds the copy and hands it to the view. A
// parametric cone must be wider than its drill with an angle of 1 to 179 degrees: until it is,
// the preview is red and OK and Apply are disabled.
#pragma once

#include "core/geometry.h"
#include "dialogs/dialog_logic.h"
#include "document/page_notify.h"
#include "shapes/hole_tables.h"

class CHoleMacro;

// One spin button bound to a shown value and its model value (model units).
class CSimpler {
 public:
  void Bind(double* shown, double* model, int spin, double min, double max) {
    m_shown = shown;
    m_model = model;
    m_spin = spin;
    m_min = min;
    m_max = max;
  }
  double* m_shown = nullptr;
  double* m_model = nullptr;
  int m_spin = 0;
  double m_min = 0;
  double m_max = 0;
};

class CHoleDlg : public CDialogLogic {
 public:
  enum { IDD = 179 };
  enum : int {
    IDC_APPLY = 1034,
    IDC_UNIT_INCH = 1120,
    IDC_PREVIEW = 1122,
    IDC_KIND_NORMAL = 1128,
    IDC_KIND_THREAD = 1129,
    IDC_KIND_STANDARD = 1130,
    IDC_CS_STANDARD = 1132,
    IDC_CS_SIZE = 1133,
    IDC_THREAD_SIZE = 1134,
    IDC_KIND_PARAMETRIC = 1138,
    IDC_SPIN_CONE = 1139,
    IDC_SPIN_SINK = 1140,
    IDC_SPIN_DRILL = 1141,
    IDC_SPIN_ANGLE = 1142,
    IDC_SPIN_HOLE = 1143,
    IDC_THREAD_STANDARD = 1144,
    IDC_CONE = 1145,
    IDC_DRILL = 1146,
    IDC_SINK = 1147,
    IDC_ANGLE = 1148,
    IDC_HOLE = 1149,
    IDC_UNIT_MM = 1150,
    IDC_HOLE_LABEL = 1153,
    IDC_THREAD_STANDARD_LABEL = 1154,
    IDC_THREAD_SIZE_LABEL = 1155,
    IDC_CONE_LABEL = 1156,
    IDC_DRILL_LABEL = 1157,
    IDC_SINK_LABEL = 1158,
    IDC_ANGLE_LABEL = 1159,
    IDC_DEGREES_LABEL = 1160,
    IDC_PIN_X = 1161,
    IDC_PIN_Y = 1162,
  };

  CHoleDlg();

  // What the openers give before each run: the built-in tables, the macro (owned by the opener),
  // the panel thickness (mm), the pin (mm) and whether an existing macro is edited.
  void Prepare(CHoleMacro* macro, double thicknessMm, const CDPoint& pinMm, int editing);
  // A new hole starts in the unit last chosen here (inch before the first).
  void GiveUnitTo(CHoleMacro& macro) const;
  // Where Apply reports while editing; null sends nothing.
  void SetNotifySink(IPageNotifySink* sink) { m_notifySink = sink; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaintControl(int id, CDC& dc) override;

  // Reads the selected countersink row (or the macro's own dimensions) into the fields.
  void LoadGeometry(const CountersinkRow& row);
  void SetKind(int kind);
  void SetUnit(int unit);
  void Apply();
  // TRUE when the description makes a hole: a parametric cone wider than its drill and an angle
  // of 1 to 179 degrees.
  bool Valid() const;
  // The preview into a painter of the client size w x h; TRUE when it warned (drawn red).
  bool DrawSection(CDC& dc, int w, int h) const;

  const CountersinkTable* m_countersinkTables = nullptr;
  int m_countersinkTableCount = 0;
  const ThreadTable* m_threadTables = nullptr;
  int m_threadTableCount = 0;
  CHoleMacro* m_macro = nullptr;
  double m_thickness = 0;
  int m_editing = 0;
  int m_changed = 0;
  double m_outerDiameter = 0;
  int m_kind = 0;
  int m_unit = 1;
  // Shown values (dialog unit) and model values (mm); the angle in degrees in both.
  double m_holeShown = 0, m_hole = 0;
  double m_coneShown = 0, m_cone = 0;
  double m_drillShown = 0, m_drill = 0;
  double m_sinkShown = 0, m_sink = 0;
  double m_angleShown = 0, m_angle = 0;
  double m_pinXShown = 0, m_pinX = 0;
  double m_pinYShown = 0, m_pinY = 0;
  double m_coneDepth = 0;
  CSimpler m_simplers[5];

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  int Notify(int code, CShape* copy = nullptr);
  void FillStandards(int comboId, bool threads, int selection);
  void FillSizes(bool threads, int table, int selection);
  const CountersinkRow& SelectedCountersink() const;
  const ThreadRow& SelectedThread() const;
  void ReadControls();
  void OnLengthEdit(int id);
  void OnSpin(int id, bool up);
  void Changed();
  double Factor() const;
  int Decimals() const;

  IPageNotifySink* m_notifySink = nullptr;
};

extern const DialogTemplate kHoleTemplate;
