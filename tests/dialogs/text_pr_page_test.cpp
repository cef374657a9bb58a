// The "Enter text" page: what it shows of a text, what OK stores (limits, whole spacings, the
// font at the edit's height, alignments, colour, tool), the heights it refuses, the font dialog,
// the edit re-aligned with its typed text kept, and the two sheets it runs in: "Object
// properties" for a selected text (notifying, one undo step) and "Text properties" for a new
// text (editing it directly, telling nobody).
#include "dialogs/text_pr_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "object_sheet_fixture.h"
#include "shapes/my_text.h"

namespace dialog_test {
namespace {

using T = CTextPrPage;
using fixtures::FakeControls;
using fixtures::FakeSheet;

// The struct starts zeroed and at most size - 1 characters are copied, so the face name stays
// terminated even when it is too long. The height is left at 0, which makes it easy to see when
// the page puts in its own.
LOGFONT Face(const char* face, int weight = 400) {
  LOGFONT lf{};
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  lf.lfWeight = weight;
  return lf;
}

// Builds a table with names from "Tool 0" to "Tool n-1", writing through the reference that
// GetName returns. With n = 0 the table is empty, which one of the tests below needs.
CArray<CTool> Tools(int n) {
  CArray<CTool> tools(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) tools[static_cast<size_t>(i)].GetName() = "Tool " + std::to_string(i);
  return tools;
}

// A font dialog that answers with a set font, or is cancelled; it records what it was opened on.
class ScriptedFonts : public IFontChooser {
 public:
  bool ChooseFont(LOGFONT& font) override {
    // Noted before the answer is looked at, so a cancelled dialog is counted too.
    opened.push_back(font);
    if (!answer) return false;
    font = *answer;
    return true;
  }
  // Empty means the user cancels, and the caller's font is then left as it was.
  std::optional<LOGFONT> answer;
  std::vector<LOGFONT> opened;
};

// The page alone in "Text properties" on a text of its own, driven through the control fake.
struct NewTextRun {
  explicit NewTextRun(int toolCount = 8, std::function<void(CmyText&)> setup = {}) : tools(Tools(toolCount)) {
    text.SetTextHeight(5);
    text.SetLogFont(Face("DejaVu Sans"));
    // Runs after the default height and face are set, so it can override them, and before the
    // sheet is built, so the page opens on the result.
    if (setup) setup(text);
    sheet = std::make_unique<CTextPropertiesSheet>(text, &tools, &fonts);
    fake = std::make_unique<FakeSheet>(sheet->Model());
    sheet->Model().Start();
  }
  FakeControls& Ui() { return fake->Page(0); }
  bool Ok() { return sheet->Model().PressOK(); }

  // The order of the members matters. The sheet is given the addresses of tools and fonts and
  // works on text, and the fake works on the sheet's model. Members are destroyed in reverse, so
  // the fake goes first, then the sheet, then what the sheet refers to.
  CmyText text;
  CArray<CTool> tools;
  ScriptedFonts fonts;
  std::unique_ptr<CTextPropertiesSheet> sheet;
  std::unique_ptr<FakeSheet> fake;
};

// The settings differ from each other where they can, so a value shown in the wrong control would
// stand out. The text's height of 5 appears as a number only, because the edit uses a fixed font
// height of its own.
TEST(TextPage, ShowsTheTextAndItsSettings) {
  NewTextRun r(8, [](CmyText& t) {
    t.SetName("AB\r\nC");
    t.SetLetterSpacing(120);
    t.SetLineSpacing(90);
    t.SetHAlign(TEXT_RIGHT);
    t.SetVAlign(TEXT_BOTTOM);
    t.SetFillColor(g_fillColors[4].color);
    t.m_toolIndex = 3;
  });
  FakeControls& ui = r.Ui();
  EXPECT_EQ(r.sheet->Model().GetCaption(), "Text properties");
  EXPECT_EQ(ui.Text(T::IDC_TEXT), "AB\r\nC");
  EXPECT_EQ(ui.Text(T::IDC_HEIGHT), "5");
  EXPECT_EQ(ui.Text(T::IDC_LETTER_SPACING), "120");
  EXPECT_EQ(ui.Text(T::IDC_LINE_SPACING), "90");
  EXPECT_EQ(ui.Entries(T::IDC_HALIGN), (std::vector<std::string>{"Left", "Center", "Right"}));
  EXPECT_EQ(ui.Entries(T::IDC_VALIGN), (std::vector<std::string>{"TOP", "Center", "Bottom"}));
  EXPECT_EQ(ui.Sel(T::IDC_HALIGN), 2);
  EXPECT_EQ(ui.Sel(T::IDC_VALIGN), 2);
  ASSERT_EQ(ui.Entries(T::IDC_COLOR).size(), static_cast<size_t>(kFillColorCount));
  EXPECT_EQ(ui.Entries(T::IDC_COLOR)[0], "No Fill");
  EXPECT_EQ(ui.Sel(T::IDC_COLOR), 4);
  EXPECT_EQ(ui.Entries(T::IDC_TOOL).size(), 8u);
  EXPECT_EQ(ui.Entries(T::IDC_TOOL)[3], "Tool 3");
  EXPECT_EQ(ui.Sel(T::IDC_TOOL), 3);
  EXPECT_EQ(ui.Text(T::IDC_FONT_NAME), "Font: DejaVu Sans");
  // The edit shows the face at its own height, aligned as the text will be.
  EXPECT_STREQ(ui.GetFont(T::IDC_TEXT).lfFaceName, "DejaVu Sans");
  EXPECT_EQ(ui.GetFont(T::IDC_TEXT).lfHeight, T::kEditFontHeight);
  // The value 2 is right alignment, the same number as the "Right" entry of the combo.
  EXPECT_EQ(ui.Alignment(T::IDC_TEXT), 2);
}

struct ApplyCase {
  const char* name;
  int id;
  const char* typed;
  // Looks at the text object after OK, not at the controls.
  std::function<void(const CmyText&)> check;
};

// Values above a limit are cut to it instead of being refused: a height of 350 is stored as 300.
// Fractions of a spacing are dropped, not rounded, so 150.7 gives 150 and 99.9 gives 99. The 1e30
// row is far beyond the range of an int and must still end at 300, so limiting after a conversion
// to int would come too late.
TEST(TextPage, OkStoresEveryFieldWithTheObjectsLimits) {
  const ApplyCase cases[] = {
      {"height", T::IDC_HEIGHT, "12.5", [](const CmyText& t) { EXPECT_EQ(t.GetTextHeight(), 12.5); }},
      {"height above 300", T::IDC_HEIGHT, "350", [](const CmyText& t) { EXPECT_EQ(t.GetTextHeight(), 300); }},
      {"smallest height", T::IDC_HEIGHT, "0.01", [](const CmyText& t) { EXPECT_EQ(t.GetTextHeight(), 0.01); }},
      {"letter spacing cut", T::IDC_LETTER_SPACING, "150.7",
       [](const CmyText& t) { EXPECT_EQ(t.GetLetterSpacing(), 150); }},
      {"letter spacing above 300", T::IDC_LETTER_SPACING, "1e30",
       [](const CmyText& t) { EXPECT_EQ(t.GetLetterSpacing(), 300); }},
      {"line spacing above 200", T::IDC_LINE_SPACING, "250",
       [](const CmyText& t) { EXPECT_EQ(t.GetLineSpacing(), 200); }},
      {"line spacing cut", T::IDC_LINE_SPACING, "99.9", [](const CmyText& t) { EXPECT_EQ(t.GetLineSpacing(), 99); }},
      {"two lines", T::IDC_TEXT, "Front\r\nPanel", [](const CmyText& t) { EXPECT_EQ(t.GetText(), "Front\r\nPanel"); }},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewTextRun r;
    r.Ui().Type(c.id, c.typed);
    ASSERT_TRUE(r.Ok());
    c.check(r.text);
    // Every apply stores the font at the edit's height, whatever the object had.
    EXPECT_EQ(r.text.GetLogFont().lfHeight, T::kEditFontHeight);
  }
}

// The combos hand over positions, so the order of their entries is part of the rule: position 1 is
// centered, position 2 is bottom, and 7 is the index into the table of fill colours.
TEST(TextPage, CombosMapToAlignmentsColourAndTool) {
  NewTextRun r;
  FakeControls& ui = r.Ui();
  ui.Select(T::IDC_HALIGN, 1);
  ui.Select(T::IDC_VALIGN, 2);
  ui.Select(T::IDC_COLOR, 7);
  ui.Select(T::IDC_TOOL, 5);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.text.GetHAlign(), TEXT_CENTER);
  EXPECT_EQ(r.text.GetVAlign(), TEXT_BOTTOM);
  EXPECT_EQ(r.text.GetFillColorRef(), g_fillColors[7].color);
  EXPECT_EQ(r.text.m_toolIndex, 5);
}

// 0.009 is just under the least height of 0.01, and 1e-300 is above zero but still too small.
// Unlike a height that is too large, these are refused: the result stays 0 because the sheet is
// still open, the focus goes to the field, and the object keeps its old values.
TEST(TextPage, HeightsBelowTheSmallestAreRefused) {
  for (const char* typed : {"0.009", "0", "-5", "1e-300"}) {
    SCOPED_TRACE(typed);
    NewTextRun r;
    r.Ui().Type(T::IDC_HEIGHT, typed);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.sheet->Model().GetResult(), 0);
    ASSERT_EQ(r.fake->messages.shown.size(), 1u);
    EXPECT_EQ(r.fake->messages.shown[0].text, T::kHeightTooSmallText);
    EXPECT_EQ(r.Ui().Focus(), T::IDC_HEIGHT);
    EXPECT_EQ(r.text.GetTextHeight(), 5);
    // "Text" is what a new object holds by itself, as the run sets no text.
    EXPECT_EQ(r.text.GetText(), "Text");
  }
}

TEST(TextPage, AToolOutsideTheTableBecomesTheFirstAndNoneIsNeverWritten) {
  struct Case {
    const char* name;
    int toolCount;
    int index;
    int selected;
    int stored;
  };
  // A table of 8 has the indexes 0 to 7, so 8, 99 and -1 open and are stored as 0. With no tools
  // the combo has no selection and reports -1. That -1 must not reach the object, which keeps its
  // 4.
  const Case cases[] = {
      {"inside", 8, 7, 7, 7},    {"one past the table", 8, 8, 0, 0}, {"far beyond", 8, 99, 0, 0},
      {"negative", 8, -1, 0, 0}, {"no tools", 0, 4, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewTextRun r(c.toolCount, [&](CmyText& t) { t.m_toolIndex = c.index; });
    EXPECT_EQ(r.Ui().Sel(T::IDC_TOOL), c.selected);
    // OK is pressed without an edit, and the corrected index is stored all the same.
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.text.m_toolIndex, c.stored);
  }
}

// A colour that is not in the table cannot be shown, so the combo opens on entry 0. The only edit
// made here is in the text, yet OK replaces the old colour with that of entry 0.
TEST(TextPage, AColourOutsideTheTableOpensAndStoresAsNoFill) {
  NewTextRun r(8, [](CmyText& t) { t.SetFillColor(RGB(1, 2, 3)); });
  EXPECT_EQ(r.Ui().Sel(T::IDC_COLOR), 0);
  r.Ui().Type(T::IDC_TEXT, "Other");
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.text.GetFillColorRef(), g_fillColors[0].color);
}

// Text and height are typed before the alignment changes and have not been stored yet. Aligning
// the edit anew must lose neither of them, nor the edit's font. OK then stores the typed text
// together with the new alignment.
TEST(TextPage, RightAlignmentRealignsTheEditAndKeepsTheTypedText) {
  NewTextRun r;
  FakeControls& ui = r.Ui();
  ui.Type(T::IDC_TEXT, "typed\r\nlines");
  ui.Type(T::IDC_HEIGHT, "7");
  ui.Select(T::IDC_HALIGN, 2);
  EXPECT_EQ(ui.Alignment(T::IDC_TEXT), 2);
  EXPECT_EQ(ui.Text(T::IDC_TEXT), "typed\r\nlines");
  EXPECT_EQ(ui.Text(T::IDC_HEIGHT), "7");
  EXPECT_STREQ(ui.GetFont(T::IDC_TEXT).lfFaceName, "DejaVu Sans");
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.text.GetText(), "typed\r\nlines");
  EXPECT_EQ(r.text.GetHAlign(), TEXT_RIGHT);
}

// The chosen font comes back with a height of 40, which must not be kept: face, weight and italic
// are taken over, while the height becomes that of the edit. The dialog itself is opened on the
// current face at that same height.
TEST(TextPage, SelectFontStoresTheChosenFaceAtTheEditsHeight) {
  NewTextRun r;
  LOGFONT bold = Face("Liberation Serif", 700);
  bold.lfItalic = 1;
  bold.lfHeight = 40;
  r.fonts.answer = bold;
  r.Ui().Click(T::IDC_SELECT_FONT);
  ASSERT_EQ(r.fonts.opened.size(), 1u);
  EXPECT_STREQ(r.fonts.opened[0].lfFaceName, "DejaVu Sans");
  EXPECT_EQ(r.fonts.opened[0].lfHeight, T::kEditFontHeight);
  EXPECT_EQ(r.Ui().Text(T::IDC_FONT_NAME), "Font: Liberation Serif");
  EXPECT_STREQ(r.Ui().GetFont(T::IDC_TEXT).lfFaceName, "Liberation Serif");
  // Choosing a font counts as a change, although nothing was typed.
  EXPECT_TRUE(r.sheet->Model().IsApplyEnabled());
  ASSERT_TRUE(r.Ok());
  const LOGFONT stored = r.text.GetLogFont();
  EXPECT_STREQ(stored.lfFaceName, "Liberation Serif");
  EXPECT_EQ(stored.lfWeight, 700);
  EXPECT_EQ(stored.lfItalic, 1);
  EXPECT_EQ(stored.lfHeight, T::kEditFontHeight);
}

// No answer is set, so the dialog reports a cancel. It was opened once, but the shown name stays
// and Apply is not enabled.
TEST(TextPage, ACancelledFontDialogChangesNothing) {
  NewTextRun r;
  r.Ui().Click(T::IDC_SELECT_FONT);
  EXPECT_EQ(r.fonts.opened.size(), 1u);
  EXPECT_EQ(r.Ui().Text(T::IDC_FONT_NAME), "Font: DejaVu Sans");
  EXPECT_FALSE(r.sheet->Model().IsApplyEnabled());
}

TEST(TextPage, NewTextSheetEditsTheObjectOnlyOnOk) {
  {
    // The typed text lives only in the control until OK, so after Cancel the object still has its
    // first text. The second run makes the same edit and confirms it.
    NewTextRun r;
    r.Ui().Type(T::IDC_TEXT, "Changed");
    r.sheet->Model().PressCancel();
    EXPECT_EQ(r.sheet->Model().GetResult(), IDCANCEL);
    EXPECT_EQ(r.text.GetText(), "Text");
  }
  NewTextRun r;
  r.Ui().Type(T::IDC_TEXT, "Changed");
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.sheet->Model().GetResult(), IDOK);
  EXPECT_EQ(r.text.GetText(), "Changed");
}

class TextObjectSheetTest : public ObjectSheetTest {
 protected:
  // Puts a text with known content into the document and selects it, since the sheet works on the
  // selection.
  CmyText* AddText() {
    auto* t = new CmyText;
    t->SetName("One");
    t->SetTextHeight(5);
    t->SetRectXYXY(1000, 3000, 6000, 2000);
    Root().AddTail(t, 0);
    t->Select(TRUE);
    return t;
  }
};

// Two fields are edited before one OK, and together they give one undo step and one pair of
// notifications. Here the second code reports a changed shape, because text and height alter what
// is drawn.
TEST_F(TextObjectSheetTest, ObjectPropertiesEditsTheSelectedTextInOneUndoStep) {
  CmyText* a = AddText();
  // Read after the text has been added, so adding it does not count towards the single step
  // expected.
  const int undoBefore = UndoSize();
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.fake.Captions(), (std::vector<std::string>{"Enter text", "Protection"}));
    FakeControls& page = s.Page("Enter text");
    EXPECT_EQ(page.Text(T::IDC_TEXT), "One");
    page.Type(T::IDC_TEXT, "One\r\nTwo");
    page.Type(T::IDC_HEIGHT, "8");
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(view.codes, (std::vector<int>{PN_BEFORE_CHANGE, PN_SHAPE_CHANGED}));
  EXPECT_EQ(UndoSize(), undoBefore + 1);
  EXPECT_EQ(a->GetText(), "One\r\nTwo");
  EXPECT_EQ(a->GetTextHeight(), 8);
}

}  // namespace
}  // namespace dialog_test
