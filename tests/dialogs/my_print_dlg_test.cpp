// The print options dialog through the control fake: what it shows, the scale fields following
// the fit check, the preview's caption and hidden Printer button, the scale factors it refuses,
// and the choices kept for the next job.
#include "dialogs/my_print_dlg.h"

#include <gtest/gtest.h>

#include "dialogs/data_exchange.h"
#include "fake_controls.h"

namespace {

using D = CMyPrintDlg;
using fixtures::FakeControls;

// ScaleFieldsEnabled compares its count with 4, the number of entries here, so a control added to
// this list must change that number too.
constexpr int kScaleControls[] = {D::IDC_SCALE_X, D::IDC_SCALE_Y, D::IDC_SCALE_X_LABEL, D::IDC_SCALE_Y_LABEL};

// One run of the dialog: its controls and messages, opened.
struct DialogRun {
  // The members are built in the order they are declared, so messages must stay above fake, which
  // takes it. The dialog is only referred to: it has to outlive the run, and a second run can open
  // the same dialog again.
  explicit DialogRun(CMyPrintDlg& d) : dlg(d), fake(d, messages) { d.OnInitDialog(); }
  // Counts the enabled controls of the four. A mixed state, say 2, fails the expectation and
  // returns false, but the calling test goes on.
  bool ScaleFieldsEnabled() {
    int enabled = 0;
    for (int id : kScaleControls) enabled += fake.Enabled(id) ? 1 : 0;
    EXPECT_TRUE(enabled == 0 || enabled == 4) << "the fields and labels go together";
    return enabled == 4;
  }
  CMyPrintDlg& dlg;
  RecordingMessageBox messages;
  FakeControls fake;
};

TEST(PrintOptionsDialog, OpensWithTheDefaultsForAPrint) {
  CMyPrintDlg dlg;
  DialogRun run(dlg);
  EXPECT_STREQ(dlg.GetCaption(), "Print");
  EXPECT_EQ(dlg.Template().id, 174);
  for (int id : {D::IDC_FIT_TO_PAGE, D::IDC_MIRROR, D::IDC_PRINT_GRID, D::IDC_BACKGROUND})
    EXPECT_EQ(run.fake.Check(id), 0) << id;
  EXPECT_EQ(run.fake.Text(D::IDC_SCALE_X), "1");
  EXPECT_EQ(run.fake.Text(D::IDC_SCALE_Y), "1");
  EXPECT_TRUE(run.ScaleFieldsEnabled());
  EXPECT_TRUE(run.fake.Visible(D::IDC_PRINTER));
  run.fake.Click(IDOK);
  EXPECT_EQ(dlg.GetResult(), IDOK);
  EXPECT_TRUE(run.messages.shown.empty());
}

TEST(PrintOptionsDialog, FitCheckDisablesTheScaleFieldsAndOpensSo) {
  CMyPrintDlg dlg;
  {
    // The block ends this run before the next one opens the same dialog.
    DialogRun run(dlg);
    run.fake.Click(D::IDC_FIT_TO_PAGE);
    EXPECT_FALSE(run.ScaleFieldsEnabled());
    run.fake.Click(D::IDC_FIT_TO_PAGE);
    EXPECT_TRUE(run.ScaleFieldsEnabled());
    // From the unticked default, three clicks go on, off, on, so OK reads a ticked box.
    run.fake.Click(D::IDC_FIT_TO_PAGE);
    run.fake.Click(IDOK);
    ASSERT_EQ(dlg.GetResult(), IDOK);
    EXPECT_TRUE(dlg.m_fitToPage);
  }
  // The next job opens as this one was left: fitted, the scale fields disabled.
  DialogRun next(dlg);
  EXPECT_EQ(next.fake.Check(D::IDC_FIT_TO_PAGE), 1);
  EXPECT_FALSE(next.ScaleFieldsEnabled());
}

TEST(PrintOptionsDialog, PreviewHidesThePrinterButtonAndSaysSo) {
  CMyPrintDlg dlg;
  // Set before the run is built, because building it opens the dialog and the caption and button
  // are checked straight after.
  dlg.m_preview = TRUE;
  DialogRun run(dlg);
  EXPECT_STREQ(dlg.GetCaption(), "Print preview");
  EXPECT_FALSE(run.fake.Visible(D::IDC_PRINTER));
  dlg.m_preview = FALSE;
  // The same dialog opened again as a print must show the button, so the hiding may not carry over
  // from the preview.
  DialogRun print(dlg);
  EXPECT_TRUE(print.fake.Visible(D::IDC_PRINTER));
}

TEST(PrintOptionsDialog, PrinterButtonRunsThePrinterSetUpAndTheDialogStays) {
  CMyPrintDlg dlg;
  int runs = 0;
  dlg.m_onPrinter = [&] { ++runs; };
  DialogRun run(dlg);
  run.fake.Click(D::IDC_PRINTER);
  EXPECT_EQ(runs, 1);
  // A result of 0 means that neither OK nor Cancel has closed the dialog.
  EXPECT_EQ(dlg.GetResult(), 0);
}

TEST(PrintOptionsDialog, ChoicesAreReadOnOkAndKeptForTheNextJob) {
  CMyPrintDlg dlg;
  {
    DialogRun run(dlg);
    run.fake.Click(D::IDC_MIRROR);
    run.fake.Click(D::IDC_PRINT_GRID);
    run.fake.Click(D::IDC_BACKGROUND);
    run.fake.Type(D::IDC_SCALE_X, "2");
    // The blanks around the number are accepted; the next opening writes the text anew from the
    // stored factor, as "0.5".
    run.fake.Type(D::IDC_SCALE_Y, " 0.5 ");
    run.fake.Click(IDOK);
    ASSERT_EQ(dlg.GetResult(), IDOK);
  }
  EXPECT_TRUE(dlg.m_mirror);
  EXPECT_TRUE(dlg.m_printGrid);
  EXPECT_TRUE(dlg.m_background);
  EXPECT_FALSE(dlg.m_fitToPage);
  // Exact comparison is fine here, since 2 and 0.5 have exact values as doubles.
  EXPECT_EQ(dlg.m_scaleX, 2.0);
  EXPECT_EQ(dlg.m_scaleY, 0.5);
  DialogRun next(dlg);
  EXPECT_EQ(next.fake.Check(D::IDC_MIRROR), 1);
  EXPECT_EQ(next.fake.Text(D::IDC_SCALE_X), "2");
  EXPECT_EQ(next.fake.Text(D::IDC_SCALE_Y), "0.5");
}

// Two messages are told apart: a text that does not read as a number, and a number that is zero or
// negative. Each text is tried in both fields, with the other field left at its default of 1.
TEST(PrintOptionsDialog, ScaleFactorsThatCannotScaleAreRefused) {
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {
      {"abc", kEnterNumberText},
      {"1.5x", kEnterNumberText},
      {"", kEnterNumberText},
      {"1e999", kEnterNumberText},  // beyond the doubles
      {"nan", kEnterNumberText},
      {"inf", kEnterNumberText},
      {"0", kEnterScaleFactorText},
      {"0.0", kEnterScaleFactorText},
      {"-1", kEnterScaleFactorText},
      {"-0", kEnterNumberText},  // the layer reads a zero only from a text that starts with one
  };
  for (int field : {D::IDC_SCALE_X, D::IDC_SCALE_Y}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (field == D::IDC_SCALE_X ? " in X" : " in Y"));
      // A new dialog for each text, so that both factors start at 1 and exactly one message is
      // expected.
      CMyPrintDlg dlg;
      DialogRun run(dlg);
      run.fake.Type(field, c.typed);
      run.fake.Click(IDOK);
      EXPECT_EQ(dlg.GetResult(), 0) << "the dialog stays open";
      // Asserted, because the next line reads the first message and there may be none.
      ASSERT_EQ(run.messages.shown.size(), 1u);
      EXPECT_EQ(run.messages.shown[0].text, c.message);
      EXPECT_EQ(run.fake.Focus(), field);
      EXPECT_EQ(run.fake.AllSelected(), field);
      // Neither the refused text nor a part of it, such as the 1.5 of "1.5x", may have reached the
      // factors.
      EXPECT_EQ(dlg.m_scaleX, 1.0);
      EXPECT_EQ(dlg.m_scaleY, 1.0);
      // Put right, it is taken.
      run.fake.Type(field, "2");
      run.fake.Click(IDOK);
      EXPECT_EQ(dlg.GetResult(), IDOK);
      EXPECT_EQ(field == D::IDC_SCALE_X ? dlg.m_scaleX : dlg.m_scaleY, 2.0);
    }
  }
}

TEST(PrintOptionsDialog, CancelKeepsTheChoicesItOpenedWithAfterARefusedOk) {
  CMyPrintDlg dlg;
  // 3 differs from both the default 1 and the typed 5, so the check after Cancel can tell a
  // restored factor from a reset or a half-applied one.
  dlg.m_scaleX = 3;
  DialogRun run(dlg);
  // The checks and the X factor are read before the Y factor is refused.
  run.fake.Click(D::IDC_MIRROR);
  run.fake.Type(D::IDC_SCALE_X, "5");
  run.fake.Type(D::IDC_SCALE_Y, "0");
  run.fake.Click(IDOK);
  // Cancel proves something only if this OK was refused, hence the assert.
  ASSERT_EQ(dlg.GetResult(), 0);
  run.fake.Click(IDCANCEL);
  EXPECT_EQ(dlg.GetResult(), IDCANCEL);
  EXPECT_FALSE(dlg.m_mirror);
  EXPECT_EQ(dlg.m_scaleX, 3.0);
  EXPECT_EQ(dlg.m_scaleY, 1.0);
}

}  // namespace
