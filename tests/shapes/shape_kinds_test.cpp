// What every registered shape kind must do alike: be created by its tag, answer the identity the
// registry holds for it, read back the bytes it writes, and copy itself (Clone, CloneIn, CopyFrom)
// into a shape that writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/shape_arena.h"
#include "core/shape_list.h"
#include "platform/archive.h"
#include "platform/type_registry.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"
#include "shapes/my_text.h"

namespace {

template <class... Kinds>
struct KindList {
  using Types = ::testing::Types<Kinds...>;
  static std::vector<int32_t> Tags() { return {Kinds::kType...}; }
};

// Every registered shape kind. A new kind is added here, and nowhere else in these tests.
using AllKinds =
    KindList<CShapeList, CmyRect, CmyEllipse, CmyArc, CmyText, CmyLine, CmySpline, CmyPolyline, CDHole, CHoleMacro>;

const TypeRegistry<CShape>& Registry() { return TypeRegistry<CShape>::Instance(); }

std::vector<uint8_t> Store(CShape& shape) {
  CArchive ar;
  shape.Serialize(ar);
  return ar.TakeBytes();
}

// A new object of the tag, made by the registry, with the record in bytes read into it (its tag
// consumed first, as a list does). Every byte must be read.
std::unique_ptr<CShape> Load(const std::vector<uint8_t>& bytes) {
  CArchive ar(bytes);
  const int32_t tag = ar.ReadInt32();
  std::unique_ptr<CShape> shape = Registry().Create(tag);
  EXPECT_NE(shape, nullptr) << "tag " << tag;
  if (!shape) return nullptr;
  shape->Serialize(ar);
  EXPECT_EQ(ar.Remaining(), 0u) << "tag " << tag;
  return shape;
}

// True when shape is a Kind itself, not a base or a derived kind.
template <class Kind>
bool IsExactly(const CShape& shape) {
  return typeid(shape) == typeid(Kind);
}

template <class Kind>
class ShapeKindTest : public ::testing::Test {
 protected:
  // A new Kind from the registry with attributes away from every default, set through the public
  // operations; a list gets a default member of every registered kind.
  static std::unique_ptr<Kind> Sample() {
    std::unique_ptr<CShape> made = Registry().Create(Kind::kType);
    auto* kind = dynamic_cast<Kind*>(made.get());
    if (kind == nullptr) return nullptr;
    made.release();
    std::unique_ptr<Kind> s(kind);
    s->SetName(std::string("Sample ") + Kind::kClassName);
    s->SetDescription("drawn for the test");
    s->SetRectXYXY(100, 200, 2100, 1400);
    s->SetPinFraction(0.25, 0.75);
    s->SetAngle(30);
    s->SetParamA(120);
    s->SetParamB(80);
    s->SetSlantA(5);
    s->SetLineColor(0x123456);
    s->SetFillColor(0x654321);
    s->SetLineAlpha(64);
    s->SetFillAlpha(200);
    s->SetTool(3);
    s->SetDepth(2.5);
    s->SetLineWidth(1.25);
    s->SetContourDirection(MODE_DIR_RIGHT);
    s->SetStartPoint(CDPoint(10, 20));
    s->SetEndPoint(CDPoint(300, -40));
    const POINT points[] = {{0, 0}, {50, 80}, {120, 10}};
    s->AddPoints(points, 3);
    s->ProtectX(TRUE);
    s->SetOption(0x4, TRUE);
    s->FlipH(0);
    s->Select(TRUE);
    if (auto* list = dynamic_cast<CShapeList*>(s.get())) {
      for (int32_t tag : Registry().Tags()) list->AddTail(Registry().Create(tag).release(), 0);
    }
    return s;
  }
};

TYPED_TEST_SUITE_P(ShapeKindTest);

TYPED_TEST_P(ShapeKindTest, IsCreatedByItsTagAndAnswersItsRegisteredIdentity) {
  using Kind = TypeParam;
  std::unique_ptr<CShape> s = Registry().Create(Kind::kType);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(IsExactly<Kind>(*s));
  EXPECT_EQ(s->GetType(), Kind::kType);
  ASSERT_NE(Registry().ClassName(Kind::kType), nullptr);
  EXPECT_EQ(s->GetClassName(), Registry().ClassName(Kind::kType));
  EXPECT_STREQ(s->GetRuntimeClass()->m_lpszClassName, Kind::kClassName);
  EXPECT_EQ(s->GetParent(), nullptr);
}

TYPED_TEST_P(ShapeKindTest, ReadsBackTheBytesItWrites) {
  const auto expectReadBack = [](CShape& shape) {
    const std::vector<uint8_t> bytes = Store(shape);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], static_cast<uint8_t>(TypeParam::kType));  // the tag leads the record
    std::unique_ptr<CShape> loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(IsExactly<TypeParam>(*loaded));
    EXPECT_EQ(Store(*loaded), bytes);
  };
  std::unique_ptr<CShape> fresh = Registry().Create(TypeParam::kType);
  std::unique_ptr<TypeParam> sample = this->Sample();
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(sample, nullptr);
  EXPECT_NE(Store(*sample), Store(*fresh));  // the sample is no default object
  {
    SCOPED_TRACE("default");
    expectReadBack(*fresh);
  }
  {
    SCOPED_TRACE("sample");
    expectReadBack(*sample);
  }
}

TYPED_TEST_P(ShapeKindTest, CopiesWriteTheOriginalsBytes) {
  using Kind = TypeParam;
  std::unique_ptr<Kind> sample = this->Sample();
  ASSERT_NE(sample, nullptr);
  const std::vector<uint8_t> bytes = Store(*sample);

  std::unique_ptr<CShape> clone(sample->Clone());
  ASSERT_TRUE(IsExactly<Kind>(*clone));
  EXPECT_EQ(clone->GetParent(), nullptr);
  EXPECT_EQ(clone->NextSibling(), nullptr);
  EXPECT_EQ(Store(*clone), bytes);

  // The kind's own CopyFrom into a fresh object of the kind.
  std::unique_ptr<CShape> made = Registry().Create(Kind::kType);
  auto* target = dynamic_cast<Kind*>(made.get());
  ASSERT_NE(target, nullptr);
  target->CopyFrom(*sample);
  EXPECT_EQ(Store(*target), bytes);

  // CloneIn places the copy in the arena's blocks, as cheap as any other kind's.
  CShapeArena arena;
  CShape* placed = sample->CloneIn(arena);
  ASSERT_TRUE(IsExactly<Kind>(*placed));
  EXPECT_TRUE(arena.InBlocks(placed));
  EXPECT_EQ(Store(*placed), bytes);
}

REGISTER_TYPED_TEST_SUITE_P(ShapeKindTest, IsCreatedByItsTagAndAnswersItsRegisteredIdentity, ReadsBackTheBytesItWrites,
                            CopiesWriteTheOriginalsBytes);

// Readable names: the class name of each kind.
struct KindName {
  template <class Kind>
  static std::string GetName(int) {
    return Kind::kClassName;
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Registered, ShapeKindTest, AllKinds::Types, KindName);

TEST(ShapeKinds, EveryRegisteredKindIsInTheListOfKindsUnderTest) {
  std::vector<int32_t> listed = AllKinds::Tags();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, Registry().Tags());
}

}  // namespace
