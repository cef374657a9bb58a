// The document's editing commands: their enable rules, the one pattern each runs in (one undo
// snapshot, the design marked modified, one redraw), what they do to the design, and undo and
// redo through them, past the history's limit and around saving.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "doc_test_support.h"
#include "document/edit_command_target.h"
#include "document/edit_commands.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "resources/command_ids.h"
#include "shapes/my_rect.h"

namespace {

using doc_test::ChildNames;

// A new design, filled by the helpers, and a recording host. The host outlives the document.
struct Design {
  Design() : doc(std::make_unique<CVelnorDoc>(&host)) { doc->OnNewDocument(); }

  CShapeList& Root() { return *doc->m_rootList; }
  // A 4 mm x 2 mm rectangle at (x, y); x 0 puts it 10 mm right of the one before.
  CShape* AddRect(const std::string& name, double x = 0, double y = 1000) {
    auto* r = new CmyRect;
    if (x == 0) x = 1000.0 * (Root().GetChildCount() + 1);
    r->SetRectXYXY(x - 200, y - 100, x + 200, y + 100);
    r->SetName(name);
    Root().AddTail(r, 0);
    return r;
  }
  // Rectangles r1..rn.
  void AddRects(int n) {
    for (int i = 1; i <= n; ++i) AddRect("r" + std::to_string(i));
  }
  CShape* Child(int i) { return Root().GetAt(i); }
  // An unselected group named name of two rectangles named name + "a" and name + "b".
  CShape* AddGroup(const std::string& name) {
    CShape* a = AddRect(name + "a");
    CShape* b = AddRect(name + "b");
    Root().Select(FALSE);
    a->Select(TRUE);
    b->Select(TRUE);
    Root().GroupSelected();
    CShape* g = Root().GetTail();
    g->SetName(name);
    g->Deselect();
    return g;
  }
  BOOL Enabled(int id) {
    BOOL on = -1;
    EXPECT_TRUE(UpdateEditCommand(*doc, id, on)) << id;
    return on;
  }

  fixtures::RecordingDocumentHost host;
  std::unique_ptr<CVelnorDoc> doc;
};

class EditCommands : public ::testing::Test, public Design {};

// ---- The table -------------------------------------------------------------------------------

TEST_F(EditCommands, TheTableHoldsEveryCommandOnceAndRoutesOthersOn) {
  const int ids[] = {ID_EDIT_DELETE,
                     ID_EDIT_DUPLICATE,
                     ID_EDIT_SELECT_ALL,
                     ID_EDIT_SELECT_INVERT,
                     ID_EDIT_UNDO,
                     ID_EDIT_REDO,
                     ID_SHAPE_ROTATE_LEFT,
                     ID_SHAPE_ROTATE_RIGHT,
                     ID_SHAPE_FLIP_VERTICAL,
                     ID_SHAPE_FLIP_HORIZONTAL,
                     ID_SHAPE_BRING_FORWARD,
                     ID_SHAPE_BRING_TO_FRONT,
                     ID_SHAPE_SEND_BACKWARD,
                     ID_SHAPE_SEND_TO_BACK,
                     ID_SHAPE_GROUP,
                     ID_SHAPE_UNGROUP,
                     ID_SHAPE_REVERSE_ENDS,
                     ID_SHAPE_PIN_TO_CENTER,
                     ID_SHAPE_ALIGN_HORIZONTAL,
                     ID_SHAPE_ALIGN_VERTICAL,
                     ID_SHAPE_ALIGN_BOTH};
  std::set<int> seen;
  for (const EditCommand& c : GetEditCommands()) {
    EXPECT_TRUE(seen.insert(c.id).second) << "twice: " << c.id;
    EXPECT_NE(c.run, nullptr);
    EXPECT_NE(c.enabled, nullptr);
  }
  EXPECT_EQ(seen, std::set<int>(std::begin(ids), std::end(ids)));
  // Commands of the view, the shell or the clipboard are not the document's to run.
  for (int other : std::vector<int>{ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_PASTE, ID_VIEW_ZOOM_ALL, 0}) {
    BOOL on = 7;
    EXPECT_FALSE(RunEditCommand(*doc, other));
    EXPECT_FALSE(UpdateEditCommand(*doc, other, on));
    EXPECT_EQ(on, 7);
  }
  EXPECT_EQ(doc->m_undo.GetSize(), 0);
}

// ---- Enable rules ----------------------------------------------------------------------------

struct EnableCase {
  const char* label;
  std::function<void(Design&)> setup;
  std::set<int> enabled;  // every other command of the table is disabled
};

// The commands enabled in every state of a fresh design.
const std::set<int> kAlways = {ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_INVERT};

std::set<int> With(std::set<int> more) {
  more.insert(kAlways.begin(), kAlways.end());
  return more;
}

const std::set<int> kOneSelected = {ID_EDIT_DELETE,        ID_EDIT_DUPLICATE,      ID_SHAPE_ROTATE_LEFT,
                                    ID_SHAPE_ROTATE_RIGHT, ID_SHAPE_FLIP_VERTICAL, ID_SHAPE_FLIP_HORIZONTAL,
                                    ID_SHAPE_REVERSE_ENDS, ID_SHAPE_PIN_TO_CENTER};
const std::set<int> kZOrder = {ID_SHAPE_BRING_FORWARD, ID_SHAPE_BRING_TO_FRONT, ID_SHAPE_SEND_BACKWARD,
                               ID_SHAPE_SEND_TO_BACK};
const std::set<int> kAlign = {ID_SHAPE_ALIGN_HORIZONTAL, ID_SHAPE_ALIGN_VERTICAL, ID_SHAPE_ALIGN_BOTH};

std::set<int> Union(std::initializer_list<std::set<int>> sets) {
  std::set<int> out;
  for (const auto& s : sets) out.insert(s.begin(), s.end());
  return out;
}

TEST(EditCommandEnable, FollowsTheSelection) {
  const EnableCase cases[] = {
      {"empty_design", [](Design&) {}, kAlways},
      {"nothing_selected", [](Design& t) { t.AddRects(3); }, kAlways},
      // One object: it cannot change places with anything.
      {"only_object_selected", [](Design& t) { t.AddRect("r1")->Select(TRUE); },
       With(Union({kOneSelected, {ID_SHAPE_GROUP}}))},
      {"one_of_two_selected",
       [](Design& t) {
         t.AddRects(2);
         t.Child(1)->Select(TRUE);
       },
       With(Union({kOneSelected, kZOrder, {ID_SHAPE_GROUP}}))},
      {"two_selected",
       [](Design& t) {
         t.AddRects(3);
         t.Child(0)->Select(TRUE);
         t.Child(2)->Select(TRUE);
       },
       With(Union({kOneSelected, kZOrder, kAlign, {ID_SHAPE_GROUP}}))},
      // A lone selected group cannot be grouped again, only dissolved.
      {"one_group_selected",
       [](Design& t) {
         t.AddRect("r1");
         t.AddGroup("g")->Select(TRUE);
       },
       With(Union({kOneSelected, kZOrder, {ID_SHAPE_UNGROUP}}))},
      {"group_and_rectangle_selected",
       [](Design& t) {
         t.AddGroup("g")->Select(TRUE);
         t.AddRect("r1")->Select(TRUE);
       },
       With(Union({kOneSelected, kZOrder, kAlign, {ID_SHAPE_GROUP, ID_SHAPE_UNGROUP}}))},
      // After an edit Undo is available at once; after undoing it, Redo.
      {"after_an_edit",
       [](Design& t) {
         t.AddRects(2);
         EditSelectAll(*t.doc);
         t.Root().Select(FALSE);
       },
       With({ID_EDIT_UNDO})},
      {"after_an_undo",
       [](Design& t) {
         t.AddRects(2);
         EditSelectAll(*t.doc);
         EditUndo(*t.doc);
       },
       With({ID_EDIT_REDO})},
  };
  for (const EnableCase& c : cases) {
    SCOPED_TRACE(c.label);
    Design t;
    c.setup(t);
    for (const EditCommand& row : GetEditCommands())
      EXPECT_EQ(t.Enabled(row.id), c.enabled.count(row.id) ? TRUE : FALSE) << "command " << row.id;
  }
}

// ---- The pattern of every command -------------------------------------------------------------

TEST_F(EditCommands, EveryEnabledCommandTakesOneSnapshotMarksModifiedAndRedrawsOnce) {
  for (const EditCommand& row : GetEditCommands()) {
    if (row.id == ID_EDIT_UNDO || row.id == ID_EDIT_REDO) continue;
    SCOPED_TRACE(row.id);
    Design t;
    t.AddGroup("g")->Select(TRUE);
    t.AddRect("r1")->Select(TRUE);
    t.AddRect("r2");
    ASSERT_TRUE(row.enabled(*t.doc));
    const std::vector<uint8_t> before = t.doc->SaveToBytes();
    EXPECT_TRUE(RunEditCommand(*t.doc, row.id));
    EXPECT_EQ(t.doc->m_undo.GetSize(), 1);
    EXPECT_TRUE(t.doc->IsModified());
    EXPECT_EQ(t.host.viewUpdates, 1);
    // The snapshot holds the design as it was before the command.
    EditUndo(*t.doc);
    EXPECT_TRUE(doc_test::SameBytes(t.doc->SaveToBytes(), before));
  }
}

TEST_F(EditCommands, DisabledCommandsReachedByAKeyLeaveDesignAndHistoryAlone) {
  // Nothing selected: among others Group (Ctrl+G, F9) must not make an empty group and
  // Ungroup (Ctrl+U) must not take a snapshot.
  AddRects(2);
  AddGroup("g");
  doc->SetModifiedFlag(FALSE);
  const std::vector<uint8_t> before = doc->SaveToBytes();
  int disabled = 0;
  for (const EditCommand& row : GetEditCommands()) {
    if (row.enabled(*doc)) continue;
    SCOPED_TRACE(row.id);
    ++disabled;
    EXPECT_TRUE(RunEditCommand(*doc, row.id));
    EXPECT_EQ(doc->m_undo.GetSize(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(host.viewUpdates, 0);
    EXPECT_TRUE(doc_test::SameBytes(doc->SaveToBytes(), before));
  }
  EXPECT_EQ(disabled, 19);
  ShapeGroup(*doc);
  EXPECT_EQ(ChildNames(Root()), (std::vector<std::string>{"r1", "r2", "g"}));
}

TEST_F(EditCommands, UngroupOfASelectionWithoutGroupsTakesNoSnapshot) {
  AddRects(2);
  Child(0)->Select(TRUE);
  ShapeUngroup(*doc);
  EXPECT_EQ(doc->m_undo.GetSize(), 0);
  EXPECT_FALSE(doc->IsModified());
}

// ---- What the commands do --------------------------------------------------------------------

TEST_F(EditCommands, EachCommandAppliesItsOperationToTheSelection) {
  struct Case {
    int id;
    std::function<void(Design&)> check;
  };
  const Case cases[] = {
      {ID_EDIT_DELETE,
       [](Design& t) {
         EXPECT_EQ(ChildNames(t.Root()), (std::vector<std::string>{"r2", "r4"}));
       }},
      {ID_EDIT_DUPLICATE,
       [](Design& t) {
         ASSERT_EQ(t.Root().GetChildCount(), 6);
         EXPECT_NEAR(t.Child(4)->GetPinX(), 1500, 1e-9);
         EXPECT_NEAR(t.Child(4)->GetPinY(), 500, 1e-9);
         EXPECT_EQ(t.Child(0)->GetSelectionState(), 0);
         EXPECT_EQ(t.Child(4)->GetSelectionState(), 1);
       }},
      {ID_EDIT_SELECT_ALL, [](Design& t) { EXPECT_EQ(t.Root().CountSelected(), 4); }},
      {ID_EDIT_SELECT_INVERT,
       [](Design& t) {
         EXPECT_EQ(t.Child(0)->GetSelectionState(), 0);
         EXPECT_NE(t.Child(1)->GetSelectionState(), 0);
         EXPECT_NE(t.Child(3)->GetSelectionState(), 0);
       }},
      {ID_SHAPE_ROTATE_LEFT, [](Design& t) { EXPECT_EQ(t.Child(0)->GetAngle(), 90); }},
      {ID_SHAPE_ROTATE_RIGHT, [](Design& t) { EXPECT_EQ(t.Child(2)->GetAngle(), -90); }},
      {ID_SHAPE_FLIP_VERTICAL, [](Design& t) { EXPECT_EQ(t.Child(0)->m_mirror, MIRROR_Y); }},
      {ID_SHAPE_FLIP_HORIZONTAL,
       [](Design& t) {
         EXPECT_EQ(t.Child(2)->m_mirror, MIRROR_X);
         EXPECT_EQ(t.Child(1)->m_mirror, 0);
       }},
      {ID_SHAPE_BRING_FORWARD,
       [](Design& t) {
         EXPECT_EQ(ChildNames(t.Root()), (std::vector<std::string>{"r2", "r1", "r4", "r3"}));
       }},
      {ID_SHAPE_BRING_TO_FRONT,
       [](Design& t) {
         EXPECT_EQ(ChildNames(t.Root()), (std::vector<std::string>{"r2", "r4", "r1", "r3"}));
       }},
      {ID_SHAPE_SEND_BACKWARD,
       [](Design& t) {
         EXPECT_EQ(ChildNames(t.Root()), (std::vector<std::string>{"r1", "r3", "r2", "r4"}));
       }},
      {ID_SHAPE_SEND_TO_BACK,
       [](Design& t) {
         EXPECT_EQ(ChildNames(t.Root()), (std::vector<std::string>{"r1", "r3", "r2", "r4"}));
       }},
      {ID_SHAPE_GROUP,
       [](Design& t) {
         EXPECT_EQ(ChildNames(t.Root()), (std::vector<std::string>{"r2", "r4", "List"}));
       }},
      {ID_SHAPE_REVERSE_ENDS,
       [](Design& t) {
         EXPECT_EQ(ContourSideOf(t.Child(0)->m_mode), MODE_DIR_RIGHT);
         EXPECT_EQ(ContourSideOf(t.Child(1)->m_mode), MODE_DIR_LEFT);
       }},
      {ID_SHAPE_PIN_TO_CENTER,
       [](Design& t) {
         EXPECT_NEAR(t.Child(0)->GetPinX(), 1200, 1e-9);
         EXPECT_NEAR(t.Child(0)->GetPinY(), 1100, 1e-9);
         EXPECT_EQ(t.Child(0)->m_pinFracX, 0.5);
         EXPECT_NEAR(t.Child(0)->GetLeft(), 1000, 1e-9);
       }},
      // The primary is r1 at (1000, 1000); r3 sits at (3000, 1400).
      {ID_SHAPE_ALIGN_HORIZONTAL,
       [](Design& t) {
         EXPECT_NEAR(t.Child(2)->GetPinX(), 1000, 1e-9);
         EXPECT_NEAR(t.Child(2)->GetPinY(), 1400, 1e-9);
       }},
      {ID_SHAPE_ALIGN_VERTICAL,
       [](Design& t) {
         EXPECT_NEAR(t.Child(2)->GetPinX(), 3000, 1e-9);
         EXPECT_NEAR(t.Child(2)->GetPinY(), 1000, 1e-9);
       }},
      {ID_SHAPE_ALIGN_BOTH,
       [](Design& t) {
         EXPECT_NEAR(t.Child(2)->GetPinX(), 1000, 1e-9);
         EXPECT_NEAR(t.Child(2)->GetPinY(), 1000, 1e-9);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Design t;
    t.AddRects(4);
    t.Child(2)->MoveTo(3000, 1400, 1);
    // r1's pin sits at its bottom-left corner until Move pin to center: its box is
    // 1000..1400 x 1000..1200.
    t.Child(0)->SetPinFraction(0, 0);
    t.Child(0)->MoveTo(1000, 1000, 1);
    t.Child(0)->Select(TRUE);
    t.Child(2)->Select(TRUE);
    ASSERT_TRUE(RunEditCommand(*t.doc, c.id));
    c.check(t);
  }
}

TEST_F(EditCommands, UngroupDissolvesTheSelectedGroup) {
  AddRect("r1");
  AddGroup("g")->Select(TRUE);
  ShapeUngroup(*doc);
  EXPECT_EQ(ChildNames(Root()), (std::vector<std::string>{"r1", "ga", "gb"}));
  EXPECT_EQ(doc->m_undo.GetSize(), 1);
}

// ---- Undo and redo ---------------------------------------------------------------------------

// Edit k duplicates the selected marker, so the state after edit k has k + 1 objects.
class UndoHistory : public EditCommands {
 protected:
  void SetUp() override { Restart(); }
  void Restart() {
    doc->OnNewDocument();
    AddRect("m")->Select(TRUE);
    doc->SetModifiedFlag(FALSE);
  }
  void Edits(int n) {
    for (int i = 0; i < n; ++i) EditDuplicate(*doc);
  }
  int Count() { return Root().GetChildCount(); }
};

TEST_F(UndoHistory, OneEditUndoneAndRedone) {
  EXPECT_FALSE(CanEditUndo(*doc));
  EXPECT_FALSE(CanEditRedo(*doc));
  Edits(1);
  EXPECT_TRUE(CanEditUndo(*doc));
  EditUndo(*doc);
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(CanEditUndo(*doc));
  EXPECT_TRUE(CanEditRedo(*doc));
  EditRedo(*doc);
  EXPECT_EQ(Count(), 2);
  EXPECT_FALSE(CanEditRedo(*doc));
  // The redone state still carries its selection: the copy, not the source.
  EXPECT_EQ(Child(0)->GetSelectionState(), 0);
  EXPECT_EQ(Child(1)->GetSelectionState(), 1);
}

TEST_F(UndoHistory, ANewEditAfterUndoingDropsTheUndoneStates) {
  Edits(2);
  EditUndo(*doc);
  EditUndo(*doc);
  EXPECT_EQ(Count(), 1);
  Edits(1);
  EXPECT_FALSE(CanEditRedo(*doc));
  EXPECT_EQ(Count(), 2);
  EditUndo(*doc);
  EXPECT_EQ(Count(), 1);
  EditRedo(*doc);
  EXPECT_EQ(Count(), 2);
  EXPECT_FALSE(CanEditRedo(*doc));
}

TEST_F(UndoHistory, PastTheLimitNineteenStepsBackRemain) {
  struct Case {
    int edits;
    int undos;
    int count;  // objects afterwards: the state after edit count - 1
    bool canUndo;
    int redos;
    int countAfterRedo;
    bool canRedo;
  };
  const Case cases[] = {
      // 21 edits, 20 undos: the last undo that changes anything reaches the state after edit 2.
      {21, 20, 3, false, 19, 22, false},
      {25, 25, 7, false, 0, 7, true},
      {20, 20, 2, false, 19, 21, false},
      // Below the limit every edit can be undone.
      {19, 19, 1, false, 19, 20, false},
      {5, 2, 4, true, 5, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edits);
    Restart();
    Edits(c.edits);
    ASSERT_EQ(Count(), c.edits + 1);
    for (int i = 0; i < c.undos; ++i) EditUndo(*doc);
    EXPECT_EQ(Count(), c.count);
    EXPECT_EQ(CanEditUndo(*doc), c.canUndo ? TRUE : FALSE);
    EXPECT_LE(doc->m_undo.GetSize(), 20);
    for (int i = 0; i < c.redos; ++i) EditRedo(*doc);
    EXPECT_EQ(Count(), c.countAfterRedo);
    EXPECT_EQ(CanEditRedo(*doc), c.canRedo ? TRUE : FALSE);
  }
}

TEST_F(UndoHistory, ModifiedFlagThroughEditsUndoAndSave) {
  doc_test::TempDir dir;
  EXPECT_FALSE(doc->IsModified());
  // Select All on a design changes only the selection, yet is an edit to save.
  EditSelectAll(*doc);
  EXPECT_TRUE(doc->IsModified());
  ASSERT_TRUE(doc->OnSaveDocument(dir / "a.vnx"));
  EXPECT_FALSE(doc->IsModified());
  // The undo's pending snapshot marks the design modified again.
  EditUndo(*doc);
  EXPECT_TRUE(doc->IsModified());
  ASSERT_TRUE(doc->OnSaveDocument(dir / "a.vnx"));
  // Redo does not.
  EditRedo(*doc);
  EXPECT_FALSE(doc->IsModified());
  Edits(1);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(UndoHistory, SelectAllOnAnEmptyDesignIsAnEditToSave) {
  doc->OnNewDocument();
  EditSelectAll(*doc);
  EXPECT_EQ(doc->m_undo.GetSize(), 1);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(UndoHistory, PanelCommentAndBoxSurviveUndoAndRedo) {
  Edits(1);
  // The panel dialog writes these outside the undo history.
  Root().SetDescription("Front panel, rev B");
  Root().SetRectXYXY(0, 0, 30000, 12000);
  EditUndo(*doc);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Root().GetDescription(), "Front panel, rev B");
  EXPECT_EQ(Root().GetRect(), CDRect(0, 12000, 30000, 0));
  EditRedo(*doc);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Root().GetDescription(), "Front panel, rev B");
  EXPECT_EQ(Root().GetRect(), CDRect(0, 12000, 30000, 0));
}

TEST_F(UndoHistory, UndoAndRedoWithNothingToDoChangeNothing) {
  const std::vector<uint8_t> before = doc->SaveToBytes();
  EditUndo(*doc);
  EditRedo(*doc);
  EXPECT_EQ(doc->m_undo.GetSize(), 0);
  EXPECT_EQ(host.viewUpdates, 0);
  EXPECT_TRUE(doc_test::SameBytes(doc->SaveToBytes(), before));
}

}  // namespace

namespace {

// ---- Pointers into the design ------------------------------------------------------------------

TEST_F(EditCommands, EveryStepThatMayFreeShapesMakesKeptPointersStale) {
  doc_test::TempDir dir;
  AddRects(2);
  Child(0)->Select(TRUE);
  ASSERT_TRUE(doc->OnSaveDocument(dir / "d.vnx"));
  struct Step {
    const char* label;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"delete", [&] { EditDelete(*doc); }},
      {"undo", [&] { EditUndo(*doc); }},
      {"redo", [&] { EditRedo(*doc); }},
      {"select_all", [&] { EditSelectAll(*doc); }},
      {"ungroup_after_group",
       [&] {
         ShapeGroup(*doc);
         ShapeUngroup(*doc);
       }},
      {"new", [&] { doc->OnNewDocument(); }},
      {"open",
       [&] { ASSERT_TRUE(doc->OnOpenDocument(dir / "d.vnx")) << ::testing::PrintToString(host.MessageTexts()); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    const uint64_t before = doc->GetShapeGeneration();
    s.run();
    EXPECT_NE(doc->GetShapeGeneration(), before);
  }
  // A snapshot alone frees nothing: the view keeps editing the shape it holds.
  const uint64_t before = doc->GetShapeGeneration();
  doc->SaveUndoSnapshot();
  EXPECT_EQ(doc->GetShapeGeneration(), before);
  // A refused command neither.
  doc->OnNewDocument();
  const uint64_t empty = doc->GetShapeGeneration();
  EditDelete(*doc);
  EXPECT_EQ(doc->GetShapeGeneration(), empty);
}

}  // namespace

namespace {

// ---- Routing ---------------------------------------------------------------------------------

TEST_F(EditCommands, TheRoutingTargetRunsAndUpdatesOnlyTheEditingCommands) {
  CEditCommandTarget target(*doc);
  AddRects(2);
  CCmdUI group, redo, save;
  EXPECT_TRUE(target.UpdateCommand(ID_SHAPE_GROUP, group));
  EXPECT_EQ(group.enabled, false);
  EXPECT_FALSE(target.UpdateCommand(ID_FILE_SAVE, save));
  EXPECT_FALSE(save.enabled.has_value());
  EXPECT_FALSE(target.HandleCommand(ID_FILE_SAVE));

  EXPECT_TRUE(target.HandleCommand(ID_EDIT_SELECT_ALL));
  EXPECT_TRUE(target.UpdateCommand(ID_SHAPE_GROUP, group));
  EXPECT_EQ(group.enabled, true);
  EXPECT_TRUE(target.HandleCommand(ID_SHAPE_GROUP));
  EXPECT_EQ(ChildNames(Root()), (std::vector<std::string>{"List"}));
  EXPECT_TRUE(target.HandleCommand(ID_EDIT_UNDO));
  EXPECT_EQ(ChildNames(Root()), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_TRUE(target.UpdateCommand(ID_EDIT_REDO, redo));
  EXPECT_EQ(redo.enabled, true);
}

}  // namespace

namespace {

// ---- Nesting ---------------------------------------------------------------------------------

// Levels of lists from the root down to the deepest, the root counted.
int ListLevels(const CShape& s) {
  if (!s.IsGroup()) return 0;
  int deepest = 0;
  for (const CShape* c = static_cast<const CShapeList&>(s).GetHead(); c != nullptr; c = c->NextSibling())
    deepest = std::max(deepest, ListLevels(*c));
  return deepest + 1;
}

TEST_F(EditCommands, GroupStopsAtTheNestingTheReaderAcceptsAndWhatItMadeOpensAgain) {
  // A stack of groups a few levels short of the limit, each holding the one below.
  CShape* inner = new CmyRect;
  static_cast<CmyRect*>(inner)->SetRectXYXY(100, 100, 300, 200);
  for (int level = 0; level < kMaxGroupNesting - 8; ++level) {
    auto* g = new CShapeList;
    g->SetRectFromCDRect(CDRect(100, 100, 300, 200));
    g->AddTail(inner, 0);
    inner = g;
  }
  Root().AddTail(inner, 0);
  // Each command groups the group made before with a new rectangle, until one is refused.
  int refused = 0;
  for (int step = 0; step < 12; ++step) {
    AddRect("r");
    Root().Select(TRUE);
    const int undoBefore = doc->m_undo.GetSize();
    const size_t shownBefore = host.messages.shown.size();
    ShapeGroup(*doc);
    if (host.messages.shown.size() > shownBefore) {
      ++refused;
      // Refused: no snapshot, nothing grouped.
      EXPECT_EQ(doc->m_undo.GetSize(), undoBefore);
      EXPECT_GT(Root().GetChildCount(), 1);
    }
  }
  EXPECT_EQ(ListLevels(Root()), kMaxGroupNesting);
  EXPECT_EQ(refused, 5);
  ASSERT_FALSE(host.messages.shown.empty());
  EXPECT_NE(host.messages.shown.back().text.find("nested too deeply"), std::string::npos);

  // Saved, it opens again with every level.
  const std::vector<uint8_t> saved = doc->SaveToBytes();
  CVelnorDoc again;
  ASSERT_TRUE(again.OpenFromBytes(saved, "deep.vnx"));
  EXPECT_EQ(ListLevels(*again.m_rootList), kMaxGroupNesting);
}

}  // namespace
