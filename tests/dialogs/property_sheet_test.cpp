// The sheet's page semantics: first activation initialises, leaving a page checks it and may
// refuse, OK and Apply apply the initialised pages in page order, Apply is enabled exactly while
// a page is modified, Cancel resets.
#include "dialogs/property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/data_exchange.h"
#include "fake_controls.h"

namespace {

using fixtures::FakeSheet;

constexpr int ID_VALUE = 1001;
// The three pages share one edit field and one id. The fake sheet therefore addresses a field by
// page first and by id second.
const DialogItem kItems[] = {{ID_VALUE, CTL_EDIT, "", 5, 5, 60, 12}};
const DialogTemplate kPageA{501, "A", 200, 100, kItems};
const DialogTemplate kPageB{502, "B", 200, 100, kItems};
const DialogTemplate kPageC{503, "C", 200, 100, kItems};

// A page that records its calls into a shared log, reads a double, and marks itself modified
// when the user types.
class LogPage : public CPropertyPageLogic {
 public:
  // The log belongs to the sheet fixture and is shared by its pages, which is what lets a test
  // compare the order of calls across pages.
  LogPage(const DialogTemplate& t, std::vector<std::string>& log) : CPropertyPageLogic(t), m_log(log) {}
  BOOL OnInitDialog() override {
    Log("init");
    return CPropertyPageLogic::OnInitDialog();
  }
  BOOL OnSetActive() override {
    Log("set");
    return CPropertyPageLogic::OnSetActive();
  }
  BOOL OnKillActive() override {
    // Logged before the base class checks the field, so a refused attempt to leave leaves a "kill"
    // in the log as well.
    Log("kill");
    return CPropertyPageLogic::OnKillActive();
  }
  BOOL OnApply() override {
    Log("apply");
    // Answers without asking the base class, so a test can make one page fail on purpose.
    return applyAnswer;
  }
  void OnReset() override { Log("reset"); }
  double value = 1;
  BOOL applyAnswer = TRUE;

 protected:
  void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, ID_VALUE, value); }
  void OnCommand(int notify, int) override {
    // Just an edit counts as a change; the page sets the flag itself, as the sheet cannot tell
    // from a control what matters to a page.
    if (notify == EN_CHANGE) SetModified(TRUE);
  }

 private:
  void Log(const char* what) { m_log.push_back(GetCaption() + ":" + what); }
  std::vector<std::string>& m_log;
};

// The order of the members is needed: the log before the pages that refer to it, the pages and the
// model before the fake sheet. Pages() runs as the initialiser of fake, so the pages are in the
// model when the fake is built, and it must not be called again or they would be added twice.
struct Sheet {
  std::vector<std::string> log;
  LogPage a{kPageA, log}, b{kPageB, log}, c{kPageC, log};
  CPropertySheetModel model{"Object properties"};
  CPropertySheetModel& Pages() {
    for (LogPage* p : {&a, &b, &c}) model.AddPage(p);
    return model;
  }
  FakeSheet fake{Pages()};
};

using Log = std::vector<std::string>;

TEST(PropertySheet, FirstActivationInitialisesLaterOnesOnlyActivate) {
  Sheet s;
  s.model.Start();
  EXPECT_EQ(s.log, (Log{"A:init", "A:set"}));
  s.log.clear();
  ASSERT_TRUE(s.model.SetActivePage(2));
  ASSERT_TRUE(s.model.SetActivePage(0));
  // The old page is left before the new one is initialised. Page A is only set on its return, and
  // B, which was jumped over, stays uninitialised.
  EXPECT_EQ(s.log, (Log{"A:kill", "C:init", "C:set", "C:kill", "A:set"}));
  EXPECT_TRUE(s.model.IsInitialised(2));
  EXPECT_FALSE(s.model.IsInitialised(1));
}

TEST(PropertySheet, OkAppliesInitialisedPagesInPageOrderAndNeverAnUnshownOne) {
  Sheet s;
  // Starting at C and then going to A makes the order of visits differ from the page order, so the
  // log shows which of the two OK follows.
  s.model.Start(2);
  ASSERT_TRUE(s.model.SetActivePage(0));
  s.log.clear();
  ASSERT_TRUE(s.model.PressOK());
  EXPECT_EQ(s.log, (Log{"A:kill", "A:apply", "C:apply"}));
  EXPECT_EQ(s.model.GetResult(), IDOK);
}

TEST(PropertySheet, LeavingAPageWithABadFieldIsRefused) {
  Sheet s;
  s.model.Start();
  s.fake.Page(0).Type(ID_VALUE, "12abc");
  // The refusal comes from the page being left, before the target is touched: the index stays 0
  // and B is not initialised. OK takes the same path, hence the second message box.
  EXPECT_FALSE(s.model.SetActivePage(1));
  EXPECT_EQ(s.model.GetActiveIndex(), 0);
  EXPECT_FALSE(s.model.IsInitialised(1));
  EXPECT_FALSE(s.model.PressOK()) << "OK leaves the page too";
  EXPECT_EQ(s.model.GetResult(), 0);
  ASSERT_EQ(s.fake.messages.shown.size(), 2u);
  EXPECT_EQ(s.fake.messages.shown[0].text, "Enter a number.");
  s.fake.Page(0).Type(ID_VALUE, "12");
  EXPECT_TRUE(s.model.SetActivePage(1));
  EXPECT_EQ(s.a.value, 12);
}

TEST(PropertySheet, AFailingApplyKeepsTheSheetOpenAndStopsThePagesAfterIt) {
  Sheet s;
  s.model.Start();
  ASSERT_TRUE(s.model.SetActivePage(1));
  ASSERT_TRUE(s.model.SetActivePage(2));
  // C is the shown page and is left without trouble, A applies, B refuses. C is then not asked to
  // apply, and the result stays 0, so the sheet is still open.
  s.b.applyAnswer = FALSE;
  s.log.clear();
  EXPECT_FALSE(s.model.PressOK());
  EXPECT_EQ(s.log, (Log{"C:kill", "A:apply", "B:apply"}));
  EXPECT_EQ(s.model.GetResult(), 0);
}

TEST(PropertySheet, ApplyIsEnabledExactlyWhileAPageIsModified) {
  Sheet s;
  int observed = 0;
  s.model.SetStateObserver([&] { ++observed; });
  s.model.Start();
  EXPECT_FALSE(s.model.IsApplyEnabled());
  s.fake.Page(0).Type(ID_VALUE, "3");
  EXPECT_TRUE(s.model.IsApplyEnabled());
  ASSERT_TRUE(s.model.SetActivePage(1));
  s.fake.Page(1).Type(ID_VALUE, "4");
  // Clears the flag of B alone; the button looks at all pages, and A was typed in before it was
  // left.
  s.b.SetModified(FALSE);
  EXPECT_TRUE(s.model.IsApplyEnabled()) << "page A is still modified";
  s.log.clear();
  ASSERT_TRUE(s.model.Apply());
  EXPECT_FALSE(s.model.IsApplyEnabled());
  EXPECT_EQ(s.model.GetResult(), 0) << "Apply keeps the sheet open";
  EXPECT_EQ(s.log, (Log{"B:kill", "A:apply", "B:apply", "B:set"})) << "the shown page is shown anew";
  EXPECT_GT(observed, 0);
}

TEST(PropertySheet, CancelResetsInitialisedPagesAndAppliesNothing) {
  Sheet s;
  s.model.Start();
  ASSERT_TRUE(s.model.SetActivePage(2));
  s.log.clear();
  // Cancel does not leave the shown page first, as no "kill" is logged, so a bad field cannot hold
  // it up. B was not shown and has nothing to reset.
  s.model.PressCancel();
  EXPECT_EQ(s.log, (Log{"A:reset", "C:reset"}));
  EXPECT_EQ(s.model.GetResult(), IDCANCEL);
  EXPECT_FALSE(s.model.PressOK()) << "a closed sheet applies nothing more";
}

TEST(PropertySheet, CancelToCloseRelabels) {
  Sheet s;
  s.model.Start();
  EXPECT_FALSE(s.model.IsCancelClose());
  s.a.CancelToClose();
  EXPECT_TRUE(s.model.IsCancelClose());
}

}  // namespace
