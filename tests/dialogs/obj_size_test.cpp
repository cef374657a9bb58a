// The "Size and position" dialog: shows the object's box and pin in its unit, writes only the
// fields the user changed into every selected object as one undo step, refuses texts that are no
// number, and keeps typed values across a change of unit.
#include "dialogs/obj_size.h"

#include <gtest/gtest.h>

#include "dialogs/data_exchange.h"
#include "object_sheet_fixture.h"

namespace dialog_test {
namespace {

using S = CObjSize;
using Codes = std::vector<int>;

// The dialog on a copy of the primary selection, as an opener would run it.
struct SizeRun {
  // The dialog works on the raw pointer to copy, so copy must stay declared before dlg, and
  // messages before ui. Something must be selected, as the primary selection is cloned without a
  // check. The sink is set before the dialog opens.
  SizeRun(CVelnorDoc& doc, IPageNotifySink* sink)
      : copy(doc.m_rootList->GetPrimarySelected()->Clone()), dlg(copy.get()), ui(dlg, messages) {
    dlg.SetNotifySink(sink);
    dlg.OnInitDialog();
  }
  std::unique_ptr<CShape> copy;
  CObjSize dlg;
  RecordingMessageBox messages;
  fixtures::FakeControls ui;
};

// The rectangle is 10 by 10 mm with its pin at (30, 50) mm. In inch, 10 / 25.4 gives 0.394, 30 /
// 25.4 gives 1.181 and 50 / 25.4 gives 1.969, to three decimals.
TEST_F(ObjectSheetTest, SizeDialogShowsBoxAndPinInTheObjectsUnit) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {UNIT_MM, {"10", "10", "30", "50"}},
      {UNIT_INCH, {"0.394", "0.394", "1.181", "1.969"}},
  };
  for (const auto& [unit, texts] : cases) {
    // The first rectangle added is the primary selection, so the one of the previous unit has to
    // go first.
    Root().DeleteChildren();
    AddRect(10, 30, unit);
    SizeRun run(doc, &view);
    EXPECT_EQ(run.ui.Check(unit == UNIT_MM ? S::IDC_UNIT_MM : S::IDC_UNIT_INCH), 1);
    // Same order as the expected texts: width, height, x, y.
    const int ids[] = {S::IDC_WIDTH, S::IDC_HEIGHT, S::IDC_X, S::IDC_Y};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(run.ui.Text(ids[i]), texts[static_cast<size_t>(i)]) << ids[i];
    EXPECT_EQ(run.dlg.m_changedMask, 0u) << "loading is no change";
  }
}

TEST_F(ObjectSheetTest, SizeDialogWritesOnlyChangedFieldsToEverySelectedObjectInOneUndoStep) {
  CShape* a = AddRect(10, 30);
  CShape* b = AddRect(20, 60);
  // Lengths are stored at 100 to the mm. This box differs from the first object in height and x,
  // so writing the dialog's unchanged 10 mm or 30 mm into it would show below.
  b->SetRectXYXY(5000, 4000, 7000, 7000);  // 30 mm high
  doc.SetModifiedFlag(FALSE);
  const int undoBefore = UndoSize();
  {
    SizeRun run(doc, &view);
    run.ui.Type(S::IDC_WIDTH, "40");
    run.ui.Type(S::IDC_Y, "20");
    // The colour marks a typed field at once, before OK.
    EXPECT_EQ(run.ui.Colours(S::IDC_WIDTH).background, kChangedFieldColor);
    EXPECT_FALSE(run.ui.Colours(S::IDC_HEIGHT).hasBackground);
    run.ui.Click(IDOK);
    EXPECT_EQ(run.dlg.GetResult(), IDOK);
  }
  // The order matters: the sink saves the undo snapshot on the first code and edits the selection
  // on the second. One pair serves both fields and both objects, which gives the single undo step.
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED}));
  for (CShape* s : {a, b}) {
    EXPECT_DOUBLE_EQ(s->GetWidth(), 4000);
    EXPECT_DOUBLE_EQ(s->GetPinY(), 2000);
  }
  EXPECT_DOUBLE_EQ(b->GetHeight(), 3000) << "the height was not changed";
  EXPECT_DOUBLE_EQ(b->GetPinX(), 6000) << "nor the x position";
  EXPECT_EQ(UndoSize(), undoBefore + 1);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(ObjectSheetTest, SizeDialogOkWithoutChangeOrCancelWritesNothing) {
  CShape* a = AddRect(10, 30);
  for (int button : {IDOK, IDCANCEL}) {
    SizeRun run(doc, &view);
    // Only the Cancel run types, so that it has a pending change to drop; the OK run has none to
    // write.
    if (button == IDCANCEL) run.ui.Type(S::IDC_WIDTH, "40");
    run.ui.Click(button);
    EXPECT_EQ(run.dlg.GetResult(), button);
  }
  // The view records the codes of both runs, and without a code the sink neither saves a snapshot
  // nor edits an object.
  EXPECT_TRUE(view.codes.empty());
  EXPECT_DOUBLE_EQ(a->GetWidth(), 1000);
}

TEST_F(ObjectSheetTest, SizeDialogRefusesATextThatIsNoNumber) {
  CShape* a = AddRect(10, 30);
  for (const char* text : {"", "5x", "wide", "-"}) {
    SCOPED_TRACE(text);
    SizeRun run(doc, &view);
    // A valid width goes in beside the bad height: the refusal must hold back the good field too,
    // so the object keeps its 10 mm.
    run.ui.Type(S::IDC_WIDTH, "40");
    run.ui.Type(S::IDC_HEIGHT, text);
    run.ui.Click(IDOK);
    EXPECT_EQ(run.dlg.GetResult(), 0) << "the dialog stays open";
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].text, kEnterNumberText);
    EXPECT_EQ(run.ui.Focus(), S::IDC_HEIGHT);
    EXPECT_EQ(run.ui.AllSelected(), S::IDC_HEIGHT);
  }
  EXPECT_TRUE(view.codes.empty());
  EXPECT_DOUBLE_EQ(a->GetWidth(), 1000);
}

TEST_F(ObjectSheetTest, SizeDialogInInchSetsTheUnitAndKeepsWhatWasTyped) {
  CShape* a = AddRect(10, 30);
  CShape* b = AddRect(10, 60);
  {
    SizeRun run(doc, &view);
    // Not yet applied when the unit changes, so the typed text itself has to be converted: 25.4 mm
    // becomes 1 inch.
    run.ui.Type(S::IDC_HEIGHT, "25.4");
    run.ui.Click(S::IDC_UNIT_INCH);
    EXPECT_EQ(run.ui.Text(S::IDC_HEIGHT), "1") << "typed in mm, shown in inch";
    EXPECT_EQ(run.ui.Text(S::IDC_WIDTH), "0.394");
    // Typed after the change, so it is read as inches: 2 x 2540 = 5080 stored, while the converted
    // height of 1 gives 2540.
    run.ui.Type(S::IDC_WIDTH, "2");
    run.ui.Click(IDOK);
  }
  for (CShape* s : {a, b}) {
    EXPECT_DOUBLE_EQ(s->GetWidth(), 5080);
    EXPECT_DOUBLE_EQ(s->GetHeight(), 2540);
    EXPECT_EQ(s->GetUnit(), UNIT_INCH);
  }
}

TEST_F(ObjectSheetTest, SizeDialogUnitChangeWithABadFieldKeepsTheUnit) {
  AddRect(10, 30);
  SizeRun run(doc, &view);
  run.ui.Type(S::IDC_X, "x");
  // The bad text cannot be converted, so the click brings one message, the mm button is ticked
  // again and the text stays in its field.
  run.ui.Click(S::IDC_UNIT_INCH);
  EXPECT_EQ(run.messages.shown.size(), 1u);
  EXPECT_EQ(run.ui.Check(S::IDC_UNIT_MM), 1);
  EXPECT_EQ(run.ui.Check(S::IDC_UNIT_INCH), 0);
  EXPECT_EQ(run.ui.Text(S::IDC_X), "x");
}

}  // namespace
}  // namespace dialog_test
