// The undo history: the stack itself, the walk through it with the 20-snapshot limit, and the
// modified flag through edits, undo, redo and save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_test_support.h"
#include "document/undo_stack.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"

namespace {

using doc_test::AddGroup;
using doc_test::ChildNames;

std::unique_ptr<CShapeList> Snapshot(const std::string& name) {
  auto list = std::make_unique<CShapeList>();
  list->SetName(name);
  return list;
}

TEST(UndoStack, EmptyStackStepsNowhere) {
  CUndoStack stack;
  const CShapeList* out = reinterpret_cast<const CShapeList*>(0x1);
  EXPECT_FALSE(stack.CanUndo());
  EXPECT_FALSE(stack.CanRedo());
  EXPECT_FALSE(stack.StepBack(out));
  EXPECT_FALSE(stack.StepForward(out));
  EXPECT_EQ(out, reinterpret_cast<const CShapeList*>(0x1));
  EXPECT_FALSE(stack.IsDirty());
}

TEST(UndoStack, PushDropsRedoStatesAndTheOldest) {
  // A snapshot handed over whole, or copied from the design by the stack.
  struct Way {
    const char* what;
    void (*push)(CUndoStack& stack, const std::string& name);
  };
  const Way ways[] = {
      {"Push", [](CUndoStack& stack, const std::string& name) { stack.Push(Snapshot(name)); }},
      {"PushCopyOf", [](CUndoStack& stack, const std::string& name) { stack.PushCopyOf(*Snapshot(name)); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    CUndoStack stack;
    for (int i = 0; i < 3; ++i) way.push(stack, "S" + std::to_string(i));
    const CShapeList* out = nullptr;
    ASSERT_TRUE(stack.StepBack(out));
    EXPECT_EQ(out->GetName(), "S1");
    EXPECT_FALSE(stack.IsDirty());
    ASSERT_TRUE(stack.StepBack(out));
    EXPECT_EQ(out->GetName(), "S0");
    EXPECT_FALSE(stack.CanUndo());
    ASSERT_TRUE(stack.StepForward(out));
    EXPECT_EQ(out->GetName(), "S1");
    EXPECT_EQ(stack.GetCursor(), 1);
    // The push drops indices 0 and 1 (S2 and the shown S1): [new, S0].
    way.push(stack, "new");
    EXPECT_EQ(stack.GetSize(), 2);
    EXPECT_EQ(stack.GetCursor(), 0);
    EXPECT_TRUE(stack.IsDirty());
    EXPECT_FALSE(stack.CanRedo());
    ASSERT_TRUE(stack.StepBack(out));
    EXPECT_EQ(out->GetName(), "S0");
    ASSERT_TRUE(stack.StepForward(out));
    EXPECT_EQ(out->GetName(), "new");
    for (int i = 0; i < 30; ++i) way.push(stack, "L" + std::to_string(i));
    EXPECT_EQ(stack.GetSize(), 20);
    EXPECT_FALSE(stack.CanRedo());
    int steps = 0;
    std::string names;
    while (stack.StepBack(out)) {
      ++steps;
      names += out->GetName() + " ";
    }
    EXPECT_EQ(steps, 19);
    EXPECT_EQ(names, "L28 L27 L26 L25 L24 L23 L22 L21 L20 L19 L18 L17 L16 L15 L14 L13 L12 L11 L10 ");
    stack.Clear();
    EXPECT_EQ(stack.GetSize(), 0);
    EXPECT_EQ(stack.GetCursor(), 0);
    EXPECT_FALSE(stack.IsDirty());
  }
}

// The design's state is the list of its root's children; edit k appends a group "Ek".
class UndoWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }
  void Edit() {
    doc.SaveUndoSnapshot();
    AddGroup(*doc.m_rootList, "E" + std::to_string(++edits));
  }
  // The state after edit k.
  static std::vector<std::string> State(int k) {
    std::vector<std::string> names;
    for (int i = 1; i <= k; ++i) names.push_back("E" + std::to_string(i));
    return names;
  }
  std::vector<std::string> Now() { return ChildNames(*doc.m_rootList); }

  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
  int edits = 0;
};

TEST_F(UndoWalkTest, TheWalkThroughTheStack) {
  EXPECT_FALSE(doc.IsUndoEnabled());
  Edit();
  EXPECT_TRUE(doc.IsUndoEnabled());  // the pending snapshot
  EXPECT_FALSE(doc.IsRedoEnabled());
  Edit();
  doc.UndoStep();
  EXPECT_EQ(Now(), State(1));
  EXPECT_EQ(doc.m_undo.GetSize(), 3);
  doc.UndoStep();
  EXPECT_EQ(Now(), State(0));
  EXPECT_FALSE(doc.IsUndoEnabled());
  doc.RedoStep();
  EXPECT_EQ(Now(), State(1));
  doc.RedoStep();
  EXPECT_EQ(Now(), State(2));
  EXPECT_FALSE(doc.IsRedoEnabled());
  doc.RedoStep();  // nothing to redo: nothing changes
  EXPECT_EQ(Now(), State(2));

  // Back to R1 and a new edit: R2 can no longer be redone.
  doc.UndoStep();
  EXPECT_EQ(Now(), State(1));
  doc.SaveUndoSnapshot();
  AddGroup(*doc.m_rootList, "new");
  EXPECT_EQ(doc.m_undo.GetSize(), 2);
  EXPECT_FALSE(doc.IsRedoEnabled());
  doc.UndoStep();
  EXPECT_EQ(Now(), State(1));
  doc.UndoStep();
  EXPECT_EQ(Now(), State(0));
  doc.RedoStep();
  doc.RedoStep();
  EXPECT_EQ(Now(), (std::vector<std::string>{"E1", "new"}));
}

TEST_F(UndoWalkTest, TwentyOneEditsGiveNineteenUndos) {
  for (int i = 0; i < 21; ++i) Edit();
  int changed = 0;
  for (int i = 0; i < 20; ++i) {
    const auto before = Now();
    doc.UndoStep();
    if (Now() != before) ++changed;
  }
  EXPECT_EQ(changed, 19);
  EXPECT_EQ(Now(), State(2));
  EXPECT_FALSE(doc.IsUndoEnabled());
  for (int i = 0; i < 19; ++i) doc.RedoStep();
  EXPECT_EQ(Now(), State(21));
}

TEST_F(UndoWalkTest, TwentyFiveEditsKeepTheTwentyNewest) {
  for (int i = 0; i < 25; ++i) Edit();
  EXPECT_EQ(doc.m_undo.GetSize(), 20);
  doc.UndoStep();  // pushes the current state and drops the oldest
  EXPECT_EQ(doc.m_undo.GetSize(), 20);
  int more = 0;
  while (doc.IsUndoEnabled()) {
    doc.UndoStep();
    ++more;
  }
  EXPECT_EQ(more, 18);
  EXPECT_EQ(Now(), State(6));
}

TEST_F(UndoWalkTest, HugeTextKeepsTheHistoryWithinItsMemoryLimit) {
  // A panel comment of 3 MB under a 10 MB limit that no edit changes: every snapshot shares it,
  // so it is counted once and the whole history fits.
  constexpr size_t kText = size_t{3} << 20;
  doc.m_undo.SetMemoryLimit(size_t{10} << 20);
  doc.m_rootList->SetDescription(std::string(kText, 'c'));
  for (int i = 0; i < 20; ++i) Edit();
  EXPECT_EQ(doc.m_undo.GetSize(), 20);
  EXPECT_GE(doc.m_undo.GetMemoryUse(), kText);
  EXPECT_LT(doc.m_undo.GetMemoryUse(), 2 * kText);
  int undos = 0;
  while (doc.IsUndoEnabled()) {
    doc.UndoStep();
    ++undos;
  }
  EXPECT_EQ(undos, 19);
  EXPECT_EQ(Now(), State(1));
  for (int i = 0; i < 19; ++i) doc.RedoStep();
  EXPECT_EQ(Now(), State(20));
  EXPECT_EQ(doc.m_rootList->GetDescription().size(), kText);
  doc.m_undo.Clear();
  EXPECT_EQ(doc.m_undo.GetMemoryUse(), 0u);
}

TEST_F(UndoWalkTest, HugeTextThatEveryEditChangesKeepsTheHistoryWithinItsMemoryLimit) {
  // A description of 3 MB that each edit replaces, under a 10 MB limit: three snapshots fit, and
  // the walk back over them restores each text; text that alone exceeds the limit still leaves
  // one undo step.
  constexpr size_t kText = size_t{3} << 20;
  doc.m_undo.SetMemoryLimit(size_t{10} << 20);
  Edit();
  for (int i = 0; i < 19; ++i) {
    doc.m_rootList->GetHead()->SetDescription(std::string(kText, static_cast<char>('a' + i)));
    Edit();
  }
  EXPECT_EQ(doc.m_undo.GetSize(), 3);
  EXPECT_LE(doc.m_undo.GetMemoryUse(), size_t{10} << 20);
  EXPECT_GE(doc.m_undo.GetMemoryUse(), 3 * kText);
  const auto text = [&] { return doc.m_rootList->GetHead()->GetDescription(); };
  for (int k : {19, 18, 17}) {
    doc.UndoStep();  // the first pushes the state shown, which shares the newest text
    EXPECT_EQ(Now(), State(k));
    EXPECT_EQ(text(), std::string(kText, static_cast<char>('a' + k - 1)));
  }
  EXPECT_FALSE(doc.IsUndoEnabled());
  for (int i = 0; i < 3; ++i) doc.RedoStep();
  EXPECT_EQ(Now(), State(20));
  EXPECT_EQ(text(), std::string(kText, 's'));

  doc.m_undo.SetMemoryLimit(kText / 2);
  Edit();
  EXPECT_EQ(doc.m_undo.GetSize(), 2);
  doc.UndoStep();
  EXPECT_EQ(Now(), State(20));
}

TEST_F(UndoWalkTest, UndoTwiceThenEditDropsTheUndoneStates) {
  for (int i = 0; i < 3; ++i) Edit();
  doc.UndoStep();
  doc.UndoStep();
  EXPECT_EQ(Now(), State(1));
  EXPECT_TRUE(doc.IsRedoEnabled());
  doc.SaveUndoSnapshot();
  EXPECT_FALSE(doc.IsRedoEnabled());
  doc.RedoStep();
  EXPECT_EQ(Now(), State(1));
}

TEST_F(UndoWalkTest, ModifiedFlagThroughEditsUndoAndSave) {
  doc_test::TempDir dir;
  const auto path = dir / "m.vnx";
  ASSERT_TRUE(doc.OnSaveDocument(path));
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(doc.IsUndoEnabled());
  EXPECT_FALSE(doc.IsRedoEnabled());

  Edit();
  EXPECT_TRUE(doc.IsModified());
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_FALSE(doc.IsModified());
  // The undo's pending snapshot marks the design modified again.
  doc.UndoStep();
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(Now(), State(0));
  ASSERT_TRUE(doc.OnSaveDocument(path));
  // A redo does not.
  doc.RedoStep();
  EXPECT_EQ(Now(), State(1));
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(UndoWalkTest, SelectAllOnAnEmptyDesignIsAnEdit) {
  doc.SaveUndoSnapshot();
  doc.m_rootList->Select(TRUE);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.IsUndoEnabled());
}

TEST_F(UndoWalkTest, UndoRestoresTheSelectionAndKeepsSnapshotsApart) {
  Edit();
  Edit();
  doc.m_rootList->GetHead()->Select(TRUE);
  doc.SaveUndoSnapshot();
  doc.m_rootList->GetHead()->Select(FALSE);
  doc.m_rootList->GetHead()->SetName("renamed");
  doc.UndoStep();
  ASSERT_EQ(Now(), State(2));
  EXPECT_EQ(doc.m_rootList->GetHead()->GetSelectionState(), 1);
  EXPECT_EQ(doc.m_rootList->GetHead()->GetParent(), doc.m_rootList.get());
  // Changing the design after the undo leaves the snapshot it came from alone.
  doc.m_rootList->GetHead()->SetName("changed again");
  doc.RedoStep();
  EXPECT_EQ(Now(), (std::vector<std::string>{"renamed", "E2"}));
  doc.UndoStep();
  EXPECT_EQ(Now(), State(2));
}

TEST_F(UndoWalkTest, UndoKeepsThePanelCommentAndBox) {
  Edit();
  // The panel dialog writes the comment and the panel box outside the undo history.
  doc.m_rootList->m_description = "new comment";
  doc.m_panelSize = CSize{30000, 20000};
  doc.m_rootList->SetRectFromCDRect(doc.GetPanelRect());
  doc.UndoStep();
  EXPECT_EQ(Now(), State(0));
  EXPECT_EQ(doc.m_rootList->m_description, "new comment");
  EXPECT_EQ(doc.m_rootList->m_width, 30000);
  EXPECT_EQ(doc.m_rootList->m_pinX, 15000);
  doc.RedoStep();
  EXPECT_EQ(Now(), State(1));
  EXPECT_EQ(doc.m_rootList->m_description, "new comment");
  EXPECT_EQ(doc.m_rootList->m_height, 20000);
}

TEST_F(UndoWalkTest, OpenClearsTheHistoryAndAFailedOpenKeepsIt) {
  const std::vector<uint8_t> file = doc.SaveToBytes();
  Edit();
  Edit();
  doc.UndoStep();
  EXPECT_FALSE(doc.OpenFromBytes({file.begin(), file.begin() + 100}, "short.vnx"));
  EXPECT_TRUE(doc.IsRedoEnabled());
  doc.RedoStep();
  EXPECT_EQ(Now(), State(2));
  ASSERT_TRUE(doc.OpenFromBytes(file, "whole.vnx"));
  EXPECT_FALSE(doc.IsUndoEnabled());
  EXPECT_FALSE(doc.IsRedoEnabled());
  EXPECT_EQ(doc.m_undo.GetSize(), 0);
}

}  // namespace
