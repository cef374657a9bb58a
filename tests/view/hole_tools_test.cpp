// The DIN hole and D-hole tools against a real design: a click opens the kind's dialog on a copy
// of the design's prototype at the snapped release point, OK places what the dialog ended with
// in one undo step and makes it the next one's prototype, Cancel leaves the design and the
// prototype as they were.
#include <gtest/gtest.h>

#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"
#include "view/mouse_fixture.h"

namespace {

struct HoleTools : MouseView {
  HoleTools() { doc.m_thickness = 2; }
  CShape* Prototype(int type) { return adapter.PrototypeSlot(type)->get(); }
};

TEST_F(HoleTools, AClickPlacesTheHoleTheDialogEndedWithAndItBecomesThePrototype) {
  SetTool(TOOL_DIN_HOLE);
  auto* proto = dynamic_cast<CHoleMacro*>(Prototype(SHAPE_HOLEMACRO));
  ASSERT_NE(proto, nullptr);
  proto->m_holeDiameter = 4;
  host.holePin = CDPoint(30, 20);
  host.holeDiameter = 4;
  Click(25.3, 40.6);  // snapped to whole millimetres
  ASSERT_EQ(host.holeRuns.size(), 1u);
  EXPECT_EQ(host.holeRuns[0].type, SHAPE_HOLEMACRO);
  EXPECT_NE(host.holeRuns[0].shape, proto) << "the dialog edits a copy";
  EXPECT_DOUBLE_EQ(host.holeRuns[0].thicknessMm, 2);
  EXPECT_EQ(host.holeRuns[0].pinMm, CDPoint(25, 41));
  ASSERT_EQ(Count(), 1);
  auto* hole = dynamic_cast<CHoleMacro*>(At(0));
  ASSERT_NE(hole, nullptr);
  EXPECT_DOUBLE_EQ(hole->m_holeDiameter, 4) << "started from the prototype";
  EXPECT_EQ(BoxMm(hole), (std::vector<double>{28, 18, 32, 22}));
  EXPECT_GT(hole->GetChildCount(), 0) << "its rings are built";
  EXPECT_EQ(hole->GetSelectionState(), 1);
  EXPECT_EQ(adapter.snapshots, 1);
  CShape* next = Prototype(SHAPE_HOLEMACRO);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, hole);
  EXPECT_EQ(BoxMm(next), BoxMm(hole)) << "the next hole starts from the placed one";

  // A second click opens on a copy of the one just placed.
  host.holeDialogOk = false;
  Click(60, 60);
  ASSERT_EQ(host.holeRuns.size(), 2u);
  EXPECT_EQ(Count(), 1) << "Cancel places nothing";
  EXPECT_EQ(adapter.snapshots, 1);
  EXPECT_EQ(Prototype(SHAPE_HOLEMACRO), next) << "Cancel keeps the prototype";
}

TEST_F(HoleTools, ADragOfTheHoleToolOpensNoDialog) {
  SetTool(TOOL_DIN_HOLE);
  Drag(20, 20, 40, 40);
  EXPECT_TRUE(host.holeRuns.empty());
  EXPECT_EQ(Count(), 0);
}

TEST_F(HoleTools, AClickPlacesTheDHoleAtTheDialogsPinAndItBecomesThePrototype) {
  SetTool(TOOL_DHOLE);
  CShape* proto = Prototype(SHAPE_DHOLE);
  ASSERT_NE(proto, nullptr);
  host.holePin = CDPoint(50, 30);
  Click(40.2, 20.7);
  ASSERT_EQ(host.holeRuns.size(), 1u);
  EXPECT_EQ(host.holeRuns[0].type, SHAPE_DHOLE);
  EXPECT_EQ(host.holeRuns[0].pinMm, CDPoint(40, 21)) << "the dialog opens on the D-hole at the click";
  EXPECT_EQ(host.holeRuns[0].tools, adapter.GetToolTable());
  ASSERT_EQ(Count(), 1);
  CShape* d = At(0);
  ASSERT_EQ(d->GetType(), SHAPE_DHOLE);
  EXPECT_DOUBLE_EQ(d->GetPinX(), 5000);
  EXPECT_DOUBLE_EQ(d->GetPinY(), 3000);
  EXPECT_EQ(d->GetSelectionState(), 1);
  EXPECT_EQ(adapter.snapshots, 1);
  CShape* next = Prototype(SHAPE_DHOLE);
  EXPECT_NE(next, proto);
  EXPECT_DOUBLE_EQ(next->GetPinX(), 5000);

  host.holeDialogOk = false;
  Click(70, 70);
  EXPECT_EQ(Count(), 1) << "Cancel places nothing";
  EXPECT_EQ(adapter.snapshots, 1);
  EXPECT_EQ(Prototype(SHAPE_DHOLE), next);
}

}  // namespace
