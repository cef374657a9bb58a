// Copy, cut and paste through the clipboard's private format: the block's layout against bytes
// made by hand, every registered kind travelling byte for byte, paste into another design,
// the selection and the offset of pasted objects, one undo step per paste and cut, a busy
// clipboard, and malformed blocks from outside ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/shape_list.h"
#include "design_bytes.h"
#include "doc_test_support.h"
#include "document/clipboard_block.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "platform/archive.h"
#include "platform/type_registry.h"
#include "shapes/my_rect.h"

namespace {

using design_bytes::ListNode;
using doc_test::ChildNames;
using doc_test::SameBytes;
using fixtures::RecordBytes;

// A new design with a recording host whose clipboard is in memory.
struct Design {
  Design() : doc(std::make_unique<CVelnorDoc>(&host)) { doc->OnNewDocument(); }

  // Looked up at each call, so the result follows m_rootList if an undo or a new document puts
  // another list there.
  CShapeList& Root() { return *doc->m_rootList; }
  // A 4 mm x 2 mm rectangle centred on (x, y).
  CShape* AddRect(const std::string& name, double x, double y) {
    // Coordinates are in 1/100 mm, so AddRect("a", 1000, 1000) spans 800 to 1200 across and 900 to
    // 1100 up. The root list takes ownership of the rectangle; the returned pointer is only for
    // use while the list holds it.
    auto* r = new CmyRect;
    r->SetRectXYXY(x - 200, y - 100, x + 200, y + 100);
    r->SetName(name);
    Root().AddTail(r, 0);
    return r;
  }
  // This design's own clipboard, even when host.clipboard has been pointed at another design's or
  // set to null. The document works through host.clipboard, so tests that share or remove a
  // clipboard change that pointer.
  MemoryClipboard& Clipboard() { return host.ownClipboard; }
  // What the design would save, its undo history and modified flag.
  doc_test::DocState State() { return doc_test::DocState::Of(*doc); }

  // Declared before doc because the document is given its address: members are built in this order
  // and destroyed in reverse, so the host is there for the document's whole life.
  fixtures::RecordingDocumentHost host;
  std::unique_ptr<CVelnorDoc> doc;
};

// The bytes start with the kind's tag and include the selection state. Two records of equal
// objects therefore match only if both are selected in the same way.
std::vector<uint8_t> RecordOf(CShape& shape) {
  CArchive ar;
  shape.Serialize(ar);
  return ar.TakeBytes();
}

// An object of the kind of tag as a user leaves one: a box, a name, a description.
std::unique_ptr<CShape> SampleOf(int32_t tag, int i) {
  std::unique_ptr<CShape> s = TypeRegistry<CShape>::Instance().Create(tag);
  // The index varies the box so that a mixed-up object shows. Object 0 spans 1000 to 2500 by 2000
  // to 2800, object 2 spans 1600 to 3100 by 2000 to 3000.
  s->SetRectXYXY(1000 + 300 * i, 2000, 2500 + 300 * i, 2800 + 100 * i);
  s->SetName("Object " + std::to_string(i));
  s->SetDescription("of kind " + std::to_string(tag));
  return s;
}

// Every kind a block can carry: whatever is registered, including kinds added later.
std::vector<int32_t> RegisteredKinds() { return TypeRegistry<CShape>::Instance().Tags(); }

// The block's own bytes, count first, each record as a list record writes its children.
std::vector<uint8_t> BlockBytes(const std::vector<ListNode>& objects, int32_t count) {
  // The count is passed apart from the objects so that a test can make the two disagree, such as
  // count 2 before a single record.
  RecordBytes b;
  b.I32(count);
  for (const ListNode& n : objects) design_bytes::AppendListRecord(b, n);
  return b.Bytes();
}

// The block of a copy of two top-level objects: a primary group holding a group with a rectangle
// (members relative to their group), and a secondary rectangle.
std::vector<ListNode> TwoObjects() {
  // The tag is left at its default, which is the group's; the rectangles below set tag 3.
  ListNode outer;
  outer.shape.name = "Outer";
  outer.shape.state = 0x201;  // primary
  outer.shape.width = 6000;
  outer.shape.height = 3000;
  outer.shape.pinX = 5000;
  outer.shape.pinY = 4000;
  outer.shape.pinFracX = 0.5;
  outer.shape.pinFracY = 0.5;
  ListNode inner;
  inner.shape.name = "Inner";
  inner.shape.state = 0x201;
  // Fractions of the outer group's box: 0.5 of 6000 is 3000 wide and 0.25 of 3000 is 750 high. The
  // knob is in turn a fraction of this group, 0.4 of 3000 being 1200 wide.
  inner.shape.width = 0.5;
  inner.shape.height = 0.25;
  inner.shape.pinX = 0.25;
  inner.shape.pinY = 0.75;
  inner.shape.pinFracX = 0.5;
  inner.shape.pinFracY = 0.5;
  ListNode knob;
  knob.tag = 3;
  knob.shape.name = "Knob";
  knob.shape.state = 0x201;
  // The low byte, 0x20, is the machining type MT_THRU_HOLE.
  knob.shape.mode = 0x40220;
  knob.shape.width = 0.4;
  knob.shape.height = 0.5;
  knob.shape.pinX = 0.5;
  knob.shape.pinY = 0.5;
  knob.shape.pinFracX = 0.5;
  knob.shape.pinFracY = 0.5;
  inner.children.push_back(knob);
  outer.children.push_back(inner);
  ListNode cut;
  cut.tag = 3;
  cut.shape.name = "Cut-out";
  cut.shape.state = 0x202;  // secondary
  cut.shape.mode = 0x40220;
  cut.shape.width = 400;
  cut.shape.height = 200;
  cut.shape.pinX = 9000;
  cut.shape.pinY = 1000;
  cut.shape.pinFracX = 0.5;
  cut.shape.pinFracY = 0.5;
  return {outer, cut};
}

// ---- The block -------------------------------------------------------------------------------

TEST(ClipboardBlock, ABlockMadeByHandReadsAndWritesBackByteForByte) {
  const std::vector<uint8_t> block = BlockBytes(TwoObjects(), 2);
  std::vector<std::unique_ptr<CShape>> objects = ReadClipboardBlock(block);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->GetType(), SHAPE_GROUP);
  EXPECT_EQ(objects[0]->GetName(), "Outer");
  EXPECT_EQ(objects[1]->GetType(), SHAPE_RECT);
  EXPECT_EQ(objects[1]->GetName(), "Cut-out");
  std::vector<CShape*> order = {objects[0].get(), objects[1].get()};
  // The expected bytes come from neither the reader nor the writer, so a mistake they share cannot
  // cancel itself out as it could in a plain round trip.
  EXPECT_TRUE(SameBytes(WriteClipboardBlock(order), block));
}

TEST(ClipboardBlock, CopyWritesTheSelectedTopLevelObjectsInChainOrder) {
  // The objects of the hand-made block in a design, with unselected ones before and between:
  // the copy holds the two selected ones alone, as they were.
  Design d;
  // Deselected explicitly, so the expected block does not depend on the selection state a new
  // rectangle starts with.
  d.AddRect("Before", 3000, 3000)->Deselect();
  std::vector<std::unique_ptr<CShape>> objects = ReadClipboardBlock(BlockBytes(TwoObjects(), 2));
  ASSERT_EQ(objects.size(), 2u);
  // The list takes over the released object. No Select call follows: the states 1 and 2 read from
  // the records are the selection being copied, and selecting again could change the state bytes
  // that are compared below.
  d.Root().AddTail(objects[0].release(), 0);
  d.AddRect("Between", 3000, 3000)->Deselect();
  d.Root().AddTail(objects[1].release(), 0);
  ASSERT_TRUE(d.doc->CopyToClipboard());
  ASSERT_TRUE(d.Clipboard().block.has_value());
  EXPECT_TRUE(SameBytes(*d.Clipboard().block, BlockBytes(TwoObjects(), 2)));
  EXPECT_FALSE(d.Clipboard().isOpen) << "closed after the copy";
}

TEST(ClipboardBlock, EveryRegisteredKindTravelsByteForByte) {
  const std::vector<int32_t> kinds = RegisteredKinds();
  ASSERT_FALSE(kinds.empty());
  for (size_t i = 0; i < kinds.size(); ++i) {
    const int32_t tag = kinds[i];
    SCOPED_TRACE("kind " + std::to_string(tag));
    std::unique_ptr<CShape> sample = SampleOf(tag, static_cast<int>(i));
    // Serialize gives the expected record here, since the kinds are not known in advance and no
    // layout can be written out by hand for them.
    const std::vector<uint8_t> record = RecordOf(*sample);
    CShape* one[] = {sample.get()};
    const std::vector<uint8_t> block = WriteClipboardBlock(one);
    // The count, then the record exactly as a list record holds it.
    ASSERT_TRUE(SameBytes(block, RecordBytes().I32(1).Raw(record).Bytes()));
    std::vector<std::unique_ptr<CShape>> back = ReadClipboardBlock(block);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->GetType(), tag);
    CShape* again[] = {back[0].get()};
    // Writing the object again catches a field that the reader drops or alters, which the type
    // check alone would miss.
    EXPECT_TRUE(SameBytes(WriteClipboardBlock(again), block));
  }
}

TEST(ClipboardBlock, AGroupOfEveryKindKeepsItsMembersRelative) {
  Design from;
  auto* group = new CShapeList;
  // The box has to be set before the members go in, because they are converted against it. Object
  // 0, 1500 wide and 800 high, becomes 1500/8000 = 0.1875 by 800/4000 = 0.2.
  group->SetRectXYXY(1000, 1000, 9000, 5000);
  group->SetName("Every kind");
  from.Root().AddTail(group, 0);
  const std::vector<int32_t> kinds = RegisteredKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    std::unique_ptr<CShape> member = SampleOf(kinds[i], static_cast<int>(i));
    // Appended to a group below the root: its box becomes fractions of the group's.
    group->AddTail(member.release(), 0);
  }
  // Unselected members: selecting the pasted group marks its members anew.
  std::vector<std::vector<uint8_t>> members;
  for (CShape* m = group->GetHead(); m != nullptr; m = m->NextSibling()) members.push_back(RecordOf(*m));
  const CDRect box = group->GetRect();
  // Selected only after the records were taken, since selecting a group also changes the state
  // stored in its members.
  group->Select(TRUE);

  ASSERT_TRUE(from.doc->CopyToClipboard());
  Design to;
  // Both documents now use one clipboard, as two windows on the same desktop would. The design
  // from must stay alive while this pointer is in use.
  to.host.clipboard = &from.Clipboard();
  ASSERT_TRUE(to.doc->PasteFromClipboard(FALSE));
  ASSERT_EQ(to.Root().GetChildCount(), 1);
  auto* pasted = dynamic_cast<CShapeList*>(to.Root().GetAt(0));
  ASSERT_NE(pasted, nullptr);
  ASSERT_EQ(pasted->GetChildCount(), static_cast<int>(kinds.size()));
  // Paste has selected the group and so marked its members. Clearing that brings their state back
  // to the one in the saved records; otherwise each comparison would differ in the selection bits.
  to.Root().Deselect();
  size_t i = 0;
  // The child count was checked above, so i stays within the saved records.
  for (CShape* m = pasted->GetHead(); m != nullptr; m = m->NextSibling(), ++i) {
    SCOPED_TRACE("member " + std::to_string(i));
    EXPECT_EQ(m->GetParent(), pasted);
    EXPECT_TRUE(SameBytes(RecordOf(*m), members[i]));
  }
  // The paste offset moves the group's own box and leaves its members' records untouched, as they
  // are relative to that box.
  const CDRect moved = pasted->GetRect();
  EXPECT_DOUBLE_EQ(moved.left, box.left + 500);
  EXPECT_DOUBLE_EQ(moved.right, box.right + 500);
  EXPECT_DOUBLE_EQ(moved.top, box.top - 500);
  EXPECT_DOUBLE_EQ(moved.bottom, box.bottom - 500);
}

// The count decides where reading ends, not the length of the block. This matters because the size
// Windows reports for a global memory block can be larger than what was asked for.
TEST(ClipboardBlock, BytesAfterTheLastRecordAreIgnored) {
  std::vector<uint8_t> block = BlockBytes(TwoObjects(), 2);
  block.insert(block.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0, 0});
  EXPECT_EQ(ReadClipboardBlock(block).size(), 2u);
}

TEST(ClipboardBlock, MalformedBlocksGiveNothing) {
  const std::vector<ListNode> two = TwoObjects();
  // A well-formed rectangle in which only the tag is changed below, so a rejection can come from
  // nothing else in the record.
  ListNode unknown = two[1];
  std::vector<uint8_t> huge = RecordBytes().I32(0x7FFFFFFF).Bytes();
  const std::vector<uint8_t> valid = BlockBytes(two, 2);
  // The four bytes skipped are the valid block's own count. Two good records follow the huge
  // count, so the count alone is wrong.
  huge.insert(huge.end(), valid.begin() + 4, valid.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"count cut short", {2, 0}},
      {"count 0", BlockBytes({}, 0)},
      {"count 0 before a record", BlockBytes({two[1]}, 0)},
      {"count -1", BlockBytes({two[1]}, -1)},
      {"count 2 with one record", BlockBytes({two[1]}, 2)},
      {"count beyond the bytes", huge},
  };
  // These tags have to stay unregistered. If a kind is ever added under one of them, take it out
  // of this list, because its block may then be readable.
  for (int32_t tag : {0, 9, 10, 13, -1}) {
    unknown.tag = tag;
    cases.push_back({"unknown tag", BlockBytes({unknown}, 1)});
    // The good record is given up as well: a block yields all of its objects or none.
    cases.push_back({"unknown tag after a good record", BlockBytes({two[1], unknown}, 2)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(ReadClipboardBlock(c.block).empty());
  }
}

TEST(ClipboardBlock, EveryCutOfABlockGivesNothing) {
  const std::vector<uint8_t> block = BlockBytes(TwoObjects(), 2);
  // Runs from the empty block to one byte short of the whole. Lengths 1 to 3 cut the count, length
  // 4 leaves a count without records, and the later cuts must not return the first object alone.
  for (size_t n = 0; n < block.size(); ++n) {
    const std::vector<uint8_t> cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    ASSERT_TRUE(ReadClipboardBlock(cut).empty()) << "cut at " << n << " of " << block.size();
  }
}

TEST(ClipboardBlock, GroupsNestedTooDeepAreMalformed) {
  // Writing knows no limit; reading stops at the nesting a record may hold.
  auto nested = [](int depth) {
    // Makes depth groups in all, the top one included: for depth 3 the loop adds two. The top owns
    // the whole chain and frees it once the block is written.
    auto top = std::make_unique<CShapeList>();
    CShapeList* at = top.get();
    for (int i = 1; i < depth; ++i) {
      auto* inner = new CShapeList;
      at->AddTail(inner, 0);
      at = inner;
    }
    CShape* one[] = {top.get()};
    return WriteClipboardBlock(one);
  };
  // The limit itself still reads and one level more does not, so a shift by one in the reader's
  // depth count fails on one side or the other.
  EXPECT_EQ(ReadClipboardBlock(nested(kMaxGroupNesting)).size(), 1u);
  EXPECT_TRUE(ReadClipboardBlock(nested(kMaxGroupNesting + 1)).empty());
}

// ---- Copy ------------------------------------------------------------------------------------

TEST(ClipboardCopy, NothingSelectedLeavesTheClipboardAsItWas) {
  Design d;
  d.AddRect("r1", 1000, 1000)->Deselect();
  // Stands for another program's data. It is no valid block, so the bytes can only match if the
  // copy never touched them.
  d.Clipboard().block = std::vector<uint8_t>{1, 2, 3};
  const auto before = d.State();
  EXPECT_FALSE(d.doc->CopyToClipboard());
  // Not even opened: the selection is checked first, so a copy with nothing to write cannot empty
  // the clipboard.
  EXPECT_EQ(d.Clipboard().opens, 0);
  EXPECT_EQ(*d.Clipboard().block, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(d.State(), before);
}

TEST(ClipboardCopy, ChangesNothingInTheDesign) {
  Design d;
  d.AddRect("r1", 1000, 1000)->Select(TRUE);
  const auto before = d.State();
  ASSERT_TRUE(d.doc->CopyToClipboard());
  EXPECT_EQ(d.State(), before) << "no snapshot, not modified";
  EXPECT_TRUE(d.host.messages.shown.empty());
}

// ---- A busy clipboard ------------------------------------------------------------------------

TEST(ClipboardBusy, CopyAndPasteSayItAndChangeNothing) {
  Design d;
  d.AddRect("r1", 1000, 1000)->Select(TRUE);
  // Fills the clipboard while it still opens, so the refused copy has something it could overwrite
  // and the refused paste something it could insert.
  ASSERT_TRUE(d.doc->CopyToClipboard());
  d.Clipboard().refuseOpen = true;
  const auto before = d.State();
  const std::vector<uint8_t> held = *d.Clipboard().block;

  EXPECT_FALSE(d.doc->CopyToClipboard());
  EXPECT_FALSE(d.doc->PasteFromClipboard(FALSE));
  // One message for each refused command, in contrast to a malformed block, which is ignored
  // silently.
  EXPECT_EQ(d.host.MessageTexts(), (std::vector<std::string>{kMsgClipboardBusy, kMsgClipboardBusy}));
  EXPECT_EQ(d.host.messages.shown[0].style, MB_OK);
  EXPECT_EQ(d.State(), before);
  EXPECT_EQ(*d.Clipboard().block, held);
}

TEST(ClipboardBusy, CutAfterARefusedCopyKeepsTheSelection) {
  Design d;
  d.AddRect("r1", 1000, 1000);
  d.AddRect("r2", 2000, 1000)->Select(TRUE);
  d.Clipboard().refuseOpen = true;
  const auto before = d.State();
  // The copy has to succeed before anything is deleted; otherwise the objects would be in neither
  // the design nor the clipboard.
  d.doc->CutToClipboard();
  EXPECT_EQ(d.host.MessageTexts(), std::vector<std::string>{kMsgClipboardBusy});
  EXPECT_EQ(ChildNames(d.Root()), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(d.Root().GetAt(1)->GetSelectionState(), 1);
  EXPECT_EQ(d.State(), before) << "no undo step for a cut that did not happen";
}

// ---- Cut -------------------------------------------------------------------------------------

TEST(ClipboardCut, CopiesThenDeletesAsOneUndoStep) {
  Design d;
  d.AddRect("r1", 1000, 1000);
  d.AddRect("r2", 2000, 1000)->Select(TRUE);
  d.AddRect("r3", 3000, 1000)->Select(TRUE);
  // Taken with r2 and r3 selected. The comparison after the undo therefore covers the restored
  // selection as well as the objects.
  const std::vector<uint8_t> saved = d.doc->SaveToBytes();
  d.doc->CutToClipboard();
  EXPECT_EQ(ChildNames(d.Root()), std::vector<std::string>{"r1"});
  EXPECT_EQ(d.doc->m_undo.GetSize(), 1);
  EXPECT_TRUE(d.doc->IsModified());
  EXPECT_EQ(ReadClipboardBlock(*d.Clipboard().block).size(), 2u);
  d.doc->UndoStep();
  EXPECT_TRUE(SameBytes(d.doc->SaveToBytes(), saved));
  // What was cut pastes back beside the restored originals.
  ASSERT_TRUE(d.doc->PasteFromClipboard(FALSE));
  EXPECT_EQ(ChildNames(d.Root()), (std::vector<std::string>{"r1", "r2", "r3", "r2", "r3"}));
}

TEST(ClipboardCut, NothingSelectedThenUndoLeavesTheDesignAsItWas) {
  Design d;
  d.AddRect("r1", 1000, 1000)->Deselect();
  d.Clipboard().block = std::vector<uint8_t>{9};
  const std::vector<uint8_t> saved = d.doc->SaveToBytes();
  d.doc->CutToClipboard();
  // An empty selection and a refused clipboard both make a copy return FALSE, but the cut goes on
  // to its undo step with the first and stops before it with the second.
  EXPECT_EQ(d.doc->m_undo.GetSize(), 1) << "an undo step as every command takes";
  EXPECT_EQ(*d.Clipboard().block, std::vector<uint8_t>{9});
  d.doc->UndoStep();
  EXPECT_TRUE(SameBytes(d.doc->SaveToBytes(), saved));
}

// ---- Paste -----------------------------------------------------------------------------------

TEST(ClipboardPaste, PlacesCopiesFiveMillimetresRightAndDownAndSelectsThem) {
  struct Case {
    BOOL keepSelection;
    // Selection states are 0 for none, 1 for primary and 2 for secondary.
    int oldState;                  // of the object selected before the paste
    std::vector<int> pastedState;  // of the two pasted ones
  };
  const Case cases[] = {
      {FALSE, 0, {1, 2}},  // the old selection cleared, the first pasted primary
      {TRUE, 1, {2, 2}},   // the old selection stays primary, the pasted join it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keepSelection ? "keeping the selection" : "replacing the selection");
    Design d;
    CShape* a = d.AddRect("a", 1000, 1000);
    CShape* b = d.AddRect("b", 3000, 2000);
    CShape* other = d.AddRect("other", 6000, 6000);
    d.Root().Deselect();
    // The first object selected becomes primary and the second secondary, so the block carries
    // states 1 and 2. When the selection is kept, both pasted objects end as 2, which shows that
    // paste sets the state anew instead of taking it from the records.
    a->Select(TRUE);
    b->Select(TRUE);
    ASSERT_TRUE(d.doc->CopyToClipboard());
    d.Root().Deselect();
    other->Select(TRUE);
    const int undoBefore = d.doc->m_undo.GetSize();

    ASSERT_TRUE(d.doc->PasteFromClipboard(c.keepSelection));
    ASSERT_EQ(ChildNames(d.Root()), (std::vector<std::string>{"a", "b", "other", "a", "b"}));
    EXPECT_EQ(d.doc->m_undo.GetSize(), undoBefore + 1);
    EXPECT_TRUE(d.doc->IsModified());
    EXPECT_EQ(other->GetSelectionState(), c.oldState);
    for (int i = 0; i < 2; ++i) {
      CShape* source = d.Root().GetAt(i);
      // The three objects present before keep indexes 0 to 2, so the copies of a and b are at 3
      // and 4.
      CShape* pasted = d.Root().GetAt(3 + i);
      EXPECT_EQ(pasted->GetSelectionState(), c.pastedState[i]) << i;
      EXPECT_EQ(pasted->GetParent(), &d.Root());
      const CDRect from = source->GetRect(), to = pasted->GetRect();
      EXPECT_DOUBLE_EQ(to.left - from.left, 500) << i;
      // Y grows upwards, so down is negative. For a, the left edge goes from 800 to 1300.
      EXPECT_DOUBLE_EQ(to.top - from.top, -500) << i;
    }
    // One undo takes the whole paste away.
    d.doc->UndoStep();
    EXPECT_EQ(ChildNames(d.Root()), (std::vector<std::string>{"a", "b", "other"}));
  }
}

TEST(ClipboardPaste, PastingTwiceGivesTwoGenerationsAtTheSameOffset) {
  Design d;
  d.AddRect("a", 1000, 1000)->Select(TRUE);
  ASSERT_TRUE(d.doc->CopyToClipboard());
  ASSERT_TRUE(d.doc->PasteFromClipboard(FALSE));
  ASSERT_TRUE(d.doc->PasteFromClipboard(FALSE));
  ASSERT_EQ(d.Root().GetChildCount(), 3);
  // The offset counts from the position in the block, not from the previous paste, so the second
  // copy lands exactly on the first: both left edges are at 1300.
  EXPECT_EQ(d.Root().GetAt(1)->GetRect().left, d.Root().GetAt(2)->GetRect().left);
  EXPECT_EQ(d.doc->m_undo.GetSize(), 2);
}

TEST(ClipboardPaste, ObjectsTravelIntoAnotherDesignAndIntoANewOne) {
  Design from;
  from.AddRect("a", 1000, 1000)->Select(TRUE);
  // Taken while a is the primary selection. A single pasted object becomes primary too, so the
  // records can be compared without deselecting first.
  const std::vector<uint8_t> record = RecordOf(*from.Root().GetAt(0));
  ASSERT_TRUE(from.doc->CopyToClipboard());

  Design other;
  other.host.clipboard = &from.Clipboard();
  ASSERT_TRUE(other.doc->PasteFromClipboard(FALSE));
  ASSERT_EQ(ChildNames(other.Root()), std::vector<std::string>{"a"});
  // Takes back the paste offset of 500 right and 500 down; after that the records have to match in
  // full.
  other.Root().GetAt(0)->MoveBy(-500, 500);
  EXPECT_TRUE(SameBytes(RecordOf(*other.Root().GetAt(0)), record));

  // File > New on the copying document: the clipboard outlives the design.
  from.doc->OnNewDocument();
  ASSERT_EQ(from.Root().GetChildCount(), 0);
  ASSERT_TRUE(from.doc->PasteFromClipboard(FALSE));
  EXPECT_EQ(ChildNames(from.Root()), std::vector<std::string>{"a"});
}

TEST(ClipboardPaste, AMalformedOrMissingBlockChangesNothing) {
  const std::vector<uint8_t> valid = BlockBytes(TwoObjects(), 2);
  const std::vector<std::vector<uint8_t>> blocks = {
      BlockBytes({}, 0),
      std::vector<uint8_t>(valid.begin(), valid.end() - 1),
      BlockBytes({[] {
                   // A tag that is not registered, on an otherwise default record.
                   ListNode n;
                   n.tag = 9;
                   return n;
                 }()},
                 1),
  };
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    // A new design for each block, so that no state carries over from the one before.
    Design d;
    d.AddRect("r1", 1000, 1000)->Select(TRUE);
    d.Clipboard().block = blocks[i];
    const auto before = d.State();
    EXPECT_FALSE(d.doc->PasteFromClipboard(FALSE));
    EXPECT_EQ(d.State(), before);
    EXPECT_TRUE(d.host.messages.shown.empty());
    // The clipboard has to be closed on the failure path too, or it would stay locked for other
    // programs.
    EXPECT_FALSE(d.Clipboard().isOpen);
  }
  // Nothing was ever put on this clipboard, so it holds no block at all, unlike the damaged ones
  // above.
  Design empty;
  const auto before = empty.State();
  EXPECT_FALSE(empty.doc->PasteFromClipboard(FALSE));
  EXPECT_EQ(empty.State(), before);
}

TEST(ClipboardPaste, ADesignWithoutAClipboardDoesNothing) {
  Design d;
  d.host.clipboard = nullptr;
  d.AddRect("r1", 1000, 1000)->Select(TRUE);
  const auto before = d.State();
  EXPECT_FALSE(d.doc->CopyToClipboard());
  // With nowhere to copy to, the cut must neither delete r1 nor take an undo step; the state
  // comparison covers both.
  d.doc->CutToClipboard();
  EXPECT_FALSE(d.doc->PasteFromClipboard(FALSE));
  EXPECT_EQ(d.State(), before);
}

}  // namespace
