// The "Color" page: colours from the colour dialog and typed transparencies reach every selected
// object in one undo step; a transparency outside 0 to 255 is refused; the preview shows both.
#include "dialogs/color_dlg.h"

#include <gtest/gtest.h>

#include <deque>

#include "dialogs/data_exchange.h"
#include "object_sheet_fixture.h"
#include "platform/recording_painter.h"

namespace dialog_test {
namespace {

using C = CColorDlg;
using Codes = std::vector<int>;

// The colour dialog as a user answers it: each answer a colour, or cancel.
class ScriptedChooser : public IColorChooser {
 public:
  // Notes the colour it was offered before looking at the answer, so a cancelled run is recorded
  // too. With no answer left it behaves like a cancel, and a cancel leaves the caller's colour as
  // it was.
  bool ChooseColor(COLORREF& color) override {
    offered.push_back(color);
    if (answers.empty()) return false;
    const auto answer = answers.front();
    answers.pop_front();
    if (answer < 0) return false;
    color = static_cast<COLORREF>(answer);
    return true;
  }
  // Wider than COLORREF, which is unsigned, so that -1 cannot be mistaken for a colour.
  std::deque<long long> answers;  // -1: cancel
  std::vector<COLORREF> offered;
};

class ColorPageTest : public ObjectSheetTest {
 protected:
  // Two selected rectangles with their own colours and alphas; a is the primary.
  void AddTwo() {
    a = AddRect(10, 30);
    b = AddRect(10, 60);
    a->SetLineColor(RGB(10, 20, 30));
    a->SetFillColor(RGB(40, 50, 60));
    a->SetLineAlpha(255);
    a->SetFillAlpha(100);
    b->SetLineColor(RGB(1, 2, 3));
    b->SetFillColor(RGB(4, 5, 6));
    b->SetLineAlpha(7);
    b->SetFillAlpha(8);
  }
  CShape* a = nullptr;
  CShape* b = nullptr;
  ScriptedChooser chooser;
};

// The page shows 255 minus the alpha: a line alpha of 255 reads 0 and a fill alpha of 100 reads
// 155. Both come from the primary object, not from the second one with alphas 7 and 8.
TEST_F(ColorPageTest, ShowsTransparencyAsTheOppositeOfTheAlpha) {
  AddTwo();
  LoosePageRun<CColorDlg> run(doc, &view, &chooser);
  EXPECT_EQ(run.Controls().Text(C::IDC_LINE_TRANSPARENCY), "0");
  EXPECT_EQ(run.Controls().Text(C::IDC_FILL_TRANSPARENCY), "155");
  EXPECT_FALSE(run.model.IsApplyEnabled());
  run.Controls().Click(C::IDC_LINE_COLOR);
  EXPECT_EQ(chooser.offered, std::vector<COLORREF>{RGB(10, 20, 30)}) << "the dialog starts at the line colour";
  EXPECT_FALSE(run.model.IsApplyEnabled()) << "a cancelled colour dialog changes nothing";
  EXPECT_TRUE(run.model.PressOK());
  // OK without a change notifies nobody, not even with the code sent before a change.
  EXPECT_TRUE(view.codes.empty());
}

TEST_F(ColorPageTest, ChangedColoursAndTransparenciesReachEverySelectedObjectInOneUndoStep) {
  AddTwo();
  doc.SetModifiedFlag(FALSE);
  const int undoBefore = UndoSize();
  chooser.answers = {RGB(200, 0, 0)};
  {
    LoosePageRun<CColorDlg> run(doc, &view, &chooser);
    run.Controls().Click(C::IDC_FILL_COLOR);
    // A transparency of 55 is stored as alpha 255 - 55 = 200, the value expected on both objects
    // below.
    run.Controls().Type(C::IDC_LINE_TRANSPARENCY, "55");
    EXPECT_EQ(run.Controls().Colours(C::IDC_LINE_TRANSPARENCY).background, kChangedFieldColor);
    EXPECT_FALSE(run.Controls().Colours(C::IDC_FILL_TRANSPARENCY).hasBackground);
    EXPECT_TRUE(run.model.IsApplyEnabled());
    EXPECT_TRUE(run.model.PressOK());
  }
  // The order matters: the view hears of the change before it is made, and once more when it is
  // done.
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_TOOL_OR_COLOR_CHANGED}));
  for (CShape* s : {a, b}) {
    EXPECT_EQ(s->GetFillColorRef(), RGB(200, 0, 0));
    EXPECT_EQ(s->GetLineAlpha(), 200);
  }
  // What was not changed stays each object's own.
  EXPECT_EQ(b->GetLineColorRef(), RGB(1, 2, 3));
  EXPECT_EQ(b->GetFillAlpha(), 8);
  EXPECT_EQ(UndoSize(), undoBefore + 1);
  EXPECT_TRUE(doc.IsModified());
  doc.UndoStep();
  // Fetched again by its index, where 1 is the second rectangle, so the check does not depend on
  // the old pointer after an undo.
  EXPECT_EQ(Root().GetAt(1)->GetFillColorRef(), RGB(4, 5, 6));
}

TEST_F(ColorPageTest, TransparencyOutsideItsRangeIsRefused) {
  AddTwo();
  // One value past each end of the range, one with trailing junk and an empty text.
  const char* bad[] = {"256", "-1", "12x", ""};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The view is shared by all passes, so codes from an earlier one must not count here.
    view.codes.clear();
    LoosePageRun<CColorDlg> run(doc, &view, &chooser);
    run.Controls().Type(C::IDC_FILL_TRANSPARENCY, text);
    // The message is already there after typing, before OK is pressed.
    ASSERT_EQ(run.Messages().shown.size(), 1u);
    EXPECT_EQ(run.Controls().AllSelected(), C::IDC_FILL_TRANSPARENCY);
    EXPECT_FALSE(run.model.PressOK()) << "the sheet stays open";
    EXPECT_TRUE(view.codes.empty());
  }
  EXPECT_EQ(a->GetFillAlpha(), 100);
}

TEST_F(ColorPageTest, PreviewShowsFillAndOutlineOverWhite) {
  AddTwo();
  LoosePageRun<CColorDlg> run(doc, &view, &chooser);
  // Set directly on the page, without going through the controls, because painting reads these
  // members.
  run.page.m_fillColor = RGB(0, 0, 0);
  run.page.m_fillTransparency = 255;
  run.page.m_lineColor = RGB(255, 0, 0);
  run.page.m_lineTransparency = 0;
  CRecordingDC dc(80, 60);
  run.page.OnPaintControl(C::IDC_PREVIEW, dc);
  const auto fills = dc.CallsNamed("FillSolidRect");
  ASSERT_EQ(fills.size(), 2u);
  // The swatch keeps 6 pixels clear on each side of the 80 x 60 area, which leaves 68 x 48. It is
  // the second fill drawn; black at transparency 255 lets the white through, and at 0 it covers
  // it.
  EXPECT_EQ(fills[1], "FillSolidRect 6 6 68 48 #ffffff") << "a fully transparent fill shows white";
  EXPECT_EQ(dc.CallsNamed("SelectPen"), std::vector<std::string>{"SelectPen #ff0000 3"});
  run.page.m_fillTransparency = 0;
  CRecordingDC dc2(80, 60);
  run.page.OnPaintControl(C::IDC_PREVIEW, dc2);
  EXPECT_EQ(dc2.CallsNamed("FillSolidRect")[1], "FillSolidRect 6 6 68 48 #000000");
}

}  // namespace
}  // namespace dialog_test
