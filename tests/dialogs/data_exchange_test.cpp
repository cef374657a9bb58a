// The data exchange: how numbers are shown and read, the order of the fields and where the
// exchange stops, and that the dialog's own filling of its controls is never a user change.
#include "dialogs/data_exchange.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"
#include "fake_controls.h"

namespace {

using fixtures::FakeControls;

struct ParseCase {
  const char* text;
  bool ok;
  double value;
};

// Typed texts against what the number exchange reads.
const ParseCase kDoubles[] = {
    {"0.787", true, 0.787}, {"", false, 0},       {"-0", false, 0},    {"+0", false, 0},   {".0", false, 0},
    {"0", true, 0},         {"0.0", true, 0},     {" 5 ", true, 5},    {"\t5\t", true, 5}, {"5x", false, 0},
    {"1e2", true, 100},     {"-2.5", true, -2.5}, {"+3", true, 3},     {"2.5", true, 2.5}, {"2,5", false, 0},
    {"inf", false, 0},      {"nan", false, 0},    {"1e999", false, 0}, {"- 5", false, 0},  {"5 5", false, 0},
    {"0x10", false, 0},     {".5", true, 0.5},
};

TEST(DialogNumbers, TypedDoublesAreReadWithoutLocaleAndWithoutTrailingJunk) {
  for (const ParseCase& c : kDoubles) {
    double v = -123;
    EXPECT_EQ(ParseDialogDouble(c.text, v), c.ok) << '"' << c.text << '"';
    const double expected = c.ok ? c.value : -123;  // a refused text leaves the value alone
    EXPECT_EQ(v, expected) << '"' << c.text << '"';
  }
}

TEST(DialogNumbers, DoublesAreShownAsFifteenSignificantDigits) {
  const std::pair<double, const char*> cases[] = {
      {0.787, "0.787"}, {6.299, "6.299"},   {3, "3"},
      {90, "90"},       {2.5, "2.5"},       {1e20, "1e+20"},
      {-0.0, "-0"},     {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(FormatDialogDouble(v), text);
}

TEST(DialogNumbers, DecimalCommaLocaleChangesNothing) {
  const char* was = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = was ? was : "C";
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
      << "de_DE.UTF-8 must be generated (scripts/install-deps)";
  double v = 0;
  EXPECT_TRUE(ParseDialogDouble("2.5", v));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(ParseDialogDouble("2,5", v));
  EXPECT_EQ(FormatDialogDouble(2.5), "2.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DialogNumbers, IntsRefuseTrailingJunkAndRange) {
  const std::pair<const char*, bool> cases[] = {{"12", true}, {" 12 ", true}, {"-3", true},  {"+4", true},
                                                {"", false},  {"1.5", false}, {"7a", false}, {"99999999999", false}};
  for (const auto& [text, ok] : cases) {
    int v = 0;
    EXPECT_EQ(ParseDialogInt(text, v), ok) << text;
  }
}

// A dialog with a field of each kind, in this order: a double, an int, a ranged double, a text,
// a check, a radio group of three and a combo; it counts its change handlers.
enum {
  ID_D = 101,
  ID_I = 102,
  ID_R = 103,
  ID_S = 104,
  ID_C = 105,
  ID_R0 = 106,
  ID_R1 = 107,
  ID_R2 = 108,
  ID_CB = 109,
  ID_OTHER_RADIO = 110
};
const DialogItem kItems[] = {
    {ID_D, CTL_EDIT, "", 0, 0, 50, 12},
    {ID_I, CTL_EDIT, "", 0, 14, 50, 12},
    {ID_R, CTL_EDIT, "", 0, 28, 50, 12},
    {ID_S, CTL_EDIT, "", 0, 42, 50, 12},
    {ID_C, CTL_CHECK, "Check", 0, 56, 50, 10},
    {ID_R0, CTL_RADIO, "A", 0, 70, 50, 10, CS_GROUP},
    {ID_R1, CTL_RADIO, "B", 0, 80, 50, 10},
    {ID_R2, CTL_RADIO, "C", 0, 90, 50, 10},
    {ID_OTHER_RADIO, CTL_RADIO, "D", 0, 100, 50, 10, CS_GROUP},
    {ID_CB, CTL_COMBO, "", 0, 110, 50, 60},
    {IDOK, CTL_BUTTON, "OK", 0, 180, 40, 14},
    {IDCANCEL, CTL_BUTTON, "Cancel", 50, 180, 40, 14},
};
const DialogTemplate kTemplate{900, "Fields", 100, 200, kItems};

class FieldsDialog : public CDialogLogic {
 public:
  FieldsDialog() : CDialogLogic(kTemplate) {}
  double d = 1.5;
  int i = 7;
  double r = 5;
  std::string s = "abc";
  int c = 1;
  int radio = 2;
  int combo = 1;
  std::vector<std::pair<int, int>> events;

  BOOL OnInitDialog() override {
    Controls().ResetContent(ID_CB);
    for (const char* e : {"x", "y", "z"}) Controls().AddString(ID_CB, e);
    return CDialogLogic::OnInitDialog();
  }

 protected:
  void DoDataExchange(CDataExchange& dx) override {
    DDX_Text(dx, ID_D, d);
    DDX_Text(dx, ID_I, i);
    DDX_Text(dx, ID_R, r);
    DDV_MinMaxDouble(dx, ID_R, r, 0, 10);
    DDX_Text(dx, ID_S, s);
    DDX_Check(dx, ID_C, c);
    DDX_Radio(dx, ID_R0, radio);
    DDX_CBIndex(dx, ID_CB, combo);
  }
  void OnCommand(int notify, int id) override { events.push_back({notify, id}); }
};

struct Fixture {
  FieldsDialog dlg;
  RecordingMessageBox messages;
  FakeControls ui{dlg, messages};
};

TEST(DataExchange, LoadFillsEveryControlAndDeliversNoChange) {
  Fixture f;
  f.ui.echoSetters = true;  // as a native edit reports its text being set
  f.dlg.OnInitDialog();
  EXPECT_EQ(f.ui.Text(ID_D), "1.5");
  EXPECT_EQ(f.ui.Text(ID_I), "7");
  EXPECT_EQ(f.ui.Text(ID_S), "abc");
  EXPECT_EQ(f.ui.Check(ID_C), 1);
  EXPECT_EQ(f.ui.Check(ID_R0) + f.ui.Check(ID_R1) * 10 + f.ui.Check(ID_R2) * 100, 100);
  EXPECT_EQ(f.ui.Sel(ID_CB), 1);
  EXPECT_TRUE(f.dlg.events.empty()) << "the dialog's own filling reached a handler";
  // Outside an exchange the same setter's report is a change.
  f.ui.SetText(ID_S, "x");
  EXPECT_EQ(f.dlg.events.size(), 1u);
}

TEST(DataExchange, UserChangesReachTheHandlersAndSaveReadsEveryField) {
  Fixture f;
  f.dlg.OnInitDialog();
  f.ui.Type(ID_D, " 0.787 ");
  f.ui.Type(ID_I, "-12");
  f.ui.Type(ID_S, "text");
  f.ui.Click(ID_C);
  f.ui.Click(ID_R0);
  f.ui.Select(ID_CB, 2);
  EXPECT_EQ(f.dlg.events.size(), 6u);
  ASSERT_TRUE(f.dlg.UpdateData(TRUE));
  EXPECT_EQ(f.dlg.d, 0.787);
  EXPECT_EQ(f.dlg.i, -12);
  EXPECT_EQ(f.dlg.s, "text");
  EXPECT_EQ(f.dlg.c, 0);
  EXPECT_EQ(f.dlg.radio, 0);
  EXPECT_EQ(f.dlg.combo, 2);
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(DataExchange, RadioGroupEndsAtTheNextGroupAndNoneCheckedIsMinusOne) {
  Fixture f;
  f.dlg.radio = 10;  // outside the group: no button checked
  f.dlg.OnInitDialog();
  EXPECT_EQ(f.ui.Check(ID_R0) + f.ui.Check(ID_R1) + f.ui.Check(ID_R2), 0);
  f.ui.Click(ID_OTHER_RADIO);
  ASSERT_TRUE(f.dlg.UpdateData(TRUE));
  EXPECT_EQ(f.dlg.radio, -1);
  f.ui.Click(ID_R1);
  EXPECT_EQ(f.ui.Check(ID_OTHER_RADIO), 1) << "another group's button stays checked";
  ASSERT_TRUE(f.dlg.UpdateData(TRUE));
  EXPECT_EQ(f.dlg.radio, 1);
}

struct FailCase {
  int id;
  const char* text;
  const char* message;
};

// The first bad field shows its message, takes the focus with its text selected, and stops:
// fields before it are read, fields after it are not.
TEST(DataExchange, FirstBadFieldStopsTheExchange) {
  const FailCase cases[] = {
      {ID_D, "5x", "Enter a number."},
      {ID_I, "1.5", "Enter an integer."},
      {ID_R, "11", "Enter a number between 0 and 10."},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    f.dlg.OnInitDialog();
    f.ui.Type(ID_D, "2");
    f.ui.Type(ID_I, "3");
    f.ui.Type(ID_R, "4");
    f.ui.Type(ID_S, "after");
    f.ui.Type(c.id, c.text);
    f.ui.SetFocus(ID_S);
    EXPECT_FALSE(f.dlg.UpdateData(TRUE));
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text, c.message);
    EXPECT_EQ(f.ui.Focus(), c.id);
    EXPECT_EQ(f.ui.AllSelected(), c.id);
    EXPECT_EQ(f.dlg.s, "abc") << "a field after the bad one was read";
    // A field before the bad one keeps its new value; the bad one keeps its old.
    EXPECT_EQ(f.dlg.d, c.id == ID_D ? 1.5 : 2);
  }
}

TEST(DataExchange, OkEndsOnlyWithValidFieldsAndCancelAlways) {
  Fixture f;
  f.dlg.OnInitDialog();
  f.ui.Type(ID_D, "");
  f.ui.Click(IDOK);
  EXPECT_EQ(f.dlg.GetResult(), 0);
  f.ui.Type(ID_D, "4");
  f.ui.Click(IDOK);
  EXPECT_EQ(f.dlg.GetResult(), IDOK);
  Fixture g;
  g.dlg.OnInitDialog();
  g.ui.Type(ID_D, "junk");
  g.ui.Click(IDCANCEL);
  EXPECT_EQ(g.dlg.GetResult(), IDCANCEL);
  EXPECT_TRUE(g.messages.shown.empty());
}

}  // namespace
