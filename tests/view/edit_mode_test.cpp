// The mouse-tool state: current, previous and temporary tools, end messages and sub-states.
#include "app/view/edit_mode.h"

#include <gtest/gtest.h>

#include "view/view_fixtures.h"

namespace {

TEST(EditMode, StartsEmptyAndTheViewStartsInDrawSubState) {
  const CEditMode m;
  EXPECT_EQ(m.GetTool(), 0);
  EXPECT_EQ(m.GetPrevTool(), 0);
  EXPECT_EQ(m.GetTempTool(), 0);
  EXPECT_EQ(m.GetEndMessage(), 0u);
  EXPECT_EQ(m.GetSubState(), 0);

  RecordingViewHost host;
  CVelnorView view(host);
  EXPECT_EQ(view.m_toolState.GetSubState(), EDIT_DRAW);
}

TEST(EditMode, SetToolRemembersThePreviousToolOnlyOnAChange) {
  CEditMode m;
  m.Init(TOOL_SELECT, END_NEVER);
  EXPECT_EQ(m.SetTool(TOOL_RECTANGLE, END_NEVER), TOOL_SELECT);
  EXPECT_EQ(m.SetTool(TOOL_ZOOM_WINDOW, END_NEVER), TOOL_RECTANGLE);
  // The same tool and end message again: the previous tool stays.
  EXPECT_EQ(m.SetTool(TOOL_ZOOM_WINDOW, END_NEVER), TOOL_RECTANGLE);
  EXPECT_EQ(m.GetTool(), TOOL_ZOOM_WINDOW);
  // Only the end message differs: that is a change too.
  EXPECT_EQ(m.SetTool(TOOL_ZOOM_WINDOW, WM_LBUTTONUP), TOOL_ZOOM_WINDOW);
  EXPECT_EQ(m.GetEndMessage(), static_cast<UINT>(WM_LBUTTONUP));
}

TEST(EditMode, TemporaryToolHidesTheCurrentOneUntilCleared) {
  CEditMode m;
  m.Init(TOOL_LINE, END_NEVER);
  EXPECT_EQ(m.SetTemporary(TOOL_GRIP_DRAG), TOOL_LINE);
  EXPECT_TRUE(m.HasTemporary());
  EXPECT_EQ(m.GetTool(), TOOL_GRIP_DRAG);
  EXPECT_EQ(m.GetCurrentTool(), TOOL_LINE);
  // A command under a temporary tool changes the current tool but not the temporary one.
  m.SetTool(TOOL_ARC, END_NEVER);
  EXPECT_EQ(m.GetTool(), TOOL_GRIP_DRAG);
  EXPECT_EQ(m.EndTemporary(), TOOL_LINE);
  EXPECT_FALSE(m.HasTemporary());
  EXPECT_EQ(m.GetTool(), TOOL_ARC);
  m.SetTemporary(TOOL_MOVE);
  m.SetTemporary(0);
  EXPECT_EQ(m.GetTool(), TOOL_ARC);
}

TEST(EditMode, EndTemporaryWithoutOneRestoresThePreviousTool) {
  // Esc after the zoom window chosen from the rectangle tool gives the rectangle tool back.
  CEditMode m;
  m.Init(TOOL_SELECT, END_NEVER);
  m.SetTool(TOOL_RECTANGLE, END_NEVER);
  m.SetTool(TOOL_ZOOM_WINDOW, END_NEVER);
  EXPECT_EQ(m.EndTemporary(), TOOL_RECTANGLE);
  EXPECT_EQ(m.GetTool(), TOOL_RECTANGLE);
  // Zoom in chosen from the zoom window: ending it brings back another zoom tool.
  m.SetTool(TOOL_ZOOM_WINDOW, END_NEVER);
  m.SetTool(TOOL_ZOOM_IN, END_NEVER);
  m.EndTemporary();
  EXPECT_EQ(m.GetTool(), TOOL_ZOOM_WINDOW);
  m.Init(TOOL_SELECT, END_NEVER);
  EXPECT_EQ(m.GetTool(), TOOL_SELECT);
  EXPECT_EQ(m.GetPrevTool(), TOOL_SELECT);
}

TEST(EditMode, EndOnMessage) {
  struct Case {
    UINT endMessage, message;
    BOOL ends;
  } cases[] = {
      {0, WM_LBUTTONDOWN, TRUE},          {0, WM_RBUTTONUP, TRUE},
      {WM_LBUTTONUP, WM_LBUTTONUP, TRUE}, {WM_LBUTTONUP, WM_LBUTTONDOWN, FALSE},
      {END_NEVER, WM_LBUTTONDOWN, FALSE}, {END_NEVER, WM_RBUTTONUP, FALSE},
  };
  for (const Case& c : cases) {
    CEditMode m;
    m.Init(TOOL_SELECT, END_NEVER);
    m.SetTool(TOOL_HAND, c.endMessage);
    EXPECT_EQ(m.EndOnMessage(c.message), c.ends) << c.endMessage << " " << c.message;
    EXPECT_EQ(m.GetTool(), c.ends ? TOOL_SELECT : TOOL_HAND);
  }
}

TEST(EditMode, SubStateSurvivesToolChangesAndToggles) {
  RecordingViewHost host;
  CVelnorView view(host);
  view.m_toolState.SetTool(TOOL_LINE, END_NEVER);
  EXPECT_EQ(view.ToggleSubState(0), EDIT_DRAW);
  EXPECT_TRUE(view.m_toolState.IsEditGrips());
  view.m_toolState.SetTool(TOOL_ARC, END_NEVER);
  view.m_toolState.SetTemporary(TOOL_MOVE);
  view.m_toolState.Init(TOOL_SELECT, END_NEVER);
  EXPECT_EQ(view.m_toolState.GetSubState(), EDIT_GRIPS);
  EXPECT_EQ(view.ToggleSubState(0), EDIT_GRIPS);
  EXPECT_EQ(view.m_toolState.GetSubState(), EDIT_DRAW);
  EXPECT_EQ(view.ToggleSubState(EDIT_DRAW), EDIT_DRAW);
  EXPECT_EQ(view.m_toolState.GetSubState(), EDIT_DRAW);
  // Any state other than grips toggles to grips.
  view.m_toolState.SetSubState(0);
  view.ToggleSubState(0);
  EXPECT_EQ(view.m_toolState.GetSubState(), EDIT_GRIPS);
}

TEST(EditMode, HoverMayEditShapesByTheMenuTool) {
  struct Case {
    int tool;
    BOOL selected, unselected;
  } cases[] = {
      {TOOL_SELECT, TRUE, TRUE},     {TOOL_ROTATE, TRUE, TRUE},       {TOOL_HAND, TRUE, FALSE},
      {TOOL_GRIP_DRAG, TRUE, FALSE}, {TOOL_MOVE, TRUE, FALSE},        {TOOL_LINE, TRUE, FALSE},
      {TOOL_ARC, TRUE, FALSE},       {TOOL_DHOLE, TRUE, FALSE},       {TOOL_ZOOM_WINDOW, FALSE, FALSE},
      {TOOL_ZOOM_OUT, FALSE, FALSE}, {TOOL_QUICK_ZOOM, FALSE, FALSE}, {5, FALSE, FALSE},
  };
  RecordingViewHost host;
  CVelnorView view(host);
  for (const Case& c : cases) {
    view.m_toolState.Init(c.tool, END_NEVER);
    // A temporary tool does not change the answer.
    view.m_toolState.SetTemporary(TOOL_ZOOM_IN);
    EXPECT_EQ(view.CanEditHoverWith(TRUE), c.selected) << c.tool;
    EXPECT_EQ(view.CanEditHoverWith(FALSE), c.unselected) << c.tool;
  }
}

}  // namespace
