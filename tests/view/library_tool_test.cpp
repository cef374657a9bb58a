// The library tool against a real design: a click asks the document for a member at the snapped
// point, and the member chosen is placed as one library object that keeps its size.
#include <gtest/gtest.h>

#include "view/mouse_fixture.h"

namespace {

struct LibraryTool : MouseView {
  LibraryTool() { SetTool(TOOL_LIBRARY); }
};

// A member as the library dialog hands it out: moved to the pin, named member:library, with the
// locks it had in its library.
std::unique_ptr<CShape> Member(double xMm, double yMm) {
  auto group = std::make_unique<CShapeList>();
  auto* rect = new CmyRect;
  rect->SetRectXYXY(0, 0, 1000, 500);
  group->SetRectFromCDRect(rect->GetBoundRect(3));
  group->AddTail(rect, 0);
  group->SetName("Knob:Parts");
  group->MoveTo(xMm * 100, yMm * 100, 1);
  group->SetProtection(PROTECT_X | PROTECT_Y, 1);
  return group;
}

TEST_F(LibraryTool, AClickPlacesTheChosenMemberAsALibraryObjectAtTheSnappedPoint) {
  Root().AddTail(new CmyRect, 0);
  Root().GetAt(0)->Select(TRUE);
  adapter.chooseLibraryObject = [](double x, double y) { return Member(x, y); };
  Click(20.4, 30.6);
  ASSERT_EQ(adapter.libraryPins, std::vector<CDPoint>{CDPoint(20, 31)});
  ASSERT_EQ(Count(), 2);
  CShape* placed = At(1);
  EXPECT_EQ(placed->GetDisplayName(1), "Knob:Parts");
  EXPECT_TRUE(placed->IsTreeLeaf());
  EXPECT_EQ(placed->m_protection, PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_GROUP_RESIZE);
  EXPECT_DOUBLE_EQ(placed->GetPinX(), 2000);
  EXPECT_DOUBLE_EQ(placed->GetPinY(), 3100);
  EXPECT_EQ(placed->GetSelectionState(), 1);
  EXPECT_EQ(At(0)->GetSelectionState(), 0);
  EXPECT_EQ(adapter.snapshots, 1);
}

TEST_F(LibraryTool, CancelPlacesNothingAndTakesNoSnapshot) {
  Click(20, 30);
  EXPECT_EQ(adapter.libraryPins.size(), 1u);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(adapter.snapshots, 0);
}

}  // namespace
