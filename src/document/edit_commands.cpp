/*
 * Pairs each command's handler with an enable test and binds both to a command id in one table,
 * which menus and accelerators search. Apart from undo and redo, the handlers give their test and
 * one root-list operation to Run, which tests, takes the snapshot, operates, notifies the document
 * and redraws. Undo and redo move through the snapshots themselves and so bypass Run, while
 * grouping first checks the nesting depth. Handlers repeat their own test, so they can also be
 * called directly.
 */
#include "document/edit_commands.h"

#include <algorithm>

#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "resources/command_ids.h"

namespace {

// The root list must exist, as it is dereferenced here; CanEditDelete tests for null before it
// calls this.
const CShapeList& Root(const CVelnorDoc& doc) { return *doc.m_rootList; }

BOOL AnySelected(const CVelnorDoc& doc) { return Root(doc).CountSelected() != 0; }

constexpr const char* kMsgNestedTooDeeply =
    "The selected objects are nested too deeply to be grouped again. Ungroup some of them first.";

// Levels of lists in the shape and below it (0 for a shape that is no list).
int ListLevels(const CShape& shape) {
  if (!shape.IsGroup()) return 0;
  int deepest = 0;
  for (const CShape* c = static_cast<const CShapeList&>(shape).GetHead(); c != nullptr; c = c->NextSibling())
    deepest = std::max(deepest, ListLevels(*c));
  // An empty list counts 1; a group that holds a plain shape and a group of plain shapes counts 1
  // + 1 = 2.
  return deepest + 1;
}

void Redraw(CVelnorDoc& doc) {
  // Without a host there is nothing to redraw, and the commands still change the design.
  if (IDocumentHost* host = doc.GetHost()) host->UpdateAllViews();
}

// The one pattern of every editing command. The enable test is asked again here because an
// accelerator or a key of the view reaches the handler without the menu's update; a disabled
// command must leave the design and its undo history alone.
template <class Operation>
void Run(CVelnorDoc& doc, BOOL (*enabled)(const CVelnorDoc&), Operation operation) {
  if (!enabled(doc)) return;
  // Taken before the operation, so that it records the design as it was.
  doc.SaveUndoSnapshot();
  // The snapshot may not keep the list the design showed: fetch the root list after it.
  operation(*doc.m_rootList);
  // Comes after the operation and before the redraw, so the document knows of the change by the
  // time the views draw.
  doc.ShapesReplaced();
  Redraw(doc);
}

}  // namespace

// ---- Edit ------------------------------------------------------------------------------------

BOOL CanEditDelete(const CVelnorDoc& doc) {
  return doc.m_rootList != nullptr && Root(doc).GetPrimarySelected() != nullptr;
}

void EditDelete(CVelnorDoc& doc) {
  Run(doc, CanEditDelete, [](CShapeList& root) { root.DeleteSelected(); });
}

BOOL CanEditDuplicate(const CVelnorDoc& doc) { return AnySelected(doc); }

void EditDuplicate(CVelnorDoc& doc) {
  Run(doc, CanEditDuplicate, [](CShapeList& root) { root.DuplicateOffset(); });
}

// Constant, but still needed: Run and the command table both take an enable test as a function
// pointer.
BOOL CanEditSelect(const CVelnorDoc&) { return TRUE; }

void EditSelectAll(CVelnorDoc& doc) {
  Run(doc, CanEditSelect, [](CShapeList& root) { root.Select(TRUE); });
}

void EditSelectInvert(CVelnorDoc& doc) {
  Run(doc, CanEditSelect, [](CShapeList& root) { root.ToggleSelect(); });
}

BOOL CanEditUndo(const CVelnorDoc& doc) { return doc.IsUndoEnabled(); }

void EditUndo(CVelnorDoc& doc) {
  // Tested here because Run is not used: its snapshot would add a new step to the very history
  // that UndoStep moves through.
  if (!CanEditUndo(doc)) return;
  doc.UndoStep();
  Redraw(doc);
}

BOOL CanEditRedo(const CVelnorDoc& doc) { return doc.IsRedoEnabled(); }

void EditRedo(CVelnorDoc& doc) {
  if (!CanEditRedo(doc)) return;
  doc.RedoStep();
  Redraw(doc);
}

// ---- Shape: transforms -----------------------------------------------------------------------

BOOL CanTransformSelection(const CVelnorDoc& doc) { return AnySelected(doc); }

void ShapeRotateLeft(CVelnorDoc& doc) {
  Run(doc, CanTransformSelection, [](CShapeList& root) { root.RotateSelected(90); });
}

void ShapeRotateRight(CVelnorDoc& doc) {
  Run(doc, CanTransformSelection, [](CShapeList& root) { root.RotateSelected(-90); });
}

// The axis code 2 mirrors top to bottom, and 1 left to right.
void ShapeFlipVertical(CVelnorDoc& doc) {
  Run(doc, CanTransformSelection, [](CShapeList& root) { root.FlipSelected(2, FALSE); });
}

void ShapeFlipHorizontal(CVelnorDoc& doc) {
  Run(doc, CanTransformSelection, [](CShapeList& root) { root.FlipSelected(1, FALSE); });
}

void ShapeReverseEnds(CVelnorDoc& doc) {
  Run(doc, CanTransformSelection, [](CShapeList& root) { root.ReverseSelected(); });
}

BOOL CanShapePinToCenter(const CVelnorDoc& doc) { return CanEditDelete(doc); }

void ShapePinToCenter(CVelnorDoc& doc) {
  Run(doc, CanShapePinToCenter, [](CShapeList& root) { root.PinToCenterSelected(); });
}

// ---- Shape: z-order --------------------------------------------------------------------------

// More than one child: the first has a sibling (counting them all walks a large design).
BOOL CanChangeZOrder(const CVelnorDoc& doc) {
  // Null for an empty design, hence the test before NextSibling. A single object has no sibling
  // and nothing to change places with.
  const CShape* first = Root(doc).GetHead();
  return AnySelected(doc) && first != nullptr && first->NextSibling() != nullptr;
}

void ShapeBringForward(CVelnorDoc& doc) {
  Run(doc, CanChangeZOrder, [](CShapeList& root) { root.BringSelectedForward(); });
}

void ShapeBringToFront(CVelnorDoc& doc) {
  Run(doc, CanChangeZOrder, [](CShapeList& root) { root.BringSelectedToFront(); });
}

void ShapeSendBackward(CVelnorDoc& doc) {
  Run(doc, CanChangeZOrder, [](CShapeList& root) { root.SendSelectedBackward(); });
}

void ShapeSendToBack(CVelnorDoc& doc) {
  Run(doc, CanChangeZOrder, [](CShapeList& root) { root.SendSelectedToBack(); });
}

// ---- Shape: grouping -------------------------------------------------------------------------

BOOL CanShapeGroup(const CVelnorDoc& doc) { return Root(doc).CanGroupSelected(); }

void ShapeGroup(CVelnorDoc& doc) {
  // Asked before the depth check, so a disabled command shows no message; Run asks it again.
  if (!CanShapeGroup(doc)) return;
  // What the program makes it must open again: the reader takes kMaxGroupNesting levels of
  // lists, the root's included, and the new group adds one above the deepest selected object.
  int deepest = 0;
  // Only the root's direct children with a selection state are measured. An unselected group,
  // however deep, gains no level from the new group.
  for (const CShape* c = Root(doc).GetHead(); c != nullptr; c = c->NextSibling())
    if (c->GetSelectionState() != 0) deepest = std::max(deepest, ListLevels(*c));
  // The 2 stands for the new group and the root. Plain shapes give 0 + 2 = 2 levels, a selected
  // group of plain shapes 1 + 2 = 3. Reaching the limit exactly is still accepted.
  if (deepest + 2 > kMaxGroupNesting) {
    // Refused before Run, so neither the design nor the undo history changes. Without a host the
    // refusal is silent.
    if (IDocumentHost* host = doc.GetHost()) host->Messages().Show(kMsgNestedTooDeeply, MB_OK | MB_ICONWARNING);
    return;
  }
  Run(doc, CanShapeGroup, [](CShapeList& root) { root.GroupSelected(); });
}

// One selected group is enough; plain objects selected with it do not disable the command.
BOOL CanShapeUngroup(const CVelnorDoc& doc) { return Root(doc).CountSelectedGroups() > 0; }

void ShapeUngroup(CVelnorDoc& doc) {
  Run(doc, CanShapeUngroup, [](CShapeList& root) { root.UngroupSelected(); });
}

// ---- Shape: alignment ------------------------------------------------------------------------

BOOL CanShapeAlign(const CVelnorDoc& doc) { return Root(doc).CountSelected() > 1; }

// The axis codes add up: 1 aligns x, 2 aligns y, and 3 = 1 + 2 aligns both.
void ShapeAlignHorizontal(CVelnorDoc& doc) {
  Run(doc, CanShapeAlign, [](CShapeList& root) { root.AlignSelected(1); });
}

void ShapeAlignVertical(CVelnorDoc& doc) {
  Run(doc, CanShapeAlign, [](CShapeList& root) { root.AlignSelected(2); });
}

void ShapeAlignBoth(CVelnorDoc& doc) {
  Run(doc, CanShapeAlign, [](CShapeList& root) { root.AlignSelected(3); });
}

// ---- Command table ---------------------------------------------------------------------------

namespace {

// A command needs a row here to be reached by id. Ids must be unique, because the search stops at
// the first match and a second row with the same id would never run.
constexpr EditCommand kEditCommands[] = {
    {ID_EDIT_DELETE, EditDelete, CanEditDelete},
    {ID_EDIT_DUPLICATE, EditDuplicate, CanEditDuplicate},
    {ID_EDIT_SELECT_ALL, EditSelectAll, CanEditSelect},
    {ID_EDIT_SELECT_INVERT, EditSelectInvert, CanEditSelect},
    {ID_EDIT_UNDO, EditUndo, CanEditUndo},
    {ID_EDIT_REDO, EditRedo, CanEditRedo},
    {ID_SHAPE_ROTATE_LEFT, ShapeRotateLeft, CanTransformSelection},
    {ID_SHAPE_ROTATE_RIGHT, ShapeRotateRight, CanTransformSelection},
    {ID_SHAPE_FLIP_VERTICAL, ShapeFlipVertical, CanTransformSelection},
    {ID_SHAPE_FLIP_HORIZONTAL, ShapeFlipHorizontal, CanTransformSelection},
    {ID_SHAPE_BRING_FORWARD, ShapeBringForward, CanChangeZOrder},
    {ID_SHAPE_BRING_TO_FRONT, ShapeBringToFront, CanChangeZOrder},
    {ID_SHAPE_SEND_BACKWARD, ShapeSendBackward, CanChangeZOrder},
    {ID_SHAPE_SEND_TO_BACK, ShapeSendToBack, CanChangeZOrder},
    {ID_SHAPE_GROUP, ShapeGroup, CanShapeGroup},
    {ID_SHAPE_UNGROUP, ShapeUngroup, CanShapeUngroup},
    {ID_SHAPE_REVERSE_ENDS, ShapeReverseEnds, CanTransformSelection},
    {ID_SHAPE_PIN_TO_CENTER, ShapePinToCenter, CanShapePinToCenter},
    {ID_SHAPE_ALIGN_HORIZONTAL, ShapeAlignHorizontal, CanShapeAlign},
    {ID_SHAPE_ALIGN_VERTICAL, ShapeAlignVertical, CanShapeAlign},
    {ID_SHAPE_ALIGN_BOTH, ShapeAlignBoth, CanShapeAlign},
};

}  // namespace

// The span refers to the static table, so it stays valid for the life of the program, as do the
// row pointers from FindEditCommand.
std::span<const EditCommand> GetEditCommands() { return kEditCommands; }

const EditCommand* FindEditCommand(int id) {
  for (const EditCommand& c : kEditCommands)
    if (c.id == id) return &c;
  return nullptr;
}

BOOL RunEditCommand(CVelnorDoc& doc, int id) {
  const EditCommand* c = FindEditCommand(id);
  if (c == nullptr) return FALSE;
  // The handler reports nothing back: the TRUE below means that the id was recognised, even when
  // the command was disabled and did nothing.
  c->run(doc);
  return TRUE;
}

BOOL UpdateEditCommand(const CVelnorDoc& doc, int id, BOOL& enabled) {
  const EditCommand* c = FindEditCommand(id);
  // For an unknown id, enabled keeps the caller's value.
  if (c == nullptr) return FALSE;
  enabled = c->enabled(doc);
  return TRUE;
}
