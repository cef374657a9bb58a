// "Array placement": the dialog's first values, bounds and unit, and the copies the document
// makes from them, in one undo step, against positions and angles worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/shape_list.h"
#include "dialogs/arranger_dlg.h"
#include "document/velnor_doc.h"
#include "fake_controls.h"
#include "fixtures/document_host_stub.h"
#include "shapes/my_rect.h"

namespace dialog_test {
namespace {

using A = CArrangerDlg;
using fixtures::FakeControls;

// The document's host runs the real dialog through the control fake; each run is acted on by
// the next scripted user.
class ArrayHost : public fixtures::RecordingDocumentHost {
 public:
  using User = std::function<void(FakeControls&, CArrangerDlg&)>;
  // Stands in for showing the dialog: builds it on the document's settings, fills its controls,
  // lets one scripted user act and reports whether it ended with OK. The run is counted first, so
  // arrayDialogs also includes runs without a user, which end like a cancel.
  BOOL RunArrayDialog(ArrayDlgSettings& settings) override {
    ++arrayDialogs;
    if (users.empty()) return FALSE;
    CArrangerDlg dlg(settings);
    FakeControls ui(dlg, messages);
    dlg.OnInitDialog();
    // Copied before the erase, because a reference to the front element would dangle once it is
    // removed.
    const User user = users.front();
    users.erase(users.begin());
    user(ui, dlg);
    return dlg.GetResult() == IDOK ? TRUE : FALSE;
  }
  // Consumed from the front, one entry for each time the dialog opens.
  std::vector<User> users;
};

// A design with one selected 10 x 10 mm rectangle whose pin is at (10 mm, 10 mm).
struct ArrayDoc {
  ArrayDoc() {
    doc.OnNewDocument();
    auto* r = new CmyRect;
    // Corners at 5 mm and 15 mm in units of 1/100 mm, so the centre, where the pin lies, is at
    // (1000, 1000).
    r->SetRectXYXY(500, 500, 1500, 1500);
    doc.m_rootList->AddTail(r, 0);
    r->Select(TRUE);
    source = r;
  }
  // Pins of the copies (every child after the source) in 1/100 mm.
  std::vector<CDPoint> CopyPins() {
    // Index 0 is the source, which holds as long as the list had that one child before the array
    // was placed. The pins come in list order, so the tests also fix the order in which copies are
    // added.
    std::vector<CDPoint> pins;
    for (int i = 1; i < doc.m_rootList->GetChildCount(); ++i) pins.push_back(doc.m_rootList->GetAt(i)->GetPinPoint());
    return pins;
  }
  std::vector<double> CopyAngles() {
    std::vector<double> angles;
    for (int i = 1; i < doc.m_rootList->GetChildCount(); ++i) angles.push_back(doc.m_rootList->GetAt(i)->GetAngle());
    return angles;
  }
  // Declared before the document, which keeps a pointer to it: members are built in this order and
  // destroyed in reverse, so the host outlives the document.
  ArrayHost host;
  CVelnorDoc doc{&host};
  CShape* source = nullptr;
};

CDPoint P(double x, double y) { return CDPoint(x, y); }

void Ok(FakeControls& ui, CArrangerDlg&) { ui.Click(A::IDC_OK); }

void ExpectPins(const std::vector<CDPoint>& got, const std::vector<CDPoint>& want) {
  // Fatal because the loop indexes both vectors by the same counter. It leaves only this helper,
  // not the test that called it.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
  }
}

TEST(ArrayPlacement, TheFirstUseShowsItsDefaultsAndMakesThreeCopiesToTheRight) {
  ArrayDoc d;
  ASSERT_DOUBLE_EQ(d.source->GetPinPoint().x, 1000);
  // The count includes the source: 4 columns 20 mm apart give copies at 1000 + 2000, + 4000 and +
  // 6000. The rows are switched off, so their count is shown but cannot be edited.
  d.host.users = {[](FakeControls& ui, CArrangerDlg& dlg) {
    EXPECT_EQ(ui.Check(A::IDC_UNIT_MM), 1);
    EXPECT_EQ(ui.Check(A::IDC_LINEAR), 1);
    EXPECT_EQ(ui.Check(A::IDC_X_ON), 1);
    EXPECT_EQ(ui.Check(A::IDC_Y_ON), 0);
    EXPECT_EQ(ui.Text(A::IDC_X_DISTANCE), "20");
    EXPECT_EQ(ui.Text(A::IDC_X_COUNT), "4");
    EXPECT_EQ(ui.Text(A::IDC_Y_DISTANCE), "20");
    EXPECT_EQ(ui.Text(A::IDC_Y_COUNT), "1");
    EXPECT_FALSE(ui.Enabled(A::IDC_Y_COUNT));
    EXPECT_FALSE(ui.Enabled(A::IDC_CIRCULAR_COUNT));
    EXPECT_EQ(ui.Text(A::IDC_ANGLE_STEP), "30");
    EXPECT_EQ(ui.Text(A::IDC_TOTAL_ANGLE), "180");
    Ok(ui, dlg);
  }};
  // Taken just before the command, since setting up the document may itself leave undo entries.
  const int undoBefore = d.doc.m_undo.GetSize();
  d.doc.PlaceArray();
  ExpectPins(d.CopyPins(), {P(3000, 1000), P(5000, 1000), P(7000, 1000)});
  // The source and the copy both remain selected after the command.
  EXPECT_FALSE(d.doc.m_rootList->GetAt(1)->IsUnselected());
  EXPECT_FALSE(d.source->IsUnselected());
  EXPECT_EQ(d.doc.m_undo.GetSize(), undoBefore + 1);
  EXPECT_EQ(d.host.viewUpdates, 1);
  d.doc.UndoStep();
  EXPECT_EQ(d.doc.m_rootList->GetChildCount(), 1) << "one undo step removes every copy";
}

TEST(ArrayPlacement, LinearGridsAndTheirUnit) {
  struct Case {
    const char* name;
    std::function<void(FakeControls&)> type;
    std::vector<CDPoint> pins;
  };
  // Positions run row by row with x moving fastest, and the source's own place is left out: 4
  // columns by 2 rows are 8 places and 7 copies. The second row does include x = 1000, because
  // only the first place is taken.
  const Case cases[] = {
      {"a second row 20 mm higher",
       [](FakeControls& ui) {
         ui.Click(A::IDC_Y_ON);
         ui.Type(A::IDC_Y_COUNT, "2");
       },
       {P(3000, 1000), P(5000, 1000), P(7000, 1000), P(1000, 3000), P(3000, 3000), P(5000, 3000), P(7000, 3000)}},
      {"only rows",
       [](FakeControls& ui) {
         ui.Click(A::IDC_Y_ON);
         // The columns start ticked, so this click switches them off. Three rows at -5 mm then put
         // copies at 1000 - 500 and 1000 - 1000.
         ui.Click(A::IDC_X_ON);
         ui.Type(A::IDC_Y_COUNT, "3");
         ui.Type(A::IDC_Y_DISTANCE, "-5");
       },
       {P(1000, 500), P(1000, 0)}},
      {"20 mm shown in inch comes back as 19.989 mm",
       [](FakeControls& ui) {
         // Changing the unit rewrites the field with three decimals: 20 / 25.4 becomes 0.787. OK
         // reads that text back as 19.989 mm, so the steps are 1998.9 and the small loss adds up,
         // to 3.3 units by the third copy.
         ui.Click(A::IDC_UNIT_INCH);
         EXPECT_EQ(ui.Text(A::IDC_X_DISTANCE), "0.787");
       },
       {P(2998.9, 1000), P(4997.8, 1000), P(6996.7, 1000)}},
      {"no axis ticked copies nothing", [](FakeControls& ui) { ui.Click(A::IDC_X_ON); }, std::vector<CDPoint>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArrayDoc d;
    // Capturing the case by reference holds because the user runs inside PlaceArray, within the
    // same pass of the loop.
    d.host.users = {[&](FakeControls& ui, CArrangerDlg& dlg) {
      c.type(ui);
      Ok(ui, dlg);
    }};
    d.doc.PlaceArray();
    ExpectPins(d.CopyPins(), c.pins);
  }
}

TEST(ArrayPlacement, CircularCopiesTurnByStepOrShareTheTotal) {
  struct Case {
    const char* name;
    std::function<void(FakeControls&)> type;
    std::vector<double> angles;
  };
  // With 4 places there are 3 copies. A step of 30 turns them by 30, 60 and 90; a total of 180 is
  // divided by the 3 copies, so each turns 60 further and the last reaches the full total.
  const Case cases[] = {
      {"step 30", [](FakeControls&) {}, {30, 60, 90}},
      {"total 180", [](FakeControls& ui) { ui.Click(A::IDC_ANGLE_MODE_TOTAL); }, {60, 120, 180}},
      {"count 1 copies nothing", [](FakeControls& ui) { ui.Type(A::IDC_CIRCULAR_COUNT, "1"); }, {}},
      {"no angle copies nothing",
       [](FakeControls& ui) {
         // Both angles are set to 0, the step first and the total after the mode has changed, so
         // neither mode has a turn left to apply.
         ui.Type(A::IDC_ANGLE_STEP, "0");
         ui.Click(A::IDC_ANGLE_MODE_TOTAL);
         ui.Type(A::IDC_TOTAL_ANGLE, "0");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArrayDoc d;
    // Kept for the cases without copies: there the saved bytes must match exactly, even though an
    // undo snapshot was taken.
    const std::vector<uint8_t> before = d.doc.SaveToBytes();
    d.host.users = {[&](FakeControls& ui, CArrangerDlg& dlg) {
      ui.Click(A::IDC_CIRCULAR);
      EXPECT_FALSE(ui.Enabled(A::IDC_X_COUNT));
      EXPECT_TRUE(ui.Enabled(A::IDC_CIRCULAR_COUNT));
      c.type(ui);
      // Exactly one of the two angle fields is open for input, whichever mode the case has chosen.
      EXPECT_NE(ui.Enabled(A::IDC_ANGLE_STEP), ui.Enabled(A::IDC_TOTAL_ANGLE));
      Ok(ui, dlg);
    }};
    const int undoBefore = d.doc.m_undo.GetSize();
    d.doc.PlaceArray();
    const std::vector<double> angles = d.CopyAngles();
    ASSERT_EQ(angles.size(), c.angles.size());
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-9) << i;
    EXPECT_EQ(d.doc.m_undo.GetSize(), undoBefore + 1) << "the snapshot is taken either way";
    EXPECT_TRUE(d.host.messages.shown.empty());
    if (c.angles.empty()) EXPECT_EQ(d.doc.SaveToBytes(), before);
  }
}

TEST(ArrayPlacement, CountsAreBoundedEachAndInAll) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  // Besides the limit of 1000 on each count there is one on the whole grid: with 1000 columns the
  // row limit drops to 10, which allows 10000 places, so 11 rows are refused and the message names
  // the reduced limit.
  const Case cases[] = {
      {A::IDC_X_COUNT, "0", "Enter a number between 1 and 1000."},
      {A::IDC_X_COUNT, "1001", "Enter a number between 1 and 1000."},
      {A::IDC_CIRCULAR_COUNT, "100000", "Enter a number between 1 and 1000."},
      {A::IDC_X_COUNT, "4.5", "Enter an integer."},
      {A::IDC_Y_COUNT, "11", "Enter a number between 1 and 10."},  // with 1000 columns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ArrayDoc d;
    d.host.users = {[&](FakeControls& ui, CArrangerDlg&) {
      ui.Click(A::IDC_Y_ON);
      // Every case starts from this valid grid of 1000 columns and one row and confirms it once,
      // so the message checked at the end can only come from the field typed afterwards.
      ui.Type(A::IDC_X_COUNT, "1000");
      ui.Click(A::IDC_OK);
      ASSERT_EQ(d.host.messages.shown.size(), 0u) << "1000 columns in one row pass";
      // The circular count takes input only in circular mode, so this one case has to switch over
      // first.
      if (c.id == A::IDC_CIRCULAR_COUNT) ui.Click(A::IDC_CIRCULAR);
      ui.Type(c.id, c.text);
      ui.Click(A::IDC_OK);
    }};
    d.doc.PlaceArray();
    ASSERT_FALSE(d.host.messages.shown.empty());
    EXPECT_EQ(d.host.messages.shown.back().text, c.message);
  }
}

TEST(ArrayPlacement, TypedValuesComeBackAndCancelCopiesNothing) {
  ArrayDoc d;
  // Two users for two runs: the first types values and confirms, the second finds them in the
  // fields of a newly built dialog and cancels.
  d.host.users = {[](FakeControls& ui, CArrangerDlg& dlg) {
                    ui.Type(A::IDC_X_DISTANCE, "12.5");
                    ui.Type(A::IDC_X_COUNT, "2");
                    Ok(ui, dlg);
                  },
                  [](FakeControls& ui, CArrangerDlg&) {
                    EXPECT_EQ(ui.Text(A::IDC_X_DISTANCE), "12.5");
                    EXPECT_EQ(ui.Text(A::IDC_X_COUNT), "2");
                    ui.Click(A::IDC_CANCEL);
                  }};
  d.doc.PlaceArray();
  d.doc.OnNewDocument();  // the values stay with the document
  auto* r = new CmyRect;
  d.doc.m_rootList->AddTail(r, 0);
  r->Select(TRUE);
  d.doc.PlaceArray();
  // The new document holds just the new rectangle, so one child means that the cancelled run added
  // nothing.
  EXPECT_EQ(d.doc.m_rootList->GetChildCount(), 1);
  EXPECT_EQ(d.host.arrayDialogs, 2);
  EXPECT_DOUBLE_EQ(d.doc.m_arrayDlg.m_xDistanceMm, 12.5);
}

TEST(ArrayPlacement, TheCommandNeedsASelectionAndAMainList) {
  ArrayDoc d;
  EXPECT_TRUE(d.doc.OnUpdateArrayPlacement());
  d.doc.m_rootList->Select(FALSE);
  EXPECT_FALSE(d.doc.OnUpdateArrayPlacement());
  // Removes the list itself, unlike the deselection above. The command is then unavailable, and
  // calling it anyway shows a message and returns without opening the dialog.
  d.doc.m_rootList.reset();
  EXPECT_FALSE(d.doc.OnUpdateArrayPlacement());
  d.doc.PlaceArray();
  EXPECT_EQ(d.host.MessageTexts(), std::vector<std::string>{"Main list not exists!"});
  EXPECT_EQ(d.host.arrayDialogs, 0);
  d.doc.m_rootList = std::make_unique<CShapeList>();  // the document's destructor expects one
}

}  // namespace
}  // namespace dialog_test
