// The D-hole dialog and the hole dialog through the control fake: what they load and show, units,
// the size and tool tests that keep OK disabled, locks kept through Apply, the notifications while
// editing and none for a new object, spin steps and ranges, the tables in the combos, and the
// previews on the recording painter (red while invalid or deeper than the panel).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tool.h"
#include "core/units.h"
#include "dialogs/dhole_dlg.h"
#include "dialogs/hole_dlg.h"
#include "fake_controls.h"
#include "fixtures/tool_table.h"
#include "platform/recording_painter.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"

namespace {

using fixtures::FakeControls;

// Keeps what the dialog sends in order of arrival. Heights and protections are read out during the
// call, so a later change to the shape does not alter what was recorded.
struct RecordingSink : IPageNotifySink {
  int OnPageNotify(int code, CShape* copy) override {
    codes.push_back(code);
    // A notification without a copy adds a code but no height, so the two lists need not have the
    // same length and must not be matched by index.
    if (copy) heights.push_back(copy->GetHeight());
    if (code == PN_SHAPE_CHANGED && copy) protections.push_back(copy->m_protection);
    return 0;
  }
  int OnDisplayApply(const DisplayData&) override { return 0; }
  std::vector<int> codes;
  std::vector<double> heights;
  std::vector<int> protections;
};

// Holds the D-hole, its dialog and all they refer to. Tests change the hole or its locks first,
// then call Open, then act through the returned controls.
class DHoleDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tools = fixtures::BuiltinToolTable();
    // The global points into this fixture, so TearDown has to clear it: m_tools dies with the
    // fixture and the pointer would outlive it.
    g_toolTable = &m_tools;
    m_hole.SetUnit(UNIT_MM);
  }
  void TearDown() override { g_toolTable = nullptr; }
  std::unique_ptr<FakeControls> Open(bool editing) {
    // Object, tools, mode and sink are set before OnInitDialog, which loads the controls from
    // them. The controls are attached before it too, since they are what it fills. The caller must
    // keep the returned object while it uses m_dlg, which works through it.
    m_dlg.m_pObject = &m_hole;
    m_dlg.m_pTools = &m_tools;
    m_dlg.m_bEditing = editing ? 1 : 0;
    if (editing) m_dlg.SetNotifySink(&m_sink);
    auto ui = std::make_unique<FakeControls>(m_dlg, m_messages);
    m_dlg.OnInitDialog();
    return ui;
  }
  CArray<CTool> m_tools;
  CDHole m_hole;
  CDHoleDlg m_dlg;
  RecordingSink m_sink;
  RecordingMessageBox m_messages;
};

TEST_F(DHoleDlgTest, LoadsTheHoleAndShowsItInEitherUnit) {
  auto ui = Open(true);
  EXPECT_EQ(ui->Text(CDHoleDlg::IDC_DIAMETER), "10");
  EXPECT_EQ(ui->Text(CDHoleDlg::IDC_WIDTH), "8");
  EXPECT_EQ(ui->Text(CDHoleDlg::IDC_PIN_X), "-1");
  EXPECT_EQ(ui->Entries(CDHoleDlg::IDC_TOOL).size(), 6u) << "NO Tool and the five end mills";
  // "NO Tool" takes entry 0, so entry 3 is the third of the five end mills.
  EXPECT_EQ(ui->Sel(CDHoleDlg::IDC_TOOL), 3);
  EXPECT_TRUE(ui->Visible(CDHoleDlg::IDC_APPLY));
  EXPECT_FALSE(ui->Enabled(CDHoleDlg::IDC_APPLY));
  // Changing the unit rewrites the texts and reaches the object at once, without Apply: 10 / 25.4
  // = 0.394 and 8 / 25.4 = 0.315.
  ui->Click(CDHoleDlg::IDC_UNIT_INCH);
  EXPECT_EQ(ui->Text(CDHoleDlg::IDC_DIAMETER), "0.394");
  EXPECT_EQ(ui->Text(CDHoleDlg::IDC_WIDTH), "0.315");
  EXPECT_EQ(m_hole.GetUnit(), UNIT_INCH);
  ui->Type(CDHoleDlg::IDC_DIAMETER, "0.5");
  // Typed inches are kept as millimetres, 0.5 * 25.4 = 12.7, while the object counts in hundredths
  // of a millimetre and so gets 1270.
  EXPECT_DOUBLE_EQ(m_dlg.m_diameterMm, 12.7);
  EXPECT_DOUBLE_EQ(m_hole.GetHeight(), 1270);
  EXPECT_EQ(m_hole.GetCenter(TRUE), CDPoint(0, 0)) << "the circle centre stays";
  ui->Click(CDHoleDlg::IDC_UNIT_MM);
  ui->Type(CDHoleDlg::IDC_DIAMETER, "7.125");
  // A typed millimetre value is rounded to two decimals, with the half going up: 7.125 becomes
  // 7.13.
  EXPECT_DOUBLE_EQ(m_dlg.m_diameterMm, 7.13);
}

TEST_F(DHoleDlgTest, SizesTheToolDoesNotFitKeepOkDisabledAndTheObjectUnchanged) {
  auto ui = Open(true);
  ui->Type(CDHoleDlg::IDC_DIAMETER, "1.9");  // the 2 mm tool
  EXPECT_FALSE(ui->Enabled(IDOK));
  // The hole still has its 10 mm (1000 units): a size that fails the test is not passed on to the
  // object.
  EXPECT_DOUBLE_EQ(m_hole.GetHeight(), 1000);
  ui->Type(CDHoleDlg::IDC_DIAMETER, "12");
  EXPECT_TRUE(ui->Enabled(IDOK));
  // A width not below the diameter: OK stays disabled instead of closing on dropped edits.
  ui->Type(CDHoleDlg::IDC_WIDTH, "12");
  EXPECT_FALSE(ui->Enabled(IDOK));
  EXPECT_FALSE(ui->Enabled(CDHoleDlg::IDC_APPLY));
  // Called directly because the fake reports a click on a disabled button as a failure. OnOK must
  // refuse by itself as well, leaving the result at 0 and sending nothing.
  m_dlg.OnOK();
  EXPECT_EQ(m_dlg.GetResult(), 0);
  EXPECT_TRUE(m_sink.codes.empty());
  ui->Type(CDHoleDlg::IDC_WIDTH, "9");
  EXPECT_TRUE(ui->Enabled(IDOK));
  ui->Click(IDOK);
  EXPECT_EQ(m_dlg.GetResult(), IDOK);
  // The edits before this sent nothing; OK sends the one pair, with the valid 12 mm diameter as
  // height 1200.
  EXPECT_EQ(m_sink.codes, (std::vector<int>{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED}));
  EXPECT_EQ(m_sink.heights.back(), 1200);
}

TEST_F(DHoleDlgTest, ApplySendsTheCopyWithItsLocksLiftedOnce) {
  // The locks are set before Open so that the dialog loads a locked hole.
  m_hole.SetProtection(0x4F, 1);
  auto ui = Open(true);
  ui->Type(CDHoleDlg::IDC_ANGLE, "30");
  ASSERT_TRUE(ui->Enabled(CDHoleDlg::IDC_APPLY));
  ui->Click(CDHoleDlg::IDC_APPLY);
  EXPECT_EQ(m_sink.codes, (std::vector<int>{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED}));
  // The copy that is sent has no locks, so the receiver can take over its geometry, while the
  // dialog's own hole keeps 0x4F. The single entry shows that one shape change was sent.
  EXPECT_EQ(m_sink.protections, (std::vector<int>{0}));
  EXPECT_EQ(m_hole.m_protection, 0x4F);
  EXPECT_FALSE(ui->Enabled(CDHoleDlg::IDC_APPLY));
  // Apply is disabled by now, so the method is called directly: without a new edit it must send
  // nothing and the count stays at 2.
  m_dlg.Apply();  // nothing changed since
  EXPECT_EQ(m_sink.codes.size(), 2u);
  ui->Click(CDHoleDlg::IDC_PIN_TO_CENTER);
  // Pinning to the centre is sent at once with a code of its own and does not wait for Apply.
  EXPECT_EQ(m_sink.codes, (std::vector<int>{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED, PN_BEFORE_CHANGE, PN_PIN_TO_CENTER}));
}

TEST_F(DHoleDlgTest, NewDHoleSendsNothingAndAToolOutsideTheListStays) {
  m_hole.m_toolIndex = 7;  // an engraver: the combo lists end mills only
  auto ui = Open(false);
  EXPECT_FALSE(ui->Visible(CDHoleDlg::IDC_APPLY));
  // No entry stands for tool 7, so nothing is selected. Loading must not write that back, or
  // opening the dialog would already change the tool.
  EXPECT_EQ(ui->Sel(CDHoleDlg::IDC_TOOL), -1);
  EXPECT_EQ(m_hole.m_toolIndex, 7);
  ui->Click(CDHoleDlg::IDC_PIN_TO_CENTER);
  // With no one to notify, the button moves the pin of the hole itself, from x = -1 mm to the
  // centre.
  EXPECT_EQ(m_hole.GetPinPoint(), CDPoint(0, 0));
  ui->Click(CDHoleDlg::IDC_DOUBLE_SIDES);
  // A second flat clears OPTION_ONE_FLAT. The outline changes with it, yet the circle centre must
  // stay at the origin.
  EXPECT_FALSE(m_hole.HasOption(OPTION_ONE_FLAT));
  EXPECT_EQ(m_hole.GetCenter(TRUE), CDPoint(0, 0));
  ui->Select(CDHoleDlg::IDC_TOOL, 2);
  EXPECT_EQ(m_hole.m_toolIndex, 2);
  ui->Click(IDOK);
  EXPECT_EQ(m_dlg.GetResult(), IDOK);
  EXPECT_TRUE(m_sink.codes.empty());
}

TEST_F(DHoleDlgTest, PreviewDrawsTheHoleAndGoesBlankForAToolTooLarge) {
  auto ui = Open(true);
  CRecordingDC dc(146, 186);
  m_dlg.OnPaintControl(CDHoleDlg::IDC_PREVIEW, dc);
  EXPECT_FALSE(dc.CallsNamed("FillPath").empty());
  ui->Type(CDHoleDlg::IDC_DIAMETER, "1");
  // Drops the calls of the first painting; the comparison below is with the whole list.
  dc.Clear();
  m_dlg.OnPaintControl(CDHoleDlg::IDC_PREVIEW, dc);
  // A 1 mm hole cannot be cut with the 2 mm tool, so the white background is all that is painted.
  EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"FillSolidRect 0 0 146 186 #ffffff"}));
}

// Holds the hole macro and its dialog. As in the D-hole fixture, the global tool table points into
// the fixture and is cleared before that goes away.
class HoleDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tools = fixtures::BuiltinToolTable();
    g_toolTable = &m_tools;
    m_macro.SetUnit(UNIT_MM);
  }
  void TearDown() override { g_toolTable = nullptr; }
  std::unique_ptr<FakeControls> Open(bool editing, double thickness = 2) {
    // Thickness and pin are in millimetres: the pin (10, 20) turns up as 1000 and 2000 in the
    // macro after Apply. Tests that compare depths rely on the 2 mm default panel.
    m_dlg.Prepare(&m_macro, thickness, CDPoint(10, 20), editing ? 1 : 0);
    m_dlg.SetNotifySink(editing ? &m_sink : nullptr);
    auto ui = std::make_unique<FakeControls>(m_dlg, m_messages);
    m_dlg.OnInitDialog();
    return ui;
  }
  CArray<CTool> m_tools;
  CHoleMacro m_macro;
  CHoleDlg m_dlg;
  RecordingSink m_sink;
  RecordingMessageBox m_messages;
};

TEST_F(HoleDlgTest, OpensOnTheMacrosKindInItsUnit) {
  auto ui = Open(true);
  EXPECT_EQ(ui->Text(CHoleDlg::IDC_HOLE), "3");
  EXPECT_TRUE(ui->Visible(CHoleDlg::IDC_HOLE));
  // Only the fields of the macro's own kind are shown; a plain hole has no cone.
  EXPECT_FALSE(ui->Visible(CHoleDlg::IDC_CONE));
  EXPECT_FALSE(ui->Enabled(CHoleDlg::IDC_APPLY));
  EXPECT_EQ(ui->Entries(CHoleDlg::IDC_THREAD_STANDARD), (std::vector<std::string>{"Metric normal", "Metric fine"}));
  EXPECT_EQ(ui->Entries(CHoleDlg::IDC_CS_STANDARD).size(), 6u);
  EXPECT_EQ(ui->Entries(CHoleDlg::IDC_CS_SIZE).size(), 14u);
  ui->Click(CHoleDlg::IDC_UNIT_INCH);
  EXPECT_EQ(ui->Text(CHoleDlg::IDC_HOLE), "0.118");
  // A unit that is neither cancels the dialog at once.
  m_macro.m_state = (m_macro.m_state & ~STATE_UNIT_MASK) | 0x700;
  CHoleDlg other;
  other.Prepare(&m_macro, 2, CDPoint(), 1);
  // The second dialog needs controls of its own, because a fake attaches itself to one dialog and
  // is built from that one's template.
  FakeControls ui2(other, m_messages);
  other.OnInitDialog();
  EXPECT_EQ(other.GetResult(), IDCANCEL);
}

TEST_F(HoleDlgTest, CountersinkRowsGiveTheirConeAngle) {
  struct Case {
    int table, row;
    const char* cone;
    const char* angle;
  } cases[] = {{0, 2, "6.5", "90"}, {1, 2, "6", "90"}, {4, 0, "4.01", "99.9"}, {5, 0, "4.01", "80.1"}};
  auto ui = Open(true);
  ui->Click(CHoleDlg::IDC_KIND_STANDARD);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " " << c.row);
    // The standard is selected before the size, since the row counts within the chosen standard's
    // list.
    ui->Select(CHoleDlg::IDC_CS_STANDARD, c.table);
    ui->Select(CHoleDlg::IDC_CS_SIZE, c.row);
    EXPECT_EQ(ui->Text(CHoleDlg::IDC_CONE), c.cone);
    EXPECT_EQ(ui->Text(CHoleDlg::IDC_ANGLE), c.angle);
  }
  ui->Select(CHoleDlg::IDC_CS_STANDARD, 0);
  ui->Select(CHoleDlg::IDC_CS_SIZE, 2);
  EXPECT_EQ(ui->Text(CHoleDlg::IDC_DRILL), "3.4");
  // The depth follows from cone, drill and angle: (6.5 - 3.4) / 2 = 1.55 for a 90 degree cone,
  // whose depth equals its width on one side.
  EXPECT_DOUBLE_EQ(m_dlg.m_coneDepth, 1.55);
}

TEST_F(HoleDlgTest, SpinsStepAndStayInRange) {
  auto ui = Open(true);
  ui->Click(CHoleDlg::IDC_KIND_STANDARD);
  // Gives the parametric kind known starting values: cone 6.5, drill 3.4 and angle 90 stay when
  // the kind is changed below.
  ui->Select(CHoleDlg::IDC_CS_SIZE, 2);  // DIN 74A middle M3
  ui->Click(CHoleDlg::IDC_KIND_PARAMETRIC);
  ui->Spin(CHoleDlg::IDC_SPIN_ANGLE, true);
  EXPECT_EQ(ui->Text(CHoleDlg::IDC_ANGLE), "91");
  ui->Click(CHoleDlg::IDC_UNIT_INCH);
  ui->Spin(CHoleDlg::IDC_SPIN_CONE, true);
  // In inches a step is 0.01 inch, so 6.5 + 0.254 = 6.754 mm, shown as 6.754 / 25.4 = 0.266.
  EXPECT_DOUBLE_EQ(m_dlg.m_cone, 6.754);
  EXPECT_EQ(ui->Text(CHoleDlg::IDC_CONE), "0.266");
  ui->Click(CHoleDlg::IDC_UNIT_MM);
  ui->Type(CHoleDlg::IDC_SINK, "0.005");
  ui->Spin(CHoleDlg::IDC_SPIN_SINK, true);
  ui->Spin(CHoleDlg::IDC_SPIN_SINK, false);
  EXPECT_EQ(m_dlg.m_sink, 0) << "below 0.01 mm snaps to 0";
  // From 91, a hundred steps of one degree would reach 191; the value has to stop at 179.
  for (int i = 0; i < 100; ++i) ui->Spin(CHoleDlg::IDC_SPIN_ANGLE, true);
  EXPECT_EQ(m_dlg.m_angle, 179);
  // Typed values outside the ranges put the previous value back.
  ui->Type(CHoleDlg::IDC_CONE, "60");
  EXPECT_EQ(ui->Text(CHoleDlg::IDC_CONE), "6.75");
  ui->Type(CHoleDlg::IDC_ANGLE, "0");
  EXPECT_EQ(ui->Text(CHoleDlg::IDC_ANGLE), "179");
  ui->Click(CHoleDlg::IDC_UNIT_INCH);
  ui->Type(CHoleDlg::IDC_DRILL, "2");
  // 3.4 mm is shown as 0.134 inch, and the refused value is replaced from that rounded text, so
  // the drill does not return to exactly 3.4.
  EXPECT_DOUBLE_EQ(m_dlg.m_drill, 3.403) << "the previous 0.134 inch back in mm";
}

TEST_F(HoleDlgTest, ConeNotWiderThanTheDrillDisablesOkAndDrawsRed) {
  auto ui = Open(true);
  ui->Click(CHoleDlg::IDC_KIND_PARAMETRIC);
  ui->Type(CHoleDlg::IDC_CONE, "6");
  ui->Type(CHoleDlg::IDC_DRILL, "3");
  ui->Type(CHoleDlg::IDC_ANGLE, "90");
  EXPECT_TRUE(ui->Enabled(IDOK));
  // The drill is now wider than the 6 mm cone, which leaves no countersink to cut.
  ui->Type(CHoleDlg::IDC_DRILL, "7");
  EXPECT_FALSE(ui->Enabled(IDOK));
  EXPECT_FALSE(ui->Enabled(CHoleDlg::IDC_APPLY));
  CRecordingDC dc(200, 300);
  // DrawSection returns true when it draws in red, here for invalid sizes; the first pen it
  // selects carries the colour.
  EXPECT_TRUE(m_dlg.DrawSection(dc, 200, 300));
  EXPECT_FALSE(dc.CallsNamed("SelectStyledPen").empty());
  EXPECT_EQ(dc.CallsNamed("SelectStyledPen")[0], "SelectStyledPen #dc0000 3 0");
  m_dlg.OnOK();
  EXPECT_EQ(m_dlg.GetResult(), 0);
}

TEST_F(HoleDlgTest, DeepCountersinkOnAThinPanelIsRedAndAShallowOneGreen) {
  auto ui = Open(true, 2);
  ui->Click(CHoleDlg::IDC_KIND_STANDARD);
  ui->Select(CHoleDlg::IDC_CS_SIZE, 2);
  CRecordingDC green;
  // The M3 countersink is 1.55 mm deep and fits in the 2 mm panel, so false and a green pen are
  // expected.
  EXPECT_FALSE(m_dlg.DrawSection(green, 200, 300));
  EXPECT_EQ(green.CallsNamed("SelectStyledPen")[0], "SelectStyledPen #008014 3 0");
  ui->Select(CHoleDlg::IDC_CS_SIZE, 13);  // M20: 9.2 mm deep
  // A new recorder for each drawing keeps the pens of one out of the checks of the next.
  CRecordingDC red;
  EXPECT_TRUE(m_dlg.DrawSection(red, 200, 300));
  ui->Click(CHoleDlg::IDC_KIND_THREAD);
  CRecordingDC thread;
  m_dlg.DrawSection(thread, 200, 300);
  int dashDotDot = 0;
  // The recorded call ends with the line style, so its last character is compared; the comparison
  // adds 1 for a match and 0 otherwise.
  for (const auto& c : thread.CallsNamed("SelectStyledPen")) dashDotDot += c.back() == '2';
  EXPECT_EQ(dashDotDot, 1);
}

TEST_F(HoleDlgTest, ApplyWhileEditingSizesRebuildsAndNotifies) {
  auto ui = Open(true);
  ui->Click(CHoleDlg::IDC_KIND_STANDARD);
  ui->Select(CHoleDlg::IDC_CS_SIZE, 2);
  ui->Click(CHoleDlg::IDC_APPLY);
  EXPECT_EQ(m_sink.codes, (std::vector<int>{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED}));
  // Apply has sized the macro to the 6.5 mm cone, put its pin where Prepare said and built its
  // children anew.
  EXPECT_DOUBLE_EQ(m_macro.GetWidth(), 650);
  EXPECT_DOUBLE_EQ(m_macro.GetPinX(), 1000);
  EXPECT_DOUBLE_EQ(m_macro.GetPinY(), 2000);
  EXPECT_EQ(m_macro.GetChildCount(), 12);
  EXPECT_DOUBLE_EQ(m_dlg.m_outerDiameter, 6.5);
  m_dlg.Apply();
  EXPECT_EQ(m_sink.codes.size(), 2u) << "nothing changed since";
}

TEST_F(HoleDlgTest, NewHoleOkWritesTheDescriptionOnlyAndTheUnitGoesToTheNextHole) {
  auto ui = Open(false);
  EXPECT_FALSE(ui->Visible(CHoleDlg::IDC_APPLY));
  ui->Click(CHoleDlg::IDC_KIND_THREAD);
  ui->Select(CHoleDlg::IDC_THREAD_SIZE, 2);  // M3 x0.5
  // The unit is changed after the size was chosen. The outer diameter below is still in
  // millimetres, so the unit affects only what is shown.
  ui->Click(CHoleDlg::IDC_UNIT_INCH);
  ui->Click(IDOK);
  EXPECT_EQ(m_dlg.GetResult(), IDOK);
  EXPECT_EQ(m_macro.m_kind, HOLE_THREAD);
  EXPECT_EQ(m_macro.m_threadRow, 2);
  EXPECT_DOUBLE_EQ(m_dlg.m_outerDiameter, 2.46);
  // For a new hole OK stores the kind and row but neither sizes the macro nor builds children,
  // unlike Apply while editing.
  EXPECT_EQ(m_macro.GetWidth(), 0) << "the view sizes it";
  EXPECT_EQ(m_macro.GetChildCount(), 0);
  EXPECT_TRUE(m_sink.codes.empty());
  CHoleMacro next;
  // Starts in the other unit, so the inch found afterwards can only have come from the dialog.
  next.SetUnit(UNIT_MM);
  m_dlg.GiveUnitTo(next);
  EXPECT_EQ(next.GetUnit(), UNIT_INCH);
}

}  // namespace
