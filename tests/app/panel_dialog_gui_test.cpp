// The panel properties dialog in the real program: at the first start of a new design, and the
// way out that the exit question offers.
#include <gtest/gtest.h>

#include <wx/treebook.h>

#include <algorithm>

#include "app/real_program_fixture.h"
#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "dialogs/settings_pages.h"
#include "dialogs/wx/tree_prop_sheet.h"

namespace velnor_test {
namespace {

using D = CDimensionDlg;

// Answers the panel properties and settings dialogs of the running program through a driver
// callback, then checks what reached the document, the view and the message list. A driver has to
// be in place before the step that opens its dialog, because it acts while that dialog is up.
class PanelDialogTest : public RealProgramTest {
 protected:
  void TearDown() override {
    // Two of the tests install drivers that capture their locals by reference. Those locals are
    // gone here, so the driver goes before the program is stopped.
    SetDialogDriver({});
    StopProgram();
  }
};

TEST_F(PanelDialogTest, AtTheFirstStartTypedValuesAndOkGiveThePanelDrawnAtThatSize) {
  bool shown = false;
  // Set before StartProgram, since this dialog opens during the start itself.
  SetDialogDriver([&](wxDialog& d) {
    shown = true;
    EXPECT_TRUE(IsPanelDialog(d));
    EXPECT_FALSE(d.FindWindow(D::IDC_OK)->IsEnabled()) << "no thickness yet";
    // The unit comes before the sizes, so that 120 and 80 are entered as millimetres.
    ClickRadio(d, D::IDC_UNIT_MM);
    TypeInto(d, D::IDC_SIZE_X, "120");
    TypeInto(d, D::IDC_SIZE_Y, "80");
    ChooseEntry(d, D::IDC_THICKNESS_LIST, 1);
    PressButton(d, D::IDC_OK);
  });
  ASSERT_TRUE(StartProgram());
  EXPECT_TRUE(shown);
  EXPECT_EQ(panelAnswers, 0) << "the test answered the dialog itself";
  // The document counts in hundredths of a millimetre: 120 x 80 mm becomes 12000 x 8000.
  EXPECT_EQ(Doc().m_panelSize, (CSize{12000, 8000}));
  EXPECT_DOUBLE_EQ(Doc().m_thickness, 2);
  EXPECT_TRUE(Doc().IsModified());

  auto* canvas = dynamic_cast<CViewCanvas*>(Frame()->ViewWindow());
  ASSERT_NE(canvas, nullptr);
  CVelnorView& view = canvas->View();
  // Taken before Invalidate, so that the wait below ends only with a paint that came after it.
  const int before = canvas->PaintCount();
  canvas->Invalidate();
  ASSERT_TRUE(PumpUntil([&] { return canvas->PaintCount() > before && view.m_clientSize.cx > 0; }));
  // The new panel fills the view along its tighter side, centred.
  CRect panel = view.PanelDRectToScreen(CDRect(0.0, 0.0, 12000.0, 8000.0));
  // The conversion may give a rectangle with swapped edges, whose width or height would be
  // negative in the comparisons below.
  panel.NormalizeRect();
  const bool fitsWidth = std::abs(panel.Width() - view.m_clientSize.cx) <= 1;
  const bool fitsHeight = std::abs(panel.Height() - view.m_clientSize.cy) <= 1;
  EXPECT_TRUE(fitsWidth || fitsHeight) << panel.Width() << " x " << panel.Height();
  // 12000 / 8000 is 1.5; the tolerance covers sides rounded to whole pixels.
  EXPECT_NEAR(static_cast<double>(panel.Width()) / panel.Height(), 1.5, 0.02);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanelDialogTest, EndingTheProgramFromTheDialogAsksToSaveAModifiedDesign) {
  ASSERT_TRUE(StartProgram());
  // No driver is set yet, so the fixture gave the answer at the start.
  ASSERT_EQ(panelAnswers, 1);
  Doc().SaveUndoSnapshot();
  Doc().m_thickness = 0;                 // as a design read from a file without one
  messages.answers = {IDYES, IDCANCEL};  // end the program; then keep it after all
  SetDialogDriver([](wxDialog& d) { PressButton(d, D::IDC_CANCEL); });
  Send(ID_EDIT_PANEL_PREFERENCE);
  ASSERT_TRUE(PumpUntil([&] { return messages.shown.size() >= 2; }));
  // Gives a third message time to appear before the exact count is checked.
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(messages.shown[0].text, "Do you want to exit program ?");
  EXPECT_EQ(messages.shown[1].text, "Save changes to Untitled?");
  EXPECT_EQ(messages.shown.size(), 2u) << "the dialog is not shown again";
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->IsShown()) << "the save prompt's Cancel keeps the program";
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(PanelDialogTest, EditSettingsShowsDisplayThenMiscAndOkAppliesTheGridToTheDesign) {
  ASSERT_TRUE(StartProgram());
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_SETTINGS));
  bool shown = false;
  SetDialogDriver([&](wxDialog& d) {
    // Set first, because a failed ASSERT in here leaves only the driver, not the test.
    shown = true;
    auto* sheet = dynamic_cast<CTreePropSheet*>(&d);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(d.GetTitle(), "Settings");
    ASSERT_EQ(sheet->Book()->GetPageCount(), 2u);
    EXPECT_EQ(sheet->Book()->GetPageText(0), "Display");
    EXPECT_EQ(sheet->Book()->GetPageText(1), "Misc.");
    EXPECT_EQ(sheet->Book()->GetSelection(), 0);
    TypeInto(d, CDispDlg::IDC_GRID_X, "25");
    PressButton(d, wxID_OK);
  });
  Send(ID_EDIT_SETTINGS);
  EXPECT_TRUE(shown);
  EXPECT_DOUBLE_EQ(Doc().m_display.GetData().m_gridPitchX, 25);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace velnor_test
