// The arena that holds the undo history's copies: a copy installs as the original, clearing and
// copying again reuses the blocks without mixing two trees, kinds that add members of their own
// are placed with them, and kinds without a placement of their own are copied whole.
#include "core/shape_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/shape_list.h"
#include "fixtures.h"

namespace {

using fixtures::Box;
using fixtures::Store;
using fixtures::TaggedList;

// A root of n boxes, every fourth in a group of its own beside them, some names too long to be
// stored inside the string object; tag tells two trees apart.
std::unique_ptr<CShapeList> Design(int n, const std::string& tag) {
  auto root = std::make_unique<CShapeList>();
  root->SetRectXYXY(0, 0, 100000, 100000);
  root->SetName(tag);
  CShapeList* group = nullptr;
  for (int i = 0; i < n; ++i) {
    std::string name = tag + std::to_string(i);
    if (i % 3 == 0) name += " with a name longer than any short string";
    CShape* box = Box(100.0 * i, 50, 80, 40, name);
    box->SetDescription(i % 5 == 0 ? std::string(64, 'd') : "Cut-out");
    if (i % 4 == 3) {
      if (group == nullptr) {
        group = new CShapeList;
        group->SetRectXYXY(0, 0, 100000, 100);
        root->AddTail(group, 0);
      }
      group->AddTail(box, 0);
    } else {
      root->AddTail(box, 0);
    }
    if (i % 40 == 39) group = nullptr;
  }
  return root;
}

// The tree as the undo step installs it: a heap copy of the arena's root, in file bytes.
std::vector<uint8_t> Installed(const CShapeArena& arena) {
  CShapeList installed(*arena.Root());
  return Store(installed);
}

TEST(ShapeArena, CopiesInstallAsTheirOriginalsThroughClearsAndReuse) {
  // Sizes below one block, across several and far beyond, in an order that shrinks and grows.
  struct Case {
    int shapes;
    const char* tag;
  };
  const Case cases[] = {{1, "one"}, {400, "many"}, {5, "few"}, {2000, "most"}, {0, "none"}, {400, "again"}};
  CShapeArena arena;
  EXPECT_EQ(arena.Root(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::unique_ptr<CShapeList> original = Design(c.shapes, c.tag);
    const CShapeList* root = arena.CopyTree(*original);
    ASSERT_EQ(root, arena.Root());
    EXPECT_NE(root, original.get());
    EXPECT_EQ(root->CountLeaves(), original->CountLeaves());
    EXPECT_EQ(Installed(arena), Store(*original));
  }
  arena.Clear();
  EXPECT_EQ(arena.Root(), nullptr);
  // Cleared and filled again.
  std::unique_ptr<CShapeList> original = Design(300, "after");
  arena.CopyTree(*original);
  EXPECT_EQ(Installed(arena), Store(*original));
}

TEST(ShapeArena, KindsWithoutTheirOwnPlacementAreCopiedWhole) {
  // As members, below a group, and as the root itself.
  auto tagged = std::make_unique<TaggedList>();
  auto* group = new CShapeList;
  auto* inner = new TaggedList;
  tagged->AddTail(new fixtures::FakeOpenPath(0, 0, 10, 10), 0);
  tagged->AddTail(group, 0);
  group->AddTail(new fixtures::FakeOpenPath(5, 5, 20, 20), 0);
  group->AddTail(inner, 0);
  inner->AddTail(Box(1, 1, 2, 2, "in a tagged list"), 0);

  CShapeArena arena;
  const CShapeList* root = arena.CopyTree(*tagged);
  EXPECT_TRUE(typeid(*root) == typeid(TaggedList));
  const CShape* path = root->GetHead();
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(typeid(*path) == typeid(fixtures::FakeOpenPath));
  const auto* groupCopy = dynamic_cast<const CShapeList*>(path->NextSibling());
  ASSERT_NE(groupCopy, nullptr);
  EXPECT_TRUE(typeid(*groupCopy) == typeid(CShapeList));
  ASSERT_NE(groupCopy->GetHead(), nullptr);
  EXPECT_TRUE(typeid(*groupCopy->GetHead()) == typeid(fixtures::FakeOpenPath));
  const CShape* innerCopy = groupCopy->GetHead()->NextSibling();
  ASSERT_NE(innerCopy, nullptr);
  EXPECT_TRUE(typeid(*innerCopy) == typeid(TaggedList));
  EXPECT_EQ(innerCopy->GetParent(), groupCopy);
  EXPECT_EQ(static_cast<const CShapeList*>(innerCopy)->GetHead()->m_name, "in a tagged list");
  EXPECT_EQ(Installed(arena), Store(*tagged));
}

// A kind that adds plain values, as the ellipse adds its four doubles.
class FourDoubles : public CShape {
 public:
  FourDoubles(double a, double b, double c, double d) : m_values{a, b, c, d} {}
  FourDoubles(const FourDoubles& other) = default;
  CShape* Clone() const override { return new FourDoubles(*this); }
  CShape* CloneIn(CShapeArena& arena) const override { return arena.Place(*this); }
  bool OwnMembersFreeNothing() const { return true; }
  double m_values[4];
};

// A kind that owns a vertex array, as the polyline and the text do; it counts its destructions.
class Vertices : public CShape {
 public:
  explicit Vertices(int n) {
    for (int i = 0; i < n; ++i) m_vertices.emplace_back(i, -i);
  }
  Vertices(const Vertices& other) = default;
  ~Vertices() override { ++destroyed; }
  CShape* Clone() const override { return new Vertices(*this); }
  CShape* CloneIn(CShapeArena& arena) const override { return arena.Place(*this); }
  bool OwnMembersFreeNothing() const { return m_vertices.capacity() == 0; }
  CArray<CDPoint> m_vertices;
  static inline int destroyed = 0;
};

// A list kind with a value of its own and its own placement, as the hole macro may have.
class PlacedList : public CShapeList {
 public:
  explicit PlacedList(int32_t holes) : m_holes(holes) {}
  PlacedList(const PlacedList& other) = default;
  CShape* Clone() const override { return new PlacedList(*this); }
  CShape* CloneIn(CShapeArena& arena) const override { return CloneMembersIn(arena.PlaceEmptyList(*this), arena); }
  bool OwnMembersFreeNothing() const { return true; }
  int32_t m_holes;

 private:
  friend class ::CShapeArena;
  PlacedList(const PlacedList& other, NoMembers) : CShapeList(other, NoMembers{}), m_holes(other.m_holes) {}
};

TEST(ShapeArena, KindsWithMembersOfTheirOwnArePlacedWithThem) {
  auto root = std::make_unique<CShapeList>();
  root->AddTail(new FourDoubles(1.5, -2.25, 1e300, 0.125), 0);
  root->AddTail(new Vertices(0), 0);
  auto* placed = new PlacedList(7);
  root->AddTail(placed, 0);
  auto* vertices = new Vertices(300);
  placed->AddTail(vertices, 0);
  placed->AddTail(new FourDoubles(4, 3, 2, 1), 0);

  {
    CShapeArena arena;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      Vertices::destroyed = 0;
      const CShapeList* copy = arena.CopyTree(*root);
      // Copying again destroys the last tree's copy that holds vertices, and only that one.
      EXPECT_EQ(Vertices::destroyed, round == 0 ? 0 : 1);
      const auto* doubles = dynamic_cast<const FourDoubles*>(copy->GetHead());
      ASSERT_NE(doubles, nullptr);
      EXPECT_EQ(doubles->m_values[0], 1.5);
      EXPECT_EQ(doubles->m_values[1], -2.25);
      EXPECT_EQ(doubles->m_values[2], 1e300);
      EXPECT_EQ(doubles->m_values[3], 0.125);
      const auto* empty = dynamic_cast<const Vertices*>(doubles->NextSibling());
      ASSERT_NE(empty, nullptr);
      EXPECT_TRUE(empty->m_vertices.empty());
      const auto* list = dynamic_cast<const PlacedList*>(empty->NextSibling());
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->m_holes, 7);
      const auto* full = dynamic_cast<const Vertices*>(list->GetHead());
      ASSERT_NE(full, nullptr);
      EXPECT_EQ(full->m_vertices, vertices->m_vertices);
      EXPECT_EQ(full->GetParent(), list);
      const auto* last = dynamic_cast<const FourDoubles*>(full->NextSibling());
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(last->m_values[3], 1);
      EXPECT_EQ(Installed(arena), Store(*root));
    }
    Vertices::destroyed = 0;
  }
  // Dropping the arena destroys it too; no original was touched.
  EXPECT_EQ(Vertices::destroyed, 1);
  EXPECT_EQ(vertices->m_vertices.size(), 300u);
}

}  // namespace
