// The text tool against a real design: the height and box from the drag, the text sheet's answer,
// the layout of what it typed, and the placed text picked by its strokes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/fake_glyph_source.h"
#include "shapes/my_text.h"
#include "view/mouse_fixture.h"

namespace {

using Box = std::vector<double>;

struct TextTool : MouseView {
  TextTool() : scope(glyphs) { SetTool(TOOL_TEXT); }
  CmyText* Text(int i) { return dynamic_cast<CmyText*>(At(i)); }

  fixtures::FakeGlyphSource glyphs;
  fixtures::GlyphSourceScope scope;
};

TEST_F(TextTool, HeightAndBoxComeFromTheDrag) {
  struct Case {
    const char* what;
    double x1, y1;
    UINT keys;
    double height;
    Box box;  // left, bottom, right, top in mm
  } cases[] = {
      {"a click: the default 5 mm text in a 50 x 5 mm box below right", 20, 50, 0, 5, {20, 45, 70, 50}},
      {"a drag no higher than 2.5 mm is a click", 60, 48, 0, 5, {20, 45, 70, 50}},
      {"3 mm high is a drag", 60, 47, 0, 3, {20, 47, 60, 50}},
      {"a drag sets the height", 60, 40, 0, 10, {20, 40, 60, 50}},
      {"Ctrl: twice the height, centred on the press point", 30, 46, MK_CONTROL, 8, {10, 46, 30, 54}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    adapter.snapshots = 0;
    host.textSheetRuns.clear();
    Drag(20, 50, c.x1, c.y1, c.keys);
    ASSERT_EQ(Count(), 1);
    CmyText* t = Text(0);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->GetTextHeight(), c.height);
    const CDRect r = t->GetRect();
    EXPECT_EQ((Box{r.left / 100, r.bottom / 100, r.right / 100, r.top / 100}), c.box);
    EXPECT_EQ(t->GetSelectionState(), 1);
    EXPECT_EQ(adapter.snapshots, 1);
    ASSERT_EQ(host.textSheetRuns.size(), 1u);
    EXPECT_EQ(host.textSheetRuns[0].text, "Text");  // the sheet opens on the class defaults
    EXPECT_EQ(host.textSheetRuns[0].tools, adapter.GetToolTable());
  }
}

TEST_F(TextTool, TheSheetsTextIsLaidOutAndCancelOrNoTextPlacesNothing) {
  host.textSheetText = "AB";
  Click(20, 50);
  ASSERT_EQ(Count(), 1);
  CmyText* t = Text(0);
  EXPECT_EQ(t->GetText(), "AB");
  ASSERT_EQ(t->GetPointCount(), 10);  // two box glyphs of the fake source
  CDPoint first;
  t->GetWorldPoint(0, first, 1);
  EXPECT_EQ(first, CDPoint(2000.0 + fixtures::FakeGlyphSource::kInset, 5000.0 - fixtures::FakeGlyphSource::kInset));

  struct Case {
    const char* what;
    bool ok;
    const char* text;
  } dropped[] = {{"Cancel", false, nullptr}, {"OK with no text", true, ""}};
  for (const Case& c : dropped) {
    SCOPED_TRACE(c.what);
    host.textSheetOk = c.ok;
    host.textSheetText = c.text;
    adapter.snapshots = 0;
    Click(40, 30);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(adapter.snapshots, 0);
  }
}

TEST_F(TextTool, APlacedTextIsPickedByItsStrokesNotItsHollows) {
  host.textSheetText = "A";
  Click(20, 50);
  ASSERT_EQ(Count(), 1);
  SetTool(TOOL_SELECT);
  Click(90, 10);  // beside everything
  ASSERT_EQ(Text(0)->GetSelectionState(), 0);
  Click(20.1, 47.5);  // the glyph box's left stroke
  EXPECT_EQ(Text(0)->GetSelectionState(), 1);
  Click(90, 10);
  Click(21.5, 47.5);  // inside the box, 1.4 mm from every stroke
  EXPECT_EQ(Text(0)->GetSelectionState(), 0);
}

}  // namespace
