// The cold values a shape shares with its copies: a copy that writes its own leaves the others
// as they were, and a design read back shares equal values between its records without
// mistaking one bit pattern for another.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "fixtures.h"

namespace {

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

double NaNWithPayload(uint64_t payload) {
  return std::bit_cast<double>(std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN()) | payload);
}

// A shape whose cold values are all apart from the defaults.
void GiveColdValues(CShape& s) {
  CShapeCold& cold = s.EditCold();
  cold.m_userDoubles[0] = -1.5;
  cold.m_userDoubles[1] = 12.0;
  cold.m_userInts[3] = 7;
  cold.m_userBytes[9] = 0xAB;
  cold.m_libraryMark = 4;
  cold.m_spare1 = -2;
  cold.m_spare2 = 3;
  cold.m_font.lfWeight = 700;
  std::memcpy(cold.m_font.lfFaceName, "Serif", 6);
}

struct Writer {
  const char* what;
  std::function<void(CShape&)> write;
};

TEST(ShapeCold, CopiesShareTheValuesUntilOneWritesItsOwn) {
  const CShape plain;
  const std::vector<Writer> writers = {
      {"a slant", [](CShape& s) { s.SetSlantA(30); }},
      {"the font",
       [](CShape& s) {
         LOGFONT font = s.GetLogFont();
         font.lfItalic = 1;
         s.SetLogFont(font);
       }},
      {"the library mark", [](CShape& s) { s.SetLibraryMark(9); }},
      {"a user value written straight in", [](CShape& s) { s.EditCold().m_userInts[3] = 8; }},
      {"the spares and font of a plain shape", [&plain](CShape& s) { s.CopyAttributes(plain); }},
      {"an edit applied from a dialog's copy",
       [](CShape& s) {
         CShape old(s);
         CShape edited(s);
         edited.EditCold().m_userDoubles[4] = 2.5;
         s.ApplyChanges(old, edited, FALSE);
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    CShape source;
    GiveColdValues(source);
    const CShapeCold before = source.Cold();
    std::unique_ptr<CShape> clone(source.Clone());
    CShape copied;
    copied.CopyFrom(source);
    CShape constructed(source);
    for (const CShape* c : {clone.get(), &copied, &constructed}) EXPECT_TRUE(c->SharesColdWith(source));

    w.write(*clone);
    EXPECT_FALSE(clone->Cold().SameBits(before));
    EXPECT_TRUE(source.Cold().SameBits(before));
    EXPECT_TRUE(copied.SharesColdWith(source));
    EXPECT_TRUE(constructed.Cold().SameBits(before));

    // The source writing its own leaves the copies that still shared with it alone.
    w.write(source);
    EXPECT_TRUE(constructed.Cold().SameBits(before));
    EXPECT_TRUE(copied.Cold().SameBits(before));
  }
}

TEST(ShapeCold, NewShapesHoldNoValuesOfTheirOwn) {
  CShape shape;
  CShapeList group;
  EXPECT_FALSE(shape.HoldsColdBlock());
  EXPECT_FALSE(group.HoldsColdBlock());
  EXPECT_TRUE(group.Cold().SameBits(CShapeColdRef::kDefaults));
  // Taking the values a shape has already makes nothing new.
  group.CopyAttributes(shape);
  group.SetLogFont(shape.GetLogFont());
  EXPECT_FALSE(group.HoldsColdBlock());
}

TEST(ShapeCold, ShapesAnEditGivesEqualValuesShareOneBlock) {
  CShape old;
  CShape edited(old);
  GiveColdValues(edited);
  const std::vector<Writer> edits = {
      {"an edit applied from a dialog's copy", [&](CShape& s) { s.ApplyChanges(old, edited, TRUE); }},
      {"the attributes of a template", [&](CShape& s) { s.CopyAttributes(edited); }},
  };
  for (const Writer& e : edits) {
    SCOPED_TRACE(e.what);
    std::vector<std::unique_ptr<CShape>> shapes;
    for (int i = 0; i < 3; ++i) {
      shapes.push_back(std::make_unique<CShape>());
      e.write(*shapes.back());
    }
    EXPECT_TRUE(shapes[0]->HoldsColdBlock());
    EXPECT_TRUE(shapes[1]->SharesColdWith(*shapes[0]));
    EXPECT_TRUE(shapes[2]->SharesColdWith(*shapes[0]));
    const CShapeCold before = shapes[0]->Cold();
    shapes[1]->EditCold().m_userInts[5] = 11;
    EXPECT_TRUE(shapes[0]->Cold().SameBits(before));
    EXPECT_TRUE(shapes[2]->Cold().SameBits(before));
    EXPECT_EQ(shapes[1]->Cold().m_userInts[5], 11);
  }
}

TEST(ShapeCold, ReadRecordsShareEqualValuesAndKeepEveryBit) {
  // Slants in a row of groups (the kind a reader of the core makes): equal neighbours share, values equal under == but
  // written differently (0 and -0, NaNs with other payloads) must not.
  const std::vector<double> slants = {
      0.0, 0.0, 12.0, 12.0, 12.0, -0.0, 0.0, NaNWithPayload(1), NaNWithPayload(2), NaNWithPayload(2), 12.0};
  CShapeList list;
  for (double slant : slants) {
    auto* s = new CShapeList;
    s->EditCold().m_userDoubles[1] = slant;
    list.AddTail(s, 0);
  }
  const std::vector<uint8_t> bytes = fixtures::Store(list);
  std::unique_ptr<CShapeList> read = fixtures::LoadList(bytes);
  std::vector<CShape*> shapes;
  for (CShape* c = read->GetHead(); c != nullptr; c = c->NextSibling()) shapes.push_back(c);
  ASSERT_EQ(shapes.size(), slants.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameBits(shapes[i]->Cold().m_userDoubles[1], slants[i]));
    EXPECT_EQ(shapes[i]->HoldsColdBlock(), !SameBits(slants[i], 0.0));
    if (i == 0) continue;
    const bool same = SameBits(slants[i], slants[i - 1]);
    EXPECT_EQ(shapes[i]->SharesColdWith(*shapes[i - 1]), same);
  }
  EXPECT_EQ(fixtures::Store(*read), bytes);

  // One shape of a shared run writes its own: its neighbours keep theirs.
  shapes[3]->SetSlantA(-20);
  EXPECT_EQ(shapes[3]->GetSlantA(), -20);
  EXPECT_EQ(shapes[2]->GetSlantA(), 12);
  EXPECT_EQ(shapes[4]->GetSlantA(), 12);
  EXPECT_TRUE(shapes[2]->SharesColdWith(*shapes[4]));
}

}  // namespace
