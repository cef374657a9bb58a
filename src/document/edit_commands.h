// The document's editing commands: the Edit and Shape menu entries, the editor's context menu,
// their toolbar buttons and accelerators. Each runs in one pattern: an undo snapshot (which
// marks the design modified), one operation on the root list, a redraw of every view. Each has
// an enable test that the menus and toolbars show; a command reached while its test fails (an
// accelerator or a key of the view) does nothing and takes no snapshot.
#pragma once

#include <span>

#include "platform/compat.h"

class CVelnorDoc;

// Edit > Delete: deletes the selected objects. Enabled with a primary selection.
void EditDelete(CVelnorDoc& doc);
BOOL CanEditDelete(const CVelnorDoc& doc);
// Edit > Duplicate: copies of the selection 5 mm right and 5 mm down become the selection.
void EditDuplicate(CVelnorDoc& doc);
BOOL CanEditDuplicate(const CVelnorDoc& doc);
// Edit > Select > All and Invert: change the selection only, yet are undo steps (the selection
// is stored in the design). Always enabled.
void EditSelectAll(CVelnorDoc& doc);
void EditSelectInvert(CVelnorDoc& doc);
BOOL CanEditSelect(const CVelnorDoc& doc);
// Edit > Undo and Edit > Redo. Undo is enabled when it can step back or a snapshot is pending.
void EditUndo(CVelnorDoc& doc);
BOOL CanEditUndo(const CVelnorDoc& doc);
void EditRedo(CVelnorDoc& doc);
BOOL CanEditRedo(const CVelnorDoc& doc);

// Shape > Rotate Left / Right: 90 degrees counter-clockwise / clockwise about each pin.
void ShapeRotateLeft(CVelnorDoc& doc);
void ShapeRotateRight(CVelnorDoc& doc);
// Shape > Flip Vertical (top-bottom) / Flip Horizontal (left-right), in place.
void ShapeFlipVertical(CVelnorDoc& doc);
void ShapeFlipHorizontal(CVelnorDoc& doc);
// Enabled when something is selected (rotate, flip, reverse, duplicate).
BOOL CanTransformSelection(const CVelnorDoc& doc);

// Shape > Bring Forward, Bring to Front, Send Backward, Send to Back. Enabled when something is
// selected and the design has more than one object.
void ShapeBringForward(CVelnorDoc& doc);
void ShapeBringToFront(CVelnorDoc& doc);
void ShapeSendBackward(CVelnorDoc& doc);
void ShapeSendToBack(CVelnorDoc& doc);
BOOL CanChangeZOrder(const CVelnorDoc& doc);

// Shape > Grouping > Group: enabled with a primary selection of two or more objects, or of
// one that is not a group.
void ShapeGroup(CVelnorDoc& doc);
BOOL CanShapeGroup(const CVelnorDoc& doc);
// Shape > Grouping > Ungroup: enabled when a group is selected.
void ShapeUngroup(CVelnorDoc& doc);
BOOL CanShapeUngroup(const CVelnorDoc& doc);

// Shape > Reverse Ends: reverses the direction of the selected objects.
void ShapeReverseEnds(CVelnorDoc& doc);
// Shape > Move pin to center: enabled as Edit > Delete.
void ShapePinToCenter(CVelnorDoc& doc);
BOOL CanShapePinToCenter(const CVelnorDoc& doc);

// Shape > Align shapes > Horizontal (x), Vertical (y), Horiz. and Vert. (both) to the primary's
// pin. Enabled when more than one object is selected.
void ShapeAlignHorizontal(CVelnorDoc& doc);
void ShapeAlignVertical(CVelnorDoc& doc);
void ShapeAlignBoth(CVelnorDoc& doc);
BOOL CanShapeAlign(const CVelnorDoc& doc);

// One row of the command table: the command id of the menus, toolbars and accelerators, its
// handler and its enable test.
struct EditCommand {
  int id;
  void (*run)(CVelnorDoc& doc);
  BOOL (*enabled)(const CVelnorDoc& doc);
};

// Every editing command of the document.
std::span<const EditCommand> GetEditCommands();
// The row of the command id; NULL when the id is not one of these commands.
const EditCommand* FindEditCommand(int id);
// Runs the command of the id (which does nothing while it is disabled); FALSE when the id is
// not one of these commands, so the caller routes it on.
BOOL RunEditCommand(CVelnorDoc& doc, int id);
// Sets enabled to the command's enable test; FALSE when the id is not one of these commands.
BOOL UpdateEditCommand(const CVelnorDoc& doc, int id, BOOL& enabled);
