// "Front panel properties": what the dialog shows and refuses, its corner rules and material
// lists, and the loop of the document's command that insists on a thickness for a new design.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/shape_list.h"
#include "dialogs/dimension_dlg.h"
#include "document/velnor_doc.h"
#include "fake_controls.h"
#include "fixtures/document_host_stub.h"

namespace dialog_test {
namespace {

using D = CDimensionDlg;
using fixtures::FakeControls;
using Strings = std::vector<std::string>;

constexpr COLORREF kRed = RGB(255, 0, 0);

// A dialog opened on values, as a user sees it.
struct Opened {
  // The dialog works on the member v, not on the parameter, so a test reads what was typed back
  // from o.v. Members are built in declaration order, which puts messages before ui although the
  // list does not name it; moving ui up would build it on objects that do not exist yet.
  // OnInitDialog runs last, when the fake controls are there to be filled.
  explicit Opened(const PanelDialogValues& values) : v(values), dlg(v), ui(dlg, messages) { dlg.OnInitDialog(); }
  PanelDialogValues v;
  RecordingMessageBox messages;
  D dlg;
  FakeControls ui;
};

// A 160 x 100 mm panel of 2 mm natural anodized aluminium, shown in mm, corners set one by one.
PanelDialogValues Plain() {
  // Radii, material and colour keep the defaults of PanelDialogValues. A test that needs others
  // sets them before it builds an Opened, because the dialog fills its controls once while
  // opening.
  PanelDialogValues v;
  v.m_widthMm = 160;
  v.m_heightMm = 100;
  v.m_thicknessMm = 2;
  v.m_unitIndex = 0;
  v.m_symmetricXY = 0;
  v.m_identicalCorners = 0;
  return v;
}

// Each row opens a fresh dialog, so the error comes from the check made on opening, without any
// typing.
TEST(PanelDialog, ChecksTheRadiusSumsThicknessAndSizeInOrder) {
  struct Case {
    const char* name;
    std::array<double, 8> radii;  // X1, Y1, X2, Y2, X3, Y3, X4, Y4
    double thickness;
    int code;
  };
  // On the 160 x 100 panel the top row adds X1 and X2: 80 + 80 = 160 still fits, 80.01 + 80 does
  // not. The bottom adds X3 and X4 (160.5), the left side Y1 and Y4 (100.01), the right side Y2
  // and Y3 (101). In the row for the first failing check both the top (180) and the right side
  // (101) are too long, and the top is reported.
  const Case cases[] = {
      {"square corners", {}, 2, D::ERR_NONE},
      {"a top sum equal to the width passes", {80, 0, 80, 0, 0, 0, 0, 0}, 2, D::ERR_NONE},
      {"top", {80.01, 0, 80, 0, 0, 0, 0, 0}, 2, D::ERR_RADII_TOP},
      {"bottom", {0, 0, 0, 0, 100, 0, 60.5, 0}, 2, D::ERR_RADII_BOTTOM},
      {"left", {0, 50, 0, 0, 0, 0, 0, 50.01}, 2, D::ERR_RADII_LEFT},
      {"right", {0, 0, 0, 70, 0, 31, 0, 0}, 2, D::ERR_RADII_RIGHT},
      {"the first failing check wins", {90, 0, 90, 70, 0, 31, 0, 0}, 2, D::ERR_RADII_TOP},
      {"a thickness the colour does not offer", {}, 2.2, D::ERR_NO_THICKNESS},
      {"no thickness", {5, 5, 5, 5, 5, 5, 5, 5}, 0, D::ERR_NO_THICKNESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelDialogValues v = Plain();
    v.m_radiiMm = c.radii;
    v.m_thicknessMm = c.thickness;
    Opened o(v);
    EXPECT_EQ(o.dlg.GetErrorCode(), c.code);
    // Comparing with ErrorText ties the shown text to the code but would accept any wording; the
    // two literal comparisons after the loop pin the wording itself.
    EXPECT_EQ(o.ui.Text(D::IDC_ERROR), D::ErrorText(c.code));
    EXPECT_EQ(o.ui.Enabled(D::IDC_OK), c.code == D::ERR_NONE);
    // Checked for the passing rows too: the error field is red whether or not it holds a message.
    EXPECT_EQ(o.ui.Colours(D::IDC_ERROR).text, kRed);
  }
  EXPECT_STREQ(D::ErrorText(D::ERR_RADII_RIGHT), "Radius error:The sum of Y2 and Y3 must be smaller than total y size");
  EXPECT_STREQ(D::ErrorText(D::ERR_NO_THICKNESS), "Please choose a material tickness !\r\n or click cancel to exit.");
}

// The height is typed in the unit of the row and judged in mm, so the same limit is met by
// different texts: 0.001 inch is 0.0254 mm and passes, 0.0001 inch is 0.00254 mm and is refused.
TEST(PanelDialog, APanelSideBelowAHundredthIsRefused) {
  struct Case {
    int unit;
    const char* typed;
    int code;
  };
  // The corners are square here, so the left radius sum is 0. A side of 0 does not fail that
  // check, since an equal sum passes, and the size check gets to report it; a negative side is
  // below the sum and fails earlier.
  const Case cases[] = {
      {0, "0.004", D::ERR_PANEL_SIZE},   // stored as 0 mm
      {0, "0.01", D::ERR_NONE},          // one hundredth
      {1, "0.0001", D::ERR_PANEL_SIZE},  // 0.002 mm
      {1, "0.001", D::ERR_NONE},         // 0.025 mm
      {0, "-5", D::ERR_RADII_LEFT},      // the radius sum of 0 exceeds it first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PanelDialogValues v = Plain();
    v.m_unitIndex = c.unit;
    Opened o(v);
    o.ui.Type(D::IDC_SIZE_Y, c.typed);
    EXPECT_EQ(o.dlg.GetErrorCode(), c.code);
    EXPECT_EQ(o.ui.Enabled(D::IDC_OK), c.code == D::ERR_NONE);
  }
  // A text that reads as 0 or as no number is left alone until more is typed.
  Opened o(Plain());
  // On the way to 0.05 a user passes through "0" and "0.0". Taking those as a width would raise
  // errors in the middle of typing, so the last usable width of 160 stays, and no message box
  // appears either.
  for (const char* text : {"0", "", "abc", "0.0"}) {
    o.ui.Type(D::IDC_SIZE_X, text);
    EXPECT_DOUBLE_EQ(o.v.m_widthMm, 160) << text;
  }
  EXPECT_TRUE(o.messages.shown.empty());
}

TEST(PanelDialog, IdenticalCornersAndSymmetryCopyTheFirstCorner) {
  PanelDialogValues v = Plain();
  // Eight different radii, so that a value copied from the wrong corner or the wrong axis shows.
  v.m_radiiMm = {1, 2, 3, 4, 5, 6, 7, 8};
  Opened o(v);
  o.ui.Click(D::IDC_IDENTICAL_CORNERS);
  EXPECT_EQ(o.v.m_radiiMm, (std::array<double, 8>{1, 2, 1, 2, 1, 2, 1, 2}));
  // With identical corners on, a new X1 goes to X2, X3 and X4 at once, in the values and in the
  // fields on screen; the Y radii keep their 2.
  o.ui.Type(D::IDC_RADIUS_X1, "5");
  EXPECT_EQ(o.v.m_radiiMm, (std::array<double, 8>{5, 2, 5, 2, 5, 2, 5, 2}));
  for (int id : {D::IDC_RADIUS_X2, D::IDC_RADIUS_X3, D::IDC_RADIUS_X4}) EXPECT_EQ(o.ui.Text(id), "5") << id;
  // With both options on, Y1 is the one radius left to type, and the seven others follow it.
  o.ui.Click(D::IDC_SYMMETRIC_XY);
  o.ui.Type(D::IDC_RADIUS_Y1, "7");
  EXPECT_EQ(o.v.m_radiiMm, (std::array<double, 8>{7, 7, 7, 7, 7, 7, 7, 7}));
  for (int id : D::kRadiusIds) EXPECT_EQ(o.ui.Text(id), "7") << id;

  // Which radii can be typed, for each pair of options.
  struct Case {
    int symmetric, identical;
    std::array<bool, 8> enabled;  // in the order of kRadiusIds
  };
  // The options combine: symmetry closes the X fields (even positions) and identical corners
  // closes corners 2 to 4 (positions 2 to 7). With both on, position 1, which is Y1, remains.
  const Case cases[] = {
      {0, 0, {true, true, true, true, true, true, true, true}},
      {1, 0, {false, true, false, true, false, true, false, true}},
      {0, 1, {true, true, false, false, false, false, false, false}},
      {1, 1, {false, true, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    PanelDialogValues w = Plain();
    w.m_symmetricXY = c.symmetric;
    w.m_identicalCorners = c.identical;
    Opened p(w);
    for (size_t i = 0; i < D::kRadiusIds.size(); ++i)
      EXPECT_EQ(p.ui.Enabled(D::kRadiusIds[i]), c.enabled[i]) << c.symmetric << c.identical << " radius " << i;
  }
}

// A radius out of range is refused with a message box and the focus put back, unlike a radius sum
// that is too long, which is shown in the error field. The refused number is not stored: position
// 5 of the radii, Y3, stays 0.
TEST(PanelDialog, ARadiusOutsideItsRangeBringsTheRangeMessage) {
  Opened o(Plain());
  o.ui.Type(D::IDC_RADIUS_Y3, "1000.5");
  ASSERT_EQ(o.messages.shown.size(), 1u);
  EXPECT_EQ(o.messages.shown[0].text, "Enter a number between 0 and 1000.");
  EXPECT_EQ(o.ui.Focus(), D::IDC_RADIUS_Y3);
  EXPECT_DOUBLE_EQ(o.v.m_radiiMm[5], 0);
  o.ui.Type(D::IDC_RADIUS_Y3, "x");
  EXPECT_EQ(o.messages.shown.back().text, "Enter a number.");
}

// One dialog is taken through a chain of choices, each step starting from the state the last one
// left. A choice that the new list still offers is kept; otherwise the first entry is taken and
// the list is dropped open for the user to look at.
TEST(PanelDialog, MaterialAndColourOfferTheirOwnLists) {
  PanelDialogValues v = Plain();
  v.m_thicknessMm = 3;
  Opened o(v);
  EXPECT_EQ(o.ui.Entries(D::IDC_MATERIAL), (Strings{"Aluminium anodized", "Aluminium raw"}));
  EXPECT_EQ(o.ui.Entries(D::IDC_COLOR), (Strings{"Natural", "Gold", "Blue", "Red", "Green", "Black"}));
  EXPECT_EQ(o.ui.Entries(D::IDC_THICKNESS_LIST), (Strings{"1.5 mm", "2.0 mm", "2.5 mm", "3.0 mm", "4.0 mm"}));
  EXPECT_EQ(o.ui.Sel(D::IDC_THICKNESS_LIST), 3);

  // The thickness is found again by its value and not by its place: 3.0 mm moves from entry 3 to
  // entry 2, because Gold has no 2.5 mm. As it was kept, the list is not dropped open.
  o.ui.Select(D::IDC_COLOR, 1);  // Gold keeps 3.0 mm
  EXPECT_EQ(o.ui.Entries(D::IDC_THICKNESS_LIST), (Strings{"1.5 mm", "2.0 mm", "3.0 mm"}));
  EXPECT_EQ(o.ui.Sel(D::IDC_THICKNESS_LIST), 2);
  EXPECT_EQ(o.ui.DropDowns(D::IDC_THICKNESS_LIST), 0);
  // What is stored is the id of the colour, 25 for Gold, while its place in the list is 1.
  EXPECT_EQ(o.v.m_colorId, 25);

  // Gold is not among the raw colours, so Natural is chosen in its place and the thickness list is
  // rebuilt for it, with 3.0 mm back at entry 3.
  o.ui.Select(D::IDC_MATERIAL, 1);  // raw aluminium has only its natural colour
  EXPECT_EQ(o.ui.Entries(D::IDC_COLOR), (Strings{"Natural"}));
  EXPECT_EQ(o.ui.Sel(D::IDC_COLOR), 0);
  EXPECT_EQ(o.ui.DropDowns(D::IDC_COLOR), 1) << "the colour was not kept";
  EXPECT_EQ(o.ui.Sel(D::IDC_THICKNESS_LIST), 3) << "3.0 mm is offered again";

  o.ui.Click(D::IDC_UNIT_INCH);
  o.ui.Select(D::IDC_MATERIAL, 0);  // Natural is kept, and 3.0 mm with it, shown in inches
  EXPECT_EQ(o.ui.Sel(D::IDC_COLOR), 0);
  EXPECT_EQ(o.ui.Sel(D::IDC_THICKNESS_LIST), 3);
  // 3 / 25.4 = 0.1181, shown with three decimals.
  EXPECT_EQ(o.ui.Text(D::IDC_THICKNESS), "0.118");

  o.ui.Select(D::IDC_THICKNESS_LIST, 2);  // 2.5 mm, which Gold does not offer
  EXPECT_EQ(o.ui.Text(D::IDC_THICKNESS), "0.098");
  EXPECT_EQ(o.ui.Focus(), D::IDC_SIZE_X);
  // Gold has no 2.5 mm, so entry 0 is selected. The value must follow the selection at once: if
  // 2.5 were left in it, the list would show 1.5 mm while the dialog refused or stored something
  // else.
  o.ui.Select(D::IDC_COLOR, 1);
  EXPECT_EQ(o.ui.Sel(D::IDC_THICKNESS_LIST), 0);
  EXPECT_EQ(o.ui.DropDowns(D::IDC_THICKNESS_LIST), 1);
  EXPECT_DOUBLE_EQ(o.v.m_thicknessMm, 1.5) << "the entry shown chosen is the thickness OK stores";
  EXPECT_TRUE(o.ui.Enabled(D::IDC_OK));
}

TEST(PanelDialog, TheUnitChangesWhatIsShownNotTheMillimetres) {
  Opened o(Plain());
  EXPECT_EQ(o.ui.Text(D::IDC_SIZE_X), "160");
  o.ui.Click(D::IDC_UNIT_INCH);
  EXPECT_EQ(o.ui.Text(D::IDC_SIZE_X), "6.299");
  EXPECT_EQ(o.ui.Text(D::IDC_SIZE_Y), "3.937");
  // OK without typing must not read the fields back: the rounded 6.299 inches would turn 160 mm
  // into 159.9946 mm.
  o.ui.Click(D::IDC_OK);
  EXPECT_EQ(o.dlg.Outcome(), PANEL_DLG_OK);
  EXPECT_DOUBLE_EQ(o.v.m_widthMm, 160);
  EXPECT_EQ(o.v.m_unitIndex, 1);
}

// The document with a host that shows the real dialog through the control fake, each run acted
// on by the next of the scripted users.
class PanelHost : public fixtures::RecordingDocumentHost {
 public:
  using User = std::function<void(FakeControls&)>;
  // Stands in for the modal dialog: it opens on the values of the document, lets the next scripted
  // user act and returns the outcome. The dialog shares the message box of the host, so the
  // answers a test queues in host.messages reach the exit question.
  PanelDialogResult RunPanelDialog(PanelDialogValues& values) override {
    panelDialogsShown.push_back(values);
    // A dialog beyond the script returns before runs is raised, so runs counts the dialogs that
    // had a user.
    if (runs >= users.size()) return PANEL_DLG_EXIT;  // a loop that never ends fails, not hangs
    CDimensionDlg dlg(values);
    FakeControls ui(dlg, messages);
    dlg.OnInitDialog();
    users[runs++](ui);
    // The result is 0 as long as the dialog is open, so a script that forgets to press a closing
    // button fails here.
    EXPECT_NE(dlg.GetResult(), 0) << "the user left the dialog";
    return dlg.Outcome();
  }
  std::vector<User> users;
  size_t runs = 0;
};

struct PanelDoc {
  // The host is declared before the document, which keeps its address, and so also outlives it.
  // OnNewDocument leaves a design without a thickness, the state in which the command insists on
  // one.
  PanelDoc() { doc.OnNewDocument(); }
  PanelHost host;
  CVelnorDoc doc{&host};
};

// Entry 3 is 3.0 mm in the list of natural anodized aluminium; under another colour the same entry
// can be another thickness.
void ChooseThreeMmAndOk(FakeControls& ui) {
  ui.Select(D::IDC_THICKNESS_LIST, 3);
  ui.Click(D::IDC_OK);
}

TEST(PanelCommand, ANewDesignIsAskedForItsThicknessAndKeepsItsSize) {
  PanelDoc d;
  d.host.users = {[](FakeControls& ui) {
    EXPECT_FALSE(ui.Enabled(D::IDC_OK));
    EXPECT_EQ(ui.Text(D::IDC_ERROR), D::ErrorText(D::ERR_NO_THICKNESS));
    EXPECT_EQ(ui.Colours(D::IDC_THICKNESS_LABEL).text, kRed);
    // 152.39 / 25.4 = 5.9996, which three decimals show as a plain 6.
    EXPECT_EQ(ui.Text(D::IDC_SIZE_X), "6") << "152.39 mm in inches";
    EXPECT_EQ(ui.Text(D::IDC_SIZE_Y), "4");
    ui.Select(D::IDC_THICKNESS_LIST, 3);
    EXPECT_TRUE(ui.Enabled(D::IDC_OK));
    EXPECT_EQ(ui.Colours(D::IDC_THICKNESS_LABEL).text, RGB(0, 0, 0));
    ui.Type(D::IDC_COMMENT, "front\r\nrev 2");
    ui.Click(D::IDC_OK);
  }};
  d.doc.EditPanelProperties();
  EXPECT_EQ(d.host.runs, 1u);
  EXPECT_DOUBLE_EQ(d.doc.m_thickness, 3);
  // Reading the shown 6 inches back would give 152.40 mm, or 15240. A field that was not typed in
  // must therefore leave its value alone. The document keeps sizes in 1/100 mm and the thickness
  // in mm.
  EXPECT_EQ(d.doc.m_panelSize.cx, 15239) << "the untouched width stays 152.39 mm";
  EXPECT_EQ(d.doc.m_panelSize.cy, 10160);
  EXPECT_EQ(d.doc.m_rootList->GetDescription(), "front\r\nrev 2");
  EXPECT_DOUBLE_EQ(d.doc.m_rootList->GetWidth(), 15239);
  EXPECT_TRUE(d.doc.IsModified());
  EXPECT_EQ(d.host.viewResets, 1);
  // The design is marked modified and the view is reset, yet the change cannot be taken back with
  // undo.
  EXPECT_EQ(d.doc.m_undo.GetSize(), 0) << "no undo step";
}

TEST(PanelCommand, TypedSizeRadiiAndMaterialReachTheDesign) {
  PanelDoc d;
  // Starting in inches makes the click on mm a real change, which has to reach the display unit of
  // the document.
  d.doc.m_display.SetUnit(LENGTH_INCH);
  d.host.users = {[](FakeControls& ui) {
    ui.Click(D::IDC_UNIT_MM);
    ui.Type(D::IDC_SIZE_X, "200.5");
    ui.Type(D::IDC_SIZE_Y, "80");
    // A click toggles, and a new design starts with both options on, so these two clicks turn them
    // off. Without them Y2 could not be typed.
    ui.Click(D::IDC_IDENTICAL_CORNERS);
    ui.Click(D::IDC_SYMMETRIC_XY);
    ui.Type(D::IDC_RADIUS_Y2, "4");
    ui.Select(D::IDC_COLOR, 5);  // Black
    ui.Select(D::IDC_THICKNESS_LIST, 4);
    ui.Click(D::IDC_OK);
  }};
  d.doc.EditPanelProperties();
  EXPECT_EQ(d.doc.m_panelSize, (CSize{20050, 8000}));
  EXPECT_DOUBLE_EQ(d.doc.m_thickness, 4);
  EXPECT_EQ(d.doc.m_intParams[PanelProperties::kMaterialSlot], 1);
  // As with Gold, the slot holds the id of the colour, 15 for Black, and not its list entry 5.
  EXPECT_EQ(d.doc.m_intParams[PanelProperties::kColorSlot], 15);
  EXPECT_EQ(d.doc.m_byteParams[PanelProperties::kSymmetricXYSlot], 0);
  EXPECT_EQ(d.doc.m_byteParams[PanelProperties::kIdenticalCornersSlot], 0);
  // The corner number counts from 1, so Y2 is corner 2. Its X radius stays 0 because symmetry was
  // turned off before typing.
  EXPECT_DOUBLE_EQ(d.doc.GetCornerRadiusY(2), 4);
  EXPECT_DOUBLE_EQ(d.doc.GetCornerRadiusX(2), 0);
  EXPECT_EQ(d.doc.m_display.GetUnit(), LENGTH_MM);
}

TEST(PanelCommand, CancelBranches) {
  struct Case {
    const char* name;
    double thickness;          // of the design before
    std::vector<int> answers;  // to the exit question
    std::vector<PanelHost::User> users;
    size_t runs;
    int fileOpens, exits;
    double thicknessAfter;
  };
  const auto cancel = [](FakeControls& ui) { ui.Click(D::IDC_CANCEL); };
  // The question comes up since there is no thickness yet. After No the same dialog goes on, so
  // one user presses two buttons within one run.
  const auto cancelNoThenOpen = [](FakeControls& ui) {
    ui.Click(D::IDC_CANCEL);  // answered No: the dialog stays, its thickness list open
    EXPECT_EQ(ui.DropDowns(D::IDC_THICKNESS_LIST), 1);
    ui.Click(D::IDC_OPEN_EXISTING);
  };
  // In the second case the first run ends with "open existing". The file dialog of the host loads
  // nothing, the thickness is still 0, and the command shows the dialog again for the second user,
  // who picks 3 mm: two runs, one file open, no exit.
  const Case cases[] = {
      {"with a thickness Cancel just ends", 2, {}, {cancel}, 1, 0, 0, 2},
      {"No, then open existing, cancelled, brings it back",
       0,
       {IDNO},
       {cancelNoThenOpen, ChooseThreeMmAndOk},
       2,
       1,
       0,
       3},
      {"Yes ends the program through File > Exit", 0, {IDYES}, {cancel}, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelDoc d;
    d.doc.m_thickness = c.thickness;
    // Clears the flag after the set-up, so that the last check sees what the command itself
    // marked.
    d.doc.SetModifiedFlag(FALSE);
    d.host.messages.answers.assign(c.answers.begin(), c.answers.end());
    d.host.users = c.users;
    d.doc.EditPanelProperties();
    EXPECT_EQ(d.host.runs, c.runs);
    EXPECT_EQ(d.host.fileOpens, c.fileOpens);
    EXPECT_EQ(d.host.exitRequests, c.exits);
    EXPECT_DOUBLE_EQ(d.doc.m_thickness, c.thicknessAfter);
    // One answer is queued for each question expected, so equal counts show that Cancel asks
    // nothing when there is a thickness.
    EXPECT_EQ(d.host.messages.shown.size(), c.answers.size());
    for (const auto& m : d.host.messages.shown) {
      EXPECT_EQ(m.text, "Do you want to exit program ?");
      EXPECT_EQ(m.caption, "Exit");
      EXPECT_EQ(m.style, MB_YESNO | MB_ICONQUESTION);
    }
    EXPECT_EQ(d.doc.IsModified(), c.thicknessAfter != c.thickness) << "only OK marks the design";
  }
}

TEST(PanelCommand, AnOpenedDesignWithAThicknessEndsTheLoop) {
  PanelDoc d;
  // Plays a file being loaded: the command has to look at the thickness of the document again
  // after the file dialog, not at the values it gave to the panel dialog.
  d.host.fileOpen = [&] { d.doc.m_thickness = 1.5; };
  d.host.users = {[](FakeControls& ui) { ui.Click(D::IDC_OPEN_EXISTING); }};
  d.doc.EditPanelProperties();
  EXPECT_EQ(d.host.runs, 1u);
  EXPECT_EQ(d.host.fileOpens, 1);
  EXPECT_TRUE(d.host.messages.shown.empty()) << "no exit question";
}

// While the thickness is missing a key is answered with TRUE and a message. Once one is chosen,
// OnKeyDown returns FALSE and shows nothing more.
TEST(PanelCommand, AKeyWithoutAThicknessAsksForOne) {
  PanelDialogValues v = Plain();
  v.m_thicknessMm = 0;
  Opened o(v);
  EXPECT_TRUE(o.dlg.OnKeyDown());
  ASSERT_EQ(o.messages.shown.size(), 1u);
  EXPECT_EQ(o.messages.shown[0].text, "Please choose a material tickness");
  EXPECT_EQ(o.messages.shown[0].caption, "Material");
  o.ui.Select(D::IDC_THICKNESS_LIST, 0);
  EXPECT_FALSE(o.dlg.OnKeyDown());
  EXPECT_EQ(o.messages.shown.size(), 1u);
}

TEST(PanelCommand, ShapePropertiesWithNothingSelectedOpensThePanel) {
  PanelDoc d;
  // With a thickness set, Cancel ends the dialog at once; without one it would first ask whether
  // to exit.
  d.doc.m_thickness = 2;
  d.host.users = {[](FakeControls& ui) { ui.Click(D::IDC_CANCEL); }};
  // Nothing is selected, and the argument decides: FALSE does nothing, TRUE falls back to the
  // panel dialog.
  d.doc.EditObjectProperties(FALSE);
  EXPECT_EQ(d.host.runs, 0u);
  d.doc.EditObjectProperties(TRUE);
  EXPECT_EQ(d.host.runs, 1u);
}

}  // namespace
}  // namespace dialog_test
