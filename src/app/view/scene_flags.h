// The flags of CVelnorView::DrawScene: one scene routine for the screen, the print bitmap and
// the pick pass.
#pragma once

enum SceneFlags : int {
  SCENE_GRID = 0x1,       // the grid (on the screen only while the design shows it)
  SCENE_NO_SCROLL = 0x2,  // no centre offset (printing)
  SCENE_PRINT = 0x8,      // print flags for the shapes, black outline, no marks or feedback
  SCENE_PICK = 0x20,      // selection pass: no panel, no grid, pick flag for the shapes
  SCENE_PANEL = 0x40,     // the filled panel
  SCENE_PREVIEW = 0x80,   // printing for the print preview (thicker outline)
};
