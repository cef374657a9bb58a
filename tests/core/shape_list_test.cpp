// The shape list as a container and its record: the chain, ownership, iteration, search,
// selection helpers, closed chains, deep copies, and the list record with its children read
// by tag (unknown tags, truncation, counts and nesting from a malformed file).
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/display_list_queue.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "fixtures.h"
#include "fixtures/gl_scene.h"

using fixtures::Box;
using fixtures::Bytes;
using fixtures::ExpectChain;
using fixtures::FakeOpenPath;
using fixtures::ListFields;
using fixtures::ListRecordHead;
using fixtures::ShapeFields;

namespace {

// ---- Defaults and the empty list -----------------------------------------------------------

TEST(ShapeListDefaults, NewListDiffersFromAShapeOnlyWhereTheListSays) {
  CShapeList l;
  EXPECT_EQ(l.m_mode, 0x50201);
  EXPECT_EQ(l.m_name, "List");
  EXPECT_EQ(l.m_treeFlags, 0);
  EXPECT_EQ(l.m_toolIndex, 5);
  EXPECT_EQ(l.GetType(), SHAPE_GROUP);
  EXPECT_EQ(l.GetClassName(), "CShapeList");
  EXPECT_TRUE(l.IsGroup());
  EXPECT_FALSE(l.IsOpenPath());
  EXPECT_EQ(l.GetAllowedProtections(), 0xEF);
}

TEST(ShapeListDefaults, EmptyListAnswersNothing) {
  CShapeList root;
  CShapeList lone;
  CShapeList* group = new CShapeList;
  root.AddTail(group, 0);
  // One list has no parent and the other sits in a root. Both kinds must give the same empty
  // answers.
  for (CShapeList* l : {&lone, group}) {
    EXPECT_EQ(l->GetChildCount(), 0);
    EXPECT_EQ(l->CountLeaves(), 0);
    EXPECT_TRUE(l->GetBoundRect(0) == CDRect());
    EXPECT_EQ(l->GetPrimarySelected(), nullptr);
    EXPECT_FALSE(l->IsClosedChain());
    // The array starts with a point in it, so the check below shows that an empty list clears the
    // output rather than leaving old points behind.
    CArray<CDPoint> out = {CDPoint(1.0, 1.0)};
    EXPECT_EQ(l->GetOutline(out, TRUE, 0), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(l->GetFirst(), nullptr);
    EXPECT_EQ(l->GetNext(), nullptr);
    EXPECT_EQ(l->GetTail(), nullptr);
  }
  EXPECT_EQ(fixtures::Store(lone), ListRecordHead(ListFields(), 0).Bytes());
  // A list holding only an empty list has one child but no leaves.
  EXPECT_EQ(root.GetChildCount(), 1);
  EXPECT_EQ(root.CountLeaves(), 0);
}

// ---- The record ----------------------------------------------------------------------------

TEST(ShapeListRecord, EmptyListWritesTagVersionCountAndItsShapeRecord) {
  // A new list stores exactly what ListFields describes, so a changed constructor default has to
  // be matched in the fixture.
  CShapeList l;
  EXPECT_EQ(fixtures::Store(l), ListRecordHead(ListFields(), 0).Bytes());
}

// Outer group at (1000..3000, 1000..2000) holding a member box and an inner group, which holds
// one empty group; every member's box is stored as fractions of its parent.
struct NestedFixture {
  ShapeFields outer = ListFields();
  ShapeFields inner = ListFields();
  ShapeFields innermost = ListFields();
  ShapeFields member = ListFields();

  NestedFixture() {
    outer.name = "Outer";
    outer.width = 2000;
    outer.height = 1000;
    // With the pin in the middle of the box, x runs from 2000 - 0.5 * 2000 = 1000 to 3000, and y
    // from 1500 - 0.5 * 1000 = 1000 to 2000.
    outer.pinX = 2000;
    outer.pinY = 1500;
    outer.pinFracX = outer.pinFracY = 0.5;
    member.name = "Member";
    member.width = 0.25;
    member.height = 0.5;
    member.pinX = 0.125;
    member.pinY = 0.75;
    member.pinFracX = member.pinFracY = 0.5;
    // The selection state read from this is 1, yet the full value has to survive being stored
    // again.
    member.state = 0x201;
    inner.name = "Inner";
    inner.width = 0.5;
    inner.height = 0.4;
    inner.pinX = 0.75;
    inner.pinY = 0.25;
    inner.pinFracX = inner.pinFracY = 0.5;
    inner.angle = 30;
    inner.mirror = MIRROR_X;
    innermost.name = "Innermost";
    innermost.width = 0.5;
    innermost.height = 0.5;
    innermost.pinX = 0.5;
    innermost.pinY = 0.5;
    innermost.pinFracX = innermost.pinFracY = 0.5;
  }

  Bytes Record() const {
    Bytes b = ListRecordHead(outer, 2);
    // Records are written depth first, each head giving the number of children that follow it. The
    // member is a list without children, since lists are the only kind the core library can read
    // on its own.
    b.Append(ListRecordHead(member, 0));
    b.Append(ListRecordHead(inner, 1));
    b.Append(ListRecordHead(innermost, 0));
    return b;
  }
};

TEST(ShapeListRecord, NestedGroupRoundTripsByteForByteWithItsRelativeValues) {
  const NestedFixture f;
  const std::vector<uint8_t> bytes = f.Record().Bytes();
  std::unique_ptr<CShapeList> outer = fixtures::LoadList(bytes);

  ASSERT_EQ(outer->GetChildCount(), 2);
  CShape* member = outer->GetHead();
  auto* inner = dynamic_cast<CShapeList*>(member->NextSibling());
  ASSERT_NE(inner, nullptr);
  ExpectChain(*outer, {member, inner});
  ASSERT_NE(inner->GetHead(), nullptr);
  ExpectChain(*inner, {inner->GetHead()});
  EXPECT_EQ(outer->GetParent(), nullptr);

  // Stored values are taken as they are, not converted.
  EXPECT_EQ(member->m_width, 0.25);
  EXPECT_EQ(member->m_pinX, 0.125);
  EXPECT_EQ(inner->m_pinY, 0.25);
  EXPECT_EQ(member->GetSelectionState(), 1);
  // Equal bytes show that neither reading nor writing converted the fractions, at any depth.
  EXPECT_EQ(fixtures::Store(*outer), bytes);

  // Under a root list the outer group is top level and the members read as fractions of it.
  CShapeList root;
  // The root takes ownership through the raw pointer, hence release(). The pointers to member and
  // inner stay valid, as the objects themselves don't move.
  root.AddTail(outer.release(), 0);
  CShapeList* placed = static_cast<CShapeList*>(root.GetHead());
  EXPECT_DOUBLE_EQ(placed->GetLeft(), 1000);
  // The getters work out world values on each read: width 0.25 * 2000 = 500, height 0.5 * 1000 =
  // 500, pin x 1000 + 0.125 * 2000 = 1250, pin y 1000 + 0.75 * 1000 = 1750.
  EXPECT_DOUBLE_EQ(member->GetWidth(), 500);
  EXPECT_DOUBLE_EQ(member->GetHeight(), 500);
  EXPECT_DOUBLE_EQ(member->GetPinX(), 1250);
  EXPECT_DOUBLE_EQ(member->GetPinY(), 1750);
  EXPECT_EQ(fixtures::Store(*placed), bytes);  // placing converts nothing
}

TEST(ShapeListRecord, UnknownTagFailsTheWholeReadAndCreatesNothing) {
  // In the core library alone only lists are known: every other tag is outside the table.
  for (int32_t tag : {0, 2, 9, 10, 13, -1, 0x7FFFFFFF}) {
    SCOPED_TRACE(tag);
    Bytes b = ListRecordHead(ListFields(), 2);
    b.Append(ListRecordHead(ListFields(), 0));  // a good child first
    b.I32(tag);
    b.Append(fixtures::ShapeRecord(ShapeFields()));  // bytes that follow the bad tag
    CArchive ar(b.Bytes());
    // Serialize expects the record's own tag to have been read already, because the reader needs
    // the tag to choose the type.
    ar.ReadInt32();
    auto list = std::make_unique<CShapeList>();
    try {
      list->Serialize(ar);
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
    // The good child stays owned by the list; nothing of the unknown record was read.
    EXPECT_EQ(list->GetChildCount(), 1);
    // Reading stopped right after the bad tag: the only bytes left are those of the shape record
    // behind it.
    EXPECT_EQ(ar.Position(), b.Size() - fixtures::ShapeRecord(ShapeFields()).Size());
  }
}

TEST(ShapeListRecord, UnknownTagInsideANestedGroupFailsTheOuterRead) {
  Bytes b = ListRecordHead(ListFields(), 1);
  // The nested group announces two children and fails on the second, after the first was read.
  b.Append(ListRecordHead(ListFields(), 2));
  b.Append(ListRecordHead(ListFields(), 0));
  b.I32(9);
  b.Append(fixtures::ShapeRecord(ShapeFields()));
  CArchive ar(b.Bytes());
  ar.ReadInt32();
  CShapeList list;
  EXPECT_THROW(list.Serialize(ar), CArchiveException);
  EXPECT_EQ(list.GetChildCount(), 0);  // the half-read group was dropped, not leaked
}

TEST(ShapeListRecord, TruncatedListRecordEndsWithEndOfFile) {
  const std::vector<uint8_t> whole = NestedFixture().Record().Bytes();
  // The cuts fall at various depths of the nested record, down to one missing byte at the end. The
  // shortest is 4, so that the tag can still be read before the list takes over.
  for (size_t keep : {4u, 10u, 300u, 420u, 800u, 1000u, static_cast<unsigned>(whole.size() - 1)}) {
    SCOPED_TRACE(keep);
    CArchive ar(std::vector<uint8_t>(whole.begin(), whole.begin() + keep));
    ar.ReadInt32();
    CShapeList list;
    try {
      list.Serialize(ar);
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
}

TEST(ShapeListRecord, CountsThatTheInputCannotHoldFailTheRead) {
  struct Case {
    int32_t count;
    CArchiveException::Cause cause;
  };
  // A negative count is no count at all; a count past the input is a file cut short, found
  // before any child is made.
  const Case cases[] = {{-1, CArchiveException::badFormat},
                        {2, CArchiveException::endOfFile},
                        {1000000, CArchiveException::endOfFile},
                        {0x7FFFFFFF, CArchiveException::endOfFile}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The head claims more children than follow. For a count of 2 there is input for just one.
    Bytes b = ListRecordHead(ListFields(), c.count);
    b.Append(ListRecordHead(ListFields(), 0));  // room for exactly one child
    CArchive ar(b.Bytes());
    ar.ReadInt32();
    CShapeList list;
    try {
      list.Serialize(ar);
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause);
    }
    // Zero even for a count of 2, whose first child could have been read: the count is checked
    // against the remaining input before the loop starts.
    EXPECT_EQ(list.GetChildCount(), 0);
  }
}

// Groups nested `depth` deep, each holding the next.
std::vector<uint8_t> NestedGroups(int depth) {
  Bytes b;
  // A depth of 3 gives heads with the counts 1, 1 and 0. The innermost group must announce none,
  // or the record would be cut short.
  for (int i = 0; i < depth; ++i) b.Append(ListRecordHead(ListFields(), i + 1 < depth ? 1 : 0));
  return b.Bytes();
}

TEST(ShapeListRecord, NestingIsBoundedAndTheBoundItselfReads) {
  std::unique_ptr<CShapeList> deepest = fixtures::LoadList(NestedGroups(kMaxGroupNesting));
  int levels = 1;
  // Counting starts at 1 for the outermost list. The cast holds because NestedGroups writes
  // nothing but lists.
  for (CShape* s = deepest->GetHead(); s != nullptr; s = static_cast<CShapeList*>(s)->GetHead()) ++levels;
  EXPECT_EQ(levels, kMaxGroupNesting);

  // One level past the bound shows where the limit lies; 5000 shows that a very deep file ends in
  // the same exception instead of recursing all the way down.
  for (int depth : {kMaxGroupNesting + 1, 5000}) {
    SCOPED_TRACE(depth);
    CArchive ar(NestedGroups(depth));
    ar.ReadInt32();
    CShapeList list;
    try {
      list.Serialize(ar);
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
  }
  // A failed read leaves no nesting behind: a normal record reads afterwards.
  EXPECT_EQ(fixtures::LoadList(NestedGroups(3))->GetChildCount(), 1);
}

// ---- Chain operations ----------------------------------------------------------------------

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      s[i] = Box(1000.0 * (i + 1), 1000, 100, 100, "S" + std::to_string(i));
      // Inserting finds its place by pick name, so each child gets a distinct one: 10, 11 and 12.
      s[i]->m_pickName = 10 + i;
      root.AddTail(s[i], 0);
    }
  }
  CShapeList root;
  // Borrowed pointers: the root owns the shapes, and a test that deletes one must not use its
  // entry again.
  CShape* s[3] = {};
};

TEST_F(ChainTest, AddTailAppendsAndOwns) {
  ExpectChain(root, {s[0], s[1], s[2]});
  // 1 reports a null shape and changes nothing. The other results are 0 for added and 2 for a name
  // already taken.
  EXPECT_EQ(root.AddTail(nullptr, 0), 1);
  ExpectChain(root, {s[0], s[1], s[2]});
}

TEST_F(ChainTest, InsertBeforeAndAfterAtEveryPlace) {
  struct Case {
    const char* what;
    bool before;
    int refIndex;
    std::vector<int> order;  // -1 is the new shape
  };
  const Case cases[] = {
      {"before the head", true, 0, {-1, 0, 1, 2}},   {"before the middle", true, 1, {0, -1, 1, 2}},
      {"before the tail", true, 2, {0, 1, -1, 2}},   {"after the head", false, 0, {0, -1, 1, 2}},
      {"after the middle", false, 1, {0, 1, -1, 2}}, {"after the tail", false, 2, {0, 1, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CShapeList list;
    CShape* k[3];
    for (int i = 0; i < 3; ++i) {
      k[i] = new CShape;
      k[i]->m_pickName = 10 + i;
      list.AddTail(k[i], 0);
    }
    // Not deleted here, because a successful insert hands the shape to the list.
    CShape* n = new CShape;
    const int r = c.before ? list.InsertBefore(10 + c.refIndex, n) : list.InsertAfter(10 + c.refIndex, n);
    EXPECT_EQ(r, 1);
    std::vector<CShape*> expected;
    for (int i : c.order) expected.push_back(i < 0 ? n : k[i]);
    ExpectChain(list, expected);
  }
}

TEST_F(ChainTest, InsertWithoutAPlaceInAChainRefusesAndKeepsTheShapeWithTheCaller) {
  // Held by a unique_ptr since each insert below is refused, which leaves the shape with the
  // caller.
  std::unique_ptr<CShape> n(new CShape);
  EXPECT_EQ(root.InsertBefore(99, n.get()), 0);  // no such pick name
  root.m_pickName = 77;
  EXPECT_EQ(root.InsertBefore(77, n.get()), 0);  // the list itself is in no chain
  EXPECT_EQ(root.InsertAfter(77, n.get()), 0);
  ExpectChain(root, {s[0], s[1], s[2]});
}

TEST_F(ChainTest, InsertBeforeTheFirstMemberOfANestedGroupMakesItThatGroupsHead) {
  CShapeList* group = new CShapeList;
  group->SetRectXYXY(0, 0, 1000, 1000);
  root.AddTail(group, 0);
  CShape* member = Box(500, 500, 10, 10);
  member->m_pickName = 50;
  group->AddTail(member, 0);
  CShape* n = new CShape;
  // The search goes down into groups, and the new shape joins the chain of the shape it found, not
  // the chain of the list that was asked. The group's head has to move to it.
  EXPECT_EQ(root.InsertBefore(50, n), 1);
  ExpectChain(*group, {n, member});
  ExpectChain(root, {s[0], s[1], s[2], group});
}

TEST_F(ChainTest, RemoveChildAtEveryPlaceKeepsTheChainAndTheHead) {
  for (int removed = 0; removed < 3; ++removed) {
    SCOPED_TRACE(removed);
    CShapeList list;
    CShape* k[3];
    for (int i = 0; i < 3; ++i) list.AddTail(k[i] = new CShape, 0);
    EXPECT_EQ(list.RemoveChild(k[removed]), 1);
    std::vector<CShape*> rest;
    for (int i = 0; i < 3; ++i)
      if (i != removed) rest.push_back(k[i]);
    ExpectChain(list, rest);
  }
  // A shape from outside the chain is refused with 0 and left alone. It lives on the stack, so
  // deleting it would be fatal.
  CShape stranger;
  EXPECT_EQ(root.RemoveChild(&stranger), 0);
  EXPECT_EQ(root.RemoveChild(nullptr), 0);
  ExpectChain(root, {s[0], s[1], s[2]});
}

TEST_F(ChainTest, DeletingOrUnlinkingTheFirstChildMovesTheHead) {
  s[0]->DeleteSelf();
  ExpectChain(root, {s[1], s[2]});
  // Unlink only takes the shape out of the chain and leaves it to the caller, hence the delete
  // below. DeleteSelf also frees it.
  s[1]->Unlink();
  ExpectChain(root, {s[2]});
  delete s[1];
  CShapeList* group = new CShapeList;
  root.AddTail(group, 0);
  group->AddTail(new CShape, 0);
  s[2]->DeleteSelf();
  ExpectChain(root, {group});
  group->DeleteSelf();
  ExpectChain(root, {});
}

TEST_F(ChainTest, ChildrenWithoutParentPointerStillLeaveTheChainCleanly) {
  CShapeList list;
  CShape* k[3];
  for (auto& c : k) list.AddTail(c = Box(5, 5, 1, 1), ADD_NO_PARENT);
  EXPECT_EQ(k[0]->GetParent(), nullptr);
  // The shape has no parent to tell, yet the list's head must still move on; otherwise it would
  // point at freed memory.
  k[0]->DeleteSelf();
  EXPECT_EQ(list.GetHead(), k[1]);
  k[2]->DeleteSelf();
  EXPECT_EQ(list.GetTail(), k[1]);
  // Appending after the tail was deleted shows that the new shape is linked to the real last
  // child, k[1].
  list.AddTail(k[2] = new CShape, ADD_NO_PARENT);
  EXPECT_EQ(k[1]->NextSibling(), k[2]);
  EXPECT_EQ(list.GetChildCount(), 2);
}

TEST_F(ChainTest, DeletingALinkedShapeDirectlyTakesItOutOfTheChain) {
  // Puts the iteration on s[2], so that the delete below hits the current position.
  root.GetAt(2);
  delete s[2];
  delete s[0];
  ExpectChain(root, {s[1]});
  EXPECT_EQ(root.GetNext(), nullptr);  // the iteration stepped back off the deleted shape
  EXPECT_EQ(root.GetPrev(), nullptr);
}

TEST_F(ChainTest, IterationVisitsEveryChildOnceAndSurvivesRemovals) {
  std::vector<CShape*> seen;
  for (CShape* c = root.GetFirst(); c != nullptr; c = root.GetNext()) seen.push_back(c);
  EXPECT_EQ(seen, (std::vector<CShape*>{s[0], s[1], s[2]}));
  EXPECT_EQ(root.GetNext(), nullptr);  // at the end the position stays
  // The failed GetNext left the position on s[2], so stepping back gives s[1] and not s[2].
  EXPECT_EQ(root.GetPrev(), s[1]);
  EXPECT_EQ(root.GetPrev(), s[0]);
  EXPECT_EQ(root.GetPrev(), nullptr);

  // Deleting the current child during a walk goes on with the one that followed it.
  seen.clear();
  for (CShape* c = root.GetFirst(); c != nullptr; c = root.GetNext()) {
    seen.push_back(c);
    // Removing the current child moves the position back by one, so GetNext returns the child that
    // followed it. For s[0], which has nothing before it, the walk still goes on with s[1].
    if (c == s[0] || c == s[1]) root.RemoveChild(c);
  }
  // s[0] and s[1] are freed by now; only the pointer values are compared, nothing is read through
  // them.
  EXPECT_EQ(seen, (std::vector<CShape*>{s[0], s[1], s[2]}));
  ExpectChain(root, {s[2]});
  EXPECT_EQ(root.GetAt(0), s[2]);
  EXPECT_EQ(root.GetAt(1), nullptr);
  root.RemoveChild(s[2]);
  EXPECT_EQ(root.GetNext(), nullptr);
}

TEST_F(ChainTest, GetAtCountsFromTheFirstChild) {
  EXPECT_EQ(root.GetAt(0), s[0]);
  EXPECT_EQ(root.GetAt(2), s[2]);
  EXPECT_EQ(root.GetAt(3), nullptr);
  // An index outside 0 to count - 1 gives null, negative ones included.
  EXPECT_EQ(root.GetAt(-1), nullptr);
  EXPECT_EQ(root.GetAt(1), s[1]);
  EXPECT_EQ(root.GetNext(), s[2]);  // the found child became the position
  EXPECT_EQ(root.GetTail(), s[2]);
}

// ---- Names ---------------------------------------------------------------------------------

TEST(ShapeListNames, AddTailFlagsForNamesAndParents) {
  CShapeList front;
  front.m_name = "Front";
  CShape* knob = new CShape;
  knob->m_name = "Knob";
  EXPECT_EQ(front.AddTail(knob, ADD_PATH_NAME), 0);
  // The name is followed by a colon and the name of the list it joins.
  EXPECT_EQ(knob->m_name, "Knob:Front");
  // The search ignores case and compares the part before the first colon, so "knob" matches
  // "Knob:Front". It also considers the list itself, but a mere prefix such as "Kno" finds
  // nothing.
  EXPECT_EQ(front.FindByName("knob"), knob);
  EXPECT_EQ(front.FindByName("FRONT"), &front);
  EXPECT_EQ(front.FindByName("Kno"), nullptr);

  std::unique_ptr<CShape> dup(new CShape);
  dup->m_name = "KNOB";
  // "KNOB" clashes with "Knob:Front" under the same comparison, so the shape is refused with 2 and
  // stays with its unique_ptr.
  EXPECT_EQ(front.AddTail(dup.get(), ADD_UNIQUE_NAME), 2);
  EXPECT_EQ(front.GetChildCount(), 1);

  CShape* loose = Box(10, 10, 4, 4, "Loose");
  EXPECT_EQ(front.AddTail(loose, ADD_NO_PARENT | ADD_UNIQUE_NAME), 0);
  EXPECT_EQ(loose->GetParent(), nullptr);
  EXPECT_EQ(front.GetHead()->NextSibling(), loose);
  EXPECT_EQ(front.RemoveChild(loose), 1);  // a child without parent pointer is still a child
  EXPECT_EQ(front.GetChildCount(), 1);
}

TEST(ShapeListNames, AnOwnedShapeIsTakenOnlyWhenAdded) {
  CShapeList front;
  auto knob = std::make_unique<CShape>();
  knob->m_name = "Knob";
  CShape* added = knob.get();
  EXPECT_EQ(front.AddTail(std::move(knob), ADD_UNIQUE_NAME), 0);
  // Emptied only because the shape was added. The pointer is passed by reference, and std::move
  // alone takes nothing from it.
  EXPECT_EQ(knob, nullptr);
  EXPECT_EQ(front.GetTail(), added);
  EXPECT_EQ(added->GetParent(), &front);

  // Refused: the caller still owns it, and the list is as before.
  auto dup = std::make_unique<CShape>();
  dup->m_name = "KNOB";
  EXPECT_EQ(front.AddTail(std::move(dup), ADD_UNIQUE_NAME), 2);
  // After a refusal the caller's pointer is still set. Taking the unique_ptr by value would
  // destroy the shape here.
  ASSERT_NE(dup, nullptr);
  EXPECT_EQ(dup->GetParent(), nullptr);
  EXPECT_EQ(front.GetChildCount(), 1);

  EXPECT_EQ(front.AddTail(std::unique_ptr<CShape>(), 0), 1);
  EXPECT_EQ(front.GetChildCount(), 1);
}

TEST(ShapeListNames, PathNameRunsUpToTheTopmostList) {
  CShapeList root;
  root.m_name = "Panel";
  CShapeList* group = new CShapeList;
  // The suffix has to be dropped when a path is built from this name: the knob becomes
  // "Knob:Front:Panel", without "old" and without its own former "Back".
  group->m_name = "Front:old";
  root.AddTail(group, 0);
  CShape* knob = new CShape;
  knob->m_name = "Knob:Back";
  group->AddTail(knob, ADD_PATH_NAME);
  EXPECT_EQ(knob->m_name, "Knob:Front:Panel");
}

TEST(ShapeListNames, FindByNameUpperCasesAccentedLetters) {
  CShapeList l;
  CShape* s = new CShape;
  s->m_name = "\xE4\x9A";  // a-umlaut, s-caron
  l.AddTail(s, 0);
  // Byte 0xE4 has to match 0xC4 and 0x9A match 0x8A. Upper-casing only a to z would miss both.
  EXPECT_EQ(l.FindByName("\xC4\x8A"), s);
}

// ---- Selection helpers ---------------------------------------------------------------------

TEST(ShapeListSelection, PrimaryIsTheFirstPrimaryElseTheLastSecondary) {
  CShapeList l;
  CShape* k[3];
  for (auto& c : k) l.AddTail(c = new CShape, 0);
  EXPECT_EQ(l.GetPrimarySelected(), nullptr);
  // The state bits are set directly, so that the rule is tested apart from what Select does.
  k[1]->m_state |= STATE_SECONDARY;
  k[2]->m_state |= STATE_PRIMARY;
  EXPECT_EQ(l.GetPrimarySelected(), k[2]);
  k[2]->m_state = (k[2]->m_state & ~STATE_PRIMARY) | STATE_SECONDARY;
  EXPECT_EQ(l.GetPrimarySelected(), k[2]);  // two secondaries: the later one
  EXPECT_EQ(l.CountSelected(), 2);
}

TEST(ShapeListSelection, SelectingAListSelectsItsMembersAndReportsChanges) {
  CShapeList root;
  CShapeList* group = new CShapeList;
  root.AddTail(group, 0);
  CShape* a = new CShape;
  CShape* b = new CShape;
  group->AddTail(a, 0);
  group->AddTail(b, 0);
  // The result tells whether anything changed, so repeating the call gives 0. The first member
  // becomes primary and the next secondary.
  EXPECT_EQ(group->Select(TRUE), 1);
  EXPECT_EQ(a->GetSelectionState(), 1);
  EXPECT_EQ(b->GetSelectionState(), 2);
  EXPECT_EQ(group->GetSelectionState(), 1);
  EXPECT_EQ(group->Select(TRUE), 0);
  EXPECT_EQ(root.CountSelectedGroups(), 1);
  EXPECT_EQ(group->Deselect(), 1);
  EXPECT_TRUE(a->IsUnselected() && b->IsUnselected() && group->IsUnselected());

  // Toggling touches the direct children, not a child group's members.
  CShape* c = new CShape;
  root.AddTail(c, 0);
  CShape* member = group->GetHead();
  // Unlike Select, toggling marks the group but not its members, and it marks the root itself as
  // well.
  EXPECT_EQ(root.ToggleSelect(), 0);
  EXPECT_FALSE(group->IsUnselected());
  EXPECT_FALSE(c->IsUnselected());
  EXPECT_TRUE(member->IsUnselected());
  EXPECT_FALSE(root.IsUnselected());
}

TEST(ShapeListSelection, BoundsAndSelectionRectStartFromTheFirstChild) {
  CShapeList root;
  CShape* a = Box(1500, 1500, 1000, 1000);  // 1000..2000 on both axes
  root.AddTail(a, 0);
  // The order is left, top, right, bottom with y growing upwards. Starting from an empty rectangle
  // instead of the first child would wrongly pull the origin into the bounds.
  EXPECT_TRUE(root.GetBoundRect(0) == CDRect(1000.0, 2000.0, 2000.0, 1000.0));
  EXPECT_TRUE(root.GetSelectionRect() == CDRect());
  a->Select(TRUE);
  EXPECT_TRUE(root.GetSelectionRect() == CDRect(1000.0, 2000.0, 2000.0, 1000.0));
  root.AddTail(Box(-500, 0, 200, 200), 0);
  // The second box covers -600 to -400 in x and -100 to 100 in y, so only the left and bottom
  // edges move.
  EXPECT_TRUE(root.GetBoundRect(0) == CDRect(-600.0, 2000.0, 2000.0, -100.0));
}

// ---- Closed chains -------------------------------------------------------------------------

// Three open paths in a group: L1 ends on L2's start and L2 on L3's start, each 0.9 units off.
std::unique_ptr<CShapeList> ThreeLines(CShapeList*& group, bool closeLoop) {
  auto root = std::make_unique<CShapeList>();
  // The group is handed out through the reference but belongs to the returned root, so callers
  // must keep that root. It needs a root above it because a topmost list never counts as a chain.
  group = new CShapeList;
  root->AddTail(group, 0);
  group->AddTail(new FakeOpenPath(0, 0, 1000, 0), ADD_NO_PARENT);
  // Start and previous end differ by 0.9 on each axis, which is about 1.27 in a straight line.
  // They still meet, so the tolerance applies to each axis separately.
  group->AddTail(new FakeOpenPath(1000.9, 0.9, 1000, 1000), ADD_NO_PARENT);
  // The open variant ends at x = 300, far from the first start at 0, so neighbours still meet but
  // the ring does not close.
  group->AddTail(new FakeOpenPath(1000.9, 1000, closeLoop ? 0.5 : 300, 0.5), ADD_NO_PARENT);
  return root;
}

TEST(ShapeListChains, ClosedChainAndLoopOfOpenPaths) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    CShapeList* group = nullptr;
    auto root = ThreeLines(group, loop);
    // A closed chain only needs each path to meet the next one. The loop also needs the last end
    // to meet the first start.
    EXPECT_TRUE(group->IsClosedChain());
    EXPECT_EQ(group->IsClosedLoop(), loop ? TRUE : FALSE);
    CArray<CDPoint> out;
    // Each path gives three points, and each of the two joints is shared, so 9 - 2 = 7 remain.
    EXPECT_EQ(group->GetOutline(out, TRUE, 0), 3 * 3 - 2);
    EXPECT_TRUE(out.front() == CDPoint(0.0, 0.0));
    CArray<CDPoint> path;
    EXPECT_EQ(group->GetToolPath(path, 50, out, 1.001, 0), 7);
    // For such a chain the tool path is the joined outline itself, point for point.
    EXPECT_EQ(path, out);
  }
}

TEST(ShapeListChains, ChainBreaksOnAGapANonPathOrAtTheRoot) {
  CShapeList* group = nullptr;
  auto root = ThreeLines(group, true);
  group->GetHead()->NextSibling()->m_point1.x = 1001;  // one unit off: no longer meets
  EXPECT_FALSE(group->IsClosedChain());
  // Puts the joint back in reach, so that the next failure can only come from the added shape,
  // which is not an open path.
  group->GetHead()->NextSibling()->m_point1.x = 1000;
  group->AddTail(new CShape, ADD_NO_PARENT);
  EXPECT_FALSE(group->IsClosedChain());

  CShapeList top;
  top.AddTail(new FakeOpenPath(0, 0, 10, 0), 0);
  top.AddTail(new FakeOpenPath(10, 0, 0, 0), 0);
  EXPECT_FALSE(top.IsClosedChain());  // the root list is never a chain
}

TEST(ShapeListChains, FlippedGroupReversesItsChildrenAndComparesStartsWithEnds) {
  CShapeList* group = nullptr;
  auto root = ThreeLines(group, false);
  CShape* first = group->GetHead();
  // One mirroring reverses the chain but not the paths in it. The first path is now the tail, and
  // neighbours meet start to end: L3 starts where L2 ends.
  group->FlipH(0);
  EXPECT_EQ(group->m_mirror, MIRROR_X);
  EXPECT_EQ(group->GetTail(), first);
  EXPECT_TRUE(group->IsClosedChain());
  // The second flip turns the chain round once more, which brings the first path back to the head.
  group->FlipV(0);  // mirrored twice: ends are compared normally again, in reversed order
  EXPECT_EQ(group->GetHead(), first);
  EXPECT_TRUE(group->IsClosedChain());
}

TEST(ShapeListChains, AGroupCutsThroughOnlyAsAClosedLoopOfThroughCuts) {
  struct Case {
    const char* what;
    bool loop;
    int throughCuts;  // how many of the three members cut through
    BOOL through;
  };
  const Case cases[] = {
      {"closed loop, every member through", true, 3, TRUE},
      {"closed loop, one member engraved", true, 2, FALSE},
      {"open chain of through cuts", false, 3, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CShapeList* group = nullptr;
    auto root = ThreeLines(group, c.loop);
    int n = 0;
    // Replaces only the low byte of the mode, which holds the machining type, and keeps the higher
    // bits. The first throughCuts members get the through type, the rest engraving.
    for (CShape* m = group->GetHead(); m != nullptr; m = m->NextSibling(), ++n)
      m->m_mode = (m->m_mode & ~0xFF) | (n < c.throughCuts ? MT_THRU_HOLE : MT_ENGRAVING);
    EXPECT_EQ(group->IsThruHole(), c.through);
  }
  CShapeList lone;
  lone.m_mode = (lone.m_mode & ~0xFF) | MT_THRU_HOLE;
  EXPECT_FALSE(lone.IsThruHole());  // its own type does not count: it has no members
  EXPECT_EQ(lone.GetRootOrSelf(), &lone);
}

// An open path that runs the other way when reversed, as lines do.
class ReversiblePath : public FakeOpenPath {
 public:
  using FakeOpenPath::FakeOpenPath;
  void ReverseDirection() override {
    std::swap(m_point1, m_point2);
    CShape::ReverseDirection();
  }
};

TEST(ShapeListChains, ReversingAGroupDropsItsJoinedOutline) {
  // Display lists need a current GL context, so the scene must exist before anything is drawn.
  GLScene scene;
  CShapeList root;
  auto* group = new CShapeList;
  root.AddTail(group, 0);
  group->AddTail(new ReversiblePath(0, 0, 1000, 0), ADD_NO_PARENT);
  group->AddTail(new ReversiblePath(1000, 0, 1000, 1000), ADD_NO_PARENT);
  group->AddTail(new ReversiblePath(1000, 1000, 0, 0), ADD_NO_PARENT);
  group->BuildPaths();  // the joined outline is cached, as drawing a through-cut group does
  ASSERT_TRUE(group->GetCachedOutline().front() == CDPoint(0.0, 0.0));
  ASSERT_TRUE(group->GetCachedOutline()[1] == CDPoint(500.0, 0.0));
  fixtures::DrawCaches(*group);
  ASSERT_NE(group->GetDisplayList(), 0);

  group->ReverseDirection();
  // Still a loop, because the order of the members and the direction of each one are turned
  // together. Turning only one of them would pull the joints apart.
  EXPECT_TRUE(group->IsClosedLoop());
  // The old display list was drawn from the old direction, so it has to go together with the
  // outline.
  EXPECT_EQ(group->GetDisplayList(), 0);
  group->BuildPaths();
  CArray<CDPoint> fresh;
  group->GetOutline(fresh, TRUE, 0);
  // The rebuilt cache has to equal a newly computed outline. The path now leaves (0, 0) towards
  // (1000, 1000), so its second point is the midpoint (500, 500) instead of (500, 0).
  EXPECT_EQ(group->GetCachedOutline(), fresh);
  EXPECT_TRUE(group->GetCachedOutline()[1] == CDPoint(500.0, 500.0));  // now round the other way
  // Empties the queue of display lists waiting for deletion, so that none carries over into
  // another test.
  TakeQueuedDisplayLists();
}

// ---- Copies --------------------------------------------------------------------------------

TEST(ShapeListCopy, CloneCopiesTheWholeTreeKeepingRelativeValues) {
  const NestedFixture f;
  std::unique_ptr<CShapeList> original = fixtures::LoadList(f.Record().Bytes());
  // Clone returns a shape that the caller owns. It has no parent, even if its source had one.
  std::unique_ptr<CShape> clone(original->Clone());
  auto* copy = dynamic_cast<CShapeList*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_EQ(fixtures::Store(*copy), fixtures::Store(*original));
  ASSERT_EQ(copy->GetChildCount(), 2);
  EXPECT_NE(copy->GetHead(), original->GetHead());
  ExpectChain(*copy, {copy->GetHead(), copy->GetHead()->NextSibling()});
  auto* inner = static_cast<CShapeList*>(copy->GetHead()->NextSibling());
  ExpectChain(*inner, {inner->GetHead()});
  EXPECT_EQ(copy->GetHead()->m_pickName, 0);

  // Changing the copy leaves the original alone.
  copy->GetHead()->m_width = 0.9;
  EXPECT_EQ(original->GetHead()->m_width, 0.25);
}

TEST(ShapeListCopy, CopyFromReplacesTheChildrenAListHeld) {
  CShapeList source;
  source.AddTail(Box(1, 1, 2, 2, "new"), 0);
  CShapeList target;
  target.AddTail(Box(5, 5, 2, 2, "old1"), 0);
  target.AddTail(Box(6, 6, 2, 2, "old2"), 0);
  target.CopyFrom(source);
  // The two old children are gone, not joined by the new one, and the copied child must name the
  // target as its parent, not the source.
  ASSERT_EQ(target.GetChildCount(), 1);
  EXPECT_EQ(target.GetHead()->m_name, "new");
  EXPECT_EQ(target.GetHead()->GetParent(), &target);
}

// ---- Reversing and refitting ---------------------------------------------------------------

TEST(ShapeListOrder, ReverseOrderRecursesAndReversesTheChain) {
  CShapeList root;
  CShapeList* group = new CShapeList;
  CShape* a = new CShape;
  CShape* b = new CShape;
  CShape* c = new CShape;
  root.AddTail(a, 0);
  root.AddTail(group, 0);
  group->AddTail(b, 0);
  group->AddTail(c, 0);
  // Both levels turn: the root's chain from a, group to group, a, and the group's own from b, c to
  // c, b.
  root.ReverseOrder();
  ExpectChain(root, {group, a});
  ExpectChain(*group, {c, b});
}

TEST(ShapeListOrder, RecalcBoundsKeepsTheBoxAndCentresThePin) {
  CShapeList root;
  root.SetRectXYXY(0, 0, 1000, 500);
  // Set together with the pin so that the left edge stays at 250 - 0.25 * 1000 = 0. Refitting
  // moves the pin to 500 with a fraction of 0.5, which gives the same edge.
  root.m_pinFracX = 0.25;
  root.m_pinX = 250;
  root.RecalcBounds();
  EXPECT_DOUBLE_EQ(root.m_pinX, 500);
  EXPECT_DOUBLE_EQ(root.m_pinFracX, 0.5);
  EXPECT_TRUE(root.GetRect() == CDRect(0.0, 500.0, 1000.0, 0.0));

  // A rotated group keeps its pin and angle: moving them would move its members.
  CShapeList* group = new CShapeList;
  root.AddTail(group, 0);
  group->SetRectXYXY(100, 100, 300, 200);
  group->m_angle = 30;
  group->m_pinFracX = 0;
  group->m_pinX = 100;
  group->RecalcBounds();
  EXPECT_EQ(group->m_angle, 30);
  EXPECT_EQ(group->m_pinX, 100);

  // A nested group holds its box as fractions of its parent: it is not refitted either.
  group->m_angle = 0;
  CShapeList* nested = new CShapeList;
  nested->SetRectXYXY(150, 120, 250, 180);
  group->AddTail(nested, 0);
  nested->m_pinFracX = 0.25;
  // Read after adding, because by then the values are fractions of the parent and no longer the
  // coordinates given above.
  const double fracPin = nested->m_pinX, fracWidth = nested->m_width;
  nested->RecalcBounds();
  EXPECT_EQ(nested->m_pinX, fracPin);
  EXPECT_EQ(nested->m_width, fracWidth);
  EXPECT_EQ(nested->m_pinFracX, 0.25);
}

// Records the items a shape tree adds.
class RecordingTree : public CTreeCtrl {
 public:
  struct Item {
    std::string text;
    CShape* data;
    HTREEITEM parent;
  };
  HTREEITEM InsertItemSorted(const std::string& text, CShape* data, HTREEITEM parent) override {
    items.push_back({text, data, parent});
    // The handle is the item's one-based number, so it is never null and a parent can be checked
    // as a plain number.
    return reinterpret_cast<HTREEITEM>(items.size());
  }
  std::vector<Item> items;
};

TEST(ShapeListTree, GroupsAddTheirMembersUnlessPlacedFromALibrary) {
  CShapeList root;
  root.m_name = "Panel";
  CShapeList* group = new CShapeList;
  group->m_name = "Knob:Front";
  root.AddTail(group, 0);
  CShape* member = new CShape;
  member->m_name = "Cap";
  group->AddTail(member, 0);

  RecordingTree tree;
  EXPECT_EQ(root.AddToTree(&tree, nullptr), reinterpret_cast<HTREEITEM>(1));
  ASSERT_EQ(tree.items.size(), 3u);
  // Only the part of the name before the colon is shown. The item hangs under handle 1, the
  // root's.
  EXPECT_EQ(tree.items[1].text, "Knob");
  EXPECT_EQ(tree.items[1].parent, reinterpret_cast<HTREEITEM>(1));
  EXPECT_EQ(tree.items[2].data, member);
  EXPECT_EQ(tree.items[2].parent, reinterpret_cast<HTREEITEM>(2));

  // As a leaf the group still gets its own item, but its member is left out, so two items remain
  // of the three.
  group->SetTreeLeaf(TRUE);
  tree.items.clear();
  root.AddToTree(&tree, nullptr);
  EXPECT_EQ(tree.items.size(), 2u);
  EXPECT_EQ(root.AddToTree(nullptr, nullptr), nullptr);
}

}  // namespace
