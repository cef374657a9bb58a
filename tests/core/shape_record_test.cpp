// The shape's defaults, its record byte for byte, copying and cloning, and the display-list
// drop.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/display_list_queue.h"
#include "core/shape.h"
#include "core/shape_arena.h"
#include "core/shape_list.h"
#include "fixtures.h"
#include "fixtures/gl_scene.h"

using fixtures::Bytes;
using fixtures::ShapeFields;
using fixtures::ShapeRecord;
using fixtures::TaggedList;

namespace {

// Distinct, non-default values in every stored field, so a swapped or missed field shows.
ShapeFields DistinctFields() {
  ShapeFields f;
  for (int i = 0; i < 10; ++i) {
    // Each index gets its own value, so an element stored at the wrong place shows too: the
    // integers run 1000, 1007 up to 1063, the bytes 0xA0 to 0xA9, the doubles -1.25, -1.75 down to
    // -5.75.
    f.userInts[i] = 1000 + 7 * i;
    f.userBytes[i] = static_cast<uint8_t>(0xA0 + i);
    f.userDoubles[i] = -1.25 - 0.5 * i;
  }
  // The strings carry bytes above 0x7F and percent signs, so text that is converted or used as a
  // format string on its way no longer matches. They are 12 and 8 bytes long, which sets the size
  // of the whole record built from these fields.
  f.name = "Knob:Front \xB0";
  f.description = "50% \xE4 %s";
  f.lineColor = 0xFF123456;
  f.fillColor = 0x00ABCDEF;
  f.lineWidth = 2.75;
  f.libraryMark = 1;
  f.fillAlpha = 17;
  f.lineAlpha = 19;
  f.spare1 = 23;
  f.protection = 0x6F;
  // The low nibble is 2, which means selected but not primary; the round-trip test relies on it
  // when it asks the loaded shape for its selection state.
  f.state = 0x1102;
  f.options = 0x10;
  f.spare2 = -29;
  f.mirror = 3;
  f.toolIndex = 7;
  f.feedXY = 123.5f;
  f.feedZ = 45.25f;
  f.spindleSpeed = 24000;
  f.ncCommands = 0x2C5;
  f.mode = 0x10020210;
  f.passes = 31;
  // Zero is the distinct value here, because a new shape starts with tree flags of 2.
  f.treeFlags = 0;
  f.angle = -170.5;
  f.width = 0.375;
  f.height = 1234.5;
  f.pinX = 0.125;
  f.pinY = -987.25;
  f.pinFracX = 0.3;
  f.pinFracY = 0.7;
  f.paramA = 11.5;
  f.paramB = 13.5;
  f.p1x = 1.5;
  f.p1y = -2.5;
  f.p2x = 3.5;
  f.p2y = -4.5;
  f.depth = 12.5;  // not clamped when read
  f.lfHeight = -37;
  f.lfWidth = 41;
  f.lfEscapement = 43;
  f.lfOrientation = 47;
  f.lfWeight = 700;
  for (int i = 0; i < 8; ++i) f.lfBytes[i] = static_cast<uint8_t>(i + 1);
  std::memcpy(f.faceName, "Arial", 6);
  f.faceName[10] = '\xAA';  // a byte behind the terminating zero is kept
  f.faceName[31] = '\x55';
  return f;
}

// Writes the members directly instead of through setters, so no limit, lock mask or cache drop
// gets in the way and the shape holds exactly the given values. The saved twins are left as they
// were. A field added to the record must be added here and in ExpectSameStoredFields as well, or
// the tests below won't cover it.
void SetFields(CShape& s, const ShapeFields& f) {
  std::memcpy(s.EditCold().m_userInts, f.userInts, sizeof f.userInts);
  std::memcpy(s.EditCold().m_userBytes, f.userBytes, sizeof f.userBytes);
  std::memcpy(s.EditCold().m_userDoubles, f.userDoubles, sizeof f.userDoubles);
  s.m_name = f.name;
  s.m_description = f.description;
  s.m_lineColor = f.lineColor;
  s.m_fillColor = f.fillColor;
  s.m_lineWidth = f.lineWidth;
  s.EditCold().m_libraryMark = f.libraryMark;
  s.m_fillAlpha = f.fillAlpha;
  s.m_lineAlpha = f.lineAlpha;
  s.EditCold().m_spare1 = f.spare1;
  s.m_protection = f.protection;
  s.m_state = f.state;
  s.m_options = f.options;
  s.EditCold().m_spare2 = f.spare2;
  s.m_mirror = f.mirror;
  s.m_toolIndex = f.toolIndex;
  s.m_feedXY = f.feedXY;
  s.m_feedZ = f.feedZ;
  s.m_spindleSpeed = f.spindleSpeed;
  s.m_ncCommands = f.ncCommands;
  s.m_mode = f.mode;
  s.m_passes = f.passes;
  s.m_treeFlags = f.treeFlags;
  s.m_angle = f.angle;
  s.m_width = f.width;
  s.m_height = f.height;
  s.m_pinX = f.pinX;
  s.m_pinY = f.pinY;
  s.m_pinFracX = f.pinFracX;
  s.m_pinFracY = f.pinFracY;
  s.m_paramA = f.paramA;
  s.m_paramB = f.paramB;
  s.m_point1 = CDPoint(f.p1x, f.p1y);
  s.m_point2 = CDPoint(f.p2x, f.p2y);
  s.m_depth = f.depth;
  s.EditCold().m_font.lfHeight = f.lfHeight;
  s.EditCold().m_font.lfWidth = f.lfWidth;
  s.EditCold().m_font.lfEscapement = f.lfEscapement;
  s.EditCold().m_font.lfOrientation = f.lfOrientation;
  s.EditCold().m_font.lfWeight = f.lfWeight;
  // The eight one-byte font members from lfItalic to lfPitchAndFamily stand in a row, so
  // lfBytes[0] lands in lfItalic and lfBytes[7] in lfPitchAndFamily. The order of lfBytes must
  // follow the order of the members.
  uint8_t* fb = &s.EditCold().m_font.lfItalic;
  for (int i = 0; i < 8; ++i) fb[i] = f.lfBytes[i];
  // A copy of the full 32 bytes, not a string copy, which would stop at the zero and lose the
  // bytes set behind it.
  std::memcpy(s.EditCold().m_font.lfFaceName, f.faceName, 32);
}

// Every stored field of a and b is equal.
void ExpectSameStoredFields(const CShape& a, const CShape& b) {
  // These are EXPECT checks, so a single run reports each field that differs instead of stopping
  // at the first.
  EXPECT_EQ(0, std::memcmp(a.Cold().m_userInts, b.Cold().m_userInts, sizeof a.Cold().m_userInts));
  EXPECT_EQ(0, std::memcmp(a.Cold().m_userBytes, b.Cold().m_userBytes, sizeof a.Cold().m_userBytes));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Cold().m_userDoubles[i], b.Cold().m_userDoubles[i]) << i;
  EXPECT_EQ(a.m_name, b.m_name);
  EXPECT_EQ(a.m_description, b.m_description);
  EXPECT_EQ(a.m_lineColor, b.m_lineColor);
  EXPECT_EQ(a.m_fillColor, b.m_fillColor);
  EXPECT_EQ(a.m_lineWidth, b.m_lineWidth);
  EXPECT_EQ(a.Cold().m_libraryMark, b.Cold().m_libraryMark);
  EXPECT_EQ(a.m_fillAlpha, b.m_fillAlpha);
  EXPECT_EQ(a.m_lineAlpha, b.m_lineAlpha);
  EXPECT_EQ(a.Cold().m_spare1, b.Cold().m_spare1);
  EXPECT_EQ(a.m_protection, b.m_protection);
  EXPECT_EQ(a.m_state, b.m_state);
  EXPECT_EQ(a.m_options, b.m_options);
  EXPECT_EQ(a.Cold().m_spare2, b.Cold().m_spare2);
  EXPECT_EQ(a.m_mirror, b.m_mirror);
  EXPECT_EQ(a.m_toolIndex, b.m_toolIndex);
  EXPECT_EQ(a.m_feedXY, b.m_feedXY);
  EXPECT_EQ(a.m_feedZ, b.m_feedZ);
  EXPECT_EQ(a.m_spindleSpeed, b.m_spindleSpeed);
  EXPECT_EQ(a.m_ncCommands, b.m_ncCommands);
  EXPECT_EQ(a.m_mode, b.m_mode);
  EXPECT_EQ(a.m_passes, b.m_passes);
  EXPECT_EQ(a.m_treeFlags, b.m_treeFlags);
  EXPECT_EQ(a.m_angle, b.m_angle);
  EXPECT_EQ(a.m_width, b.m_width);
  EXPECT_EQ(a.m_height, b.m_height);
  EXPECT_EQ(a.m_pinX, b.m_pinX);
  EXPECT_EQ(a.m_pinY, b.m_pinY);
  EXPECT_EQ(a.m_pinFracX, b.m_pinFracX);
  EXPECT_EQ(a.m_pinFracY, b.m_pinFracY);
  EXPECT_EQ(a.m_paramA, b.m_paramA);
  EXPECT_EQ(a.m_paramB, b.m_paramB);
  EXPECT_TRUE(a.m_point1 == b.m_point1);
  EXPECT_TRUE(a.m_point2 == b.m_point2);
  EXPECT_EQ(a.m_depth, b.m_depth);
  EXPECT_TRUE(a.Cold().m_font == b.Cold().m_font);
}

Bytes WholeShapeRecord(const ShapeFields& f) {
  Bytes b;
  // The type tag 10 and the version 1 make up the 8 bytes in front of the shape's own fields.
  // Tests that start reading at the tag need this form, not the bare ShapeRecord.
  b.I32(10).I32(1);
  b.Append(ShapeRecord(f));
  return b;
}

std::unique_ptr<CShape> LoadShape(const std::vector<uint8_t>& bytes) {
  // The tag is read here because Serialize starts behind it, at the version. The helper returns a
  // value, so it can't use ASSERT macros, which need a void function; a failed check is recorded
  // and loading goes on.
  CArchive ar(bytes);
  EXPECT_EQ(ar.ReadInt32(), SHAPE_BASE);
  auto s = std::make_unique<CShape>();
  s->Serialize(ar);
  // Bytes left over mean that the reader took fewer fields than the record holds, which a
  // comparison of the loaded values alone could miss.
  EXPECT_EQ(ar.Remaining(), 0u);
  return s;
}

TEST(ShapeDefaults, NewShapeHoldsTheClassDefaults) {
  const CShape s;
  EXPECT_EQ(s.m_toolIndex, 5);
  EXPECT_EQ(s.m_feedXY, 200.0f);
  EXPECT_EQ(s.m_feedZ, 60.0f);
  EXPECT_EQ(s.m_spindleSpeed, 3000);
  EXPECT_EQ(s.m_ncCommands, 0x406);
  // The second byte, 0x02, is the contour direction that SetContourDirection works on; the low
  // byte holds the kind of milling, such as MT_CAVITY.
  EXPECT_EQ(s.m_mode, 0x40201);
  EXPECT_EQ(s.m_passes, 2);
  EXPECT_EQ(s.m_depth, 1.0);
  EXPECT_EQ(s.m_description, "Description");
  EXPECT_TRUE(s.m_name.empty());
  EXPECT_EQ(s.m_fillColor, 0xA0A0A0u);
  EXPECT_EQ(s.m_fillAlpha, 255);
  EXPECT_EQ(s.m_lineAlpha, 128);
  // The low nibble is zero, so a new shape is unselected; the 0x200 is the inch unit, which
  // SetUnit(UNIT_MM) turns into 0x100.
  EXPECT_EQ(s.m_state, 0x200);
  EXPECT_EQ(s.m_treeFlags, 2);
  EXPECT_EQ(s.m_lineWidth, 3.0);
  EXPECT_EQ(s.GetDisplayList(), 0);
  EXPECT_EQ(s.m_pickName, 0);
  EXPECT_TRUE(s.m_point1 == CDPoint(0.0, 0.0));
  EXPECT_TRUE(s.m_point2 == CDPoint(0.0, 0.0));
  EXPECT_EQ(s.NextSibling(), nullptr);
  EXPECT_EQ(s.PrevSibling(), nullptr);
  EXPECT_EQ(s.GetParent(), nullptr);
  EXPECT_EQ(s.GetType(), SHAPE_BASE);
  EXPECT_EQ(s.GetClassName(), "CShape");
  // m_lpszClassName is a character pointer, so the text has to be compared with STREQ; EXPECT_EQ
  // would compare addresses.
  EXPECT_STREQ(s.GetRuntimeClass()->m_lpszClassName, "CShape");
}

TEST(ShapeRecord, DefaultShapeWritesTheRecordByteForByte) {
  CShape s;
  const std::vector<uint8_t> bytes = fixtures::Store(s);
  // The expected bytes come from the defaults of ShapeFields, not from the shape, so a default
  // changed in one of the two alone fails here.
  EXPECT_EQ(bytes, WholeShapeRecord(ShapeFields()).Bytes());
  // 380 fixed bytes, two length prefixes and "Description", behind tag and version.
  ASSERT_EQ(bytes.size(), 8u + 380 + 2 + 11);
  // Spot checks at the record's offsets (A = 132 + name + description lengths).
  const size_t a = 8 + 132 + 0 + 11;
  // With an empty name and the 11 letters of the default description, a is 8 + 132 + 0 + 11 = 151.
  // The offsets built on it, such as 155, aren't aligned for a 32-bit read, hence the copy through
  // memcpy.
  auto i32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  EXPECT_EQ(i32(a + 4), 0xA0A0A0);  // fill colour
  EXPECT_EQ(bytes[a + 20], 255);    // fill alpha
  EXPECT_EQ(i32(a + 30), 0x200);    // state
  EXPECT_EQ(i32(a + 46), 5);        // tool index
  EXPECT_EQ(i32(a + 66), 0x40201);  // mode
  EXPECT_EQ(i32(a + 74), 2);        // tree flags
}

TEST(ShapeRecord, EveryFieldRoundTripsByteForByte) {
  const ShapeFields f = DistinctFields();
  CShape written;
  SetFields(written, f);
  const std::vector<uint8_t> bytes = fixtures::Store(written);
  // Comparing with a record built apart from Serialize matters: if writing and reading swapped the
  // same two fields, a plain round trip would still succeed. It is an ASSERT because reading back
  // a wrong record would only add follow-up failures.
  ASSERT_EQ(bytes, WholeShapeRecord(f).Bytes());

  std::unique_ptr<CShape> read = LoadShape(bytes);
  ExpectSameStoredFields(*read, written);
  EXPECT_EQ(read->GetSelectionState(), 2);  // stored selected, loaded selected
  // Storing the loaded shape again also covers a field that ExpectSameStoredFields might leave
  // out.
  EXPECT_EQ(fixtures::Store(*read), bytes);
}

TEST(ShapeRecord, LoadingFillsTheSavedTwins) {
  ShapeFields f = DistinctFields();
  std::unique_ptr<CShape> s = LoadShape(WholeShapeRecord(f).Bytes());
  // SaveState is never called here, so the values that RestoreState brings back can only come from
  // the load. The width, for example, goes from 0.375 to 99 and back to 0.375.
  s->m_width = 99;
  s->m_angle = 45;
  s->m_point2 = CDPoint(7.0, 7.0);
  s->RestoreState();
  EXPECT_EQ(s->m_width, f.width);
  EXPECT_EQ(s->m_angle, f.angle);
  EXPECT_TRUE(s->m_point2 == CDPoint(f.p2x, f.p2y));
}

TEST(ShapeRecord, FaceNameIsKeptRawAndReadOnlyUpToItsEnd) {
  struct Case {
    const char* what;
    std::string stored;  // up to 32 bytes, zero-filled
    std::string name;
  };
  // The last case passes its length, 7, for four letters, the zero and two bytes; without it the
  // string would end at the zero. In the case of 32 bytes no zero exists, so reading the name has
  // to stop at the size of the array.
  const Case cases[] = {
      {"empty", "", ""},
      {"31 characters and the zero", std::string(31, 'F'), std::string(31, 'F')},
      {"32 bytes without a zero", std::string(32, 'Z'), std::string(32, 'Z')},
      {"bytes behind the zero", std::string("Sans\0\xAA\xBB", 7), "Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeFields f;
    std::memcpy(f.faceName, c.stored.data(), c.stored.size());
    const std::vector<uint8_t> bytes = WholeShapeRecord(f).Bytes();
    std::unique_ptr<CShape> s = LoadShape(bytes);
    EXPECT_EQ(s->GetFaceName(), c.name);
    EXPECT_EQ(0, std::memcmp(s->Cold().m_font.lfFaceName, f.faceName, 32));
    // The bytes behind the zero must survive load and store although GetFaceName doesn't show
    // them; otherwise opening and saving a record would change it.
    EXPECT_EQ(fixtures::Store(*s), bytes);
  }
}

TEST(ShapeRecord, TruncatedRecordEndsWithEndOfFile) {
  // The whole record takes 8 + 380 + 2 + 12 + 8 = 410 bytes, so the longest cut keeps 409. The
  // cast in the list below is there because its elements must share one type with 4u.
  const std::vector<uint8_t> whole = WholeShapeRecord(DistinctFields()).Bytes();
  // Cut inside the strings, the integers, the doubles and the face name, and one byte short.
  for (size_t keep : {4u, 12u, 100u, 160u, 200u, 300u, 400u, static_cast<unsigned>(whole.size() - 1)}) {
    SCOPED_TRACE(keep);
    CArchive ar(std::vector<uint8_t>(whole.begin(), whole.begin() + keep));
    // Even the shortest cut keeps 4 bytes, enough for the tag. The exception must therefore come
    // from Serialize, and this read can stay outside the try block.
    ar.ReadInt32();
    CShape s;
    try {
      s.Serialize(ar);
      // FAIL leaves the test at once, so the cuts after a failing one aren't tried.
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
}

// Every field a copy takes: the stored ones and the saved twins.
void ExpectSameCopiedFields(const CShape& copy, const CShape& source) {
  ExpectSameStoredFields(copy, source);
  EXPECT_EQ(copy.m_savedWidth, source.m_savedWidth);
  EXPECT_EQ(copy.m_savedHeight, source.m_savedHeight);
  EXPECT_EQ(copy.m_savedAngle, source.m_savedAngle);
  EXPECT_EQ(copy.m_savedPinX, source.m_savedPinX);
  EXPECT_EQ(copy.m_savedPinY, source.m_savedPinY);
  EXPECT_EQ(copy.m_savedPinFracX, source.m_savedPinFracX);
  EXPECT_EQ(copy.m_savedPinFracY, source.m_savedPinFracY);
  EXPECT_EQ(copy.m_savedParamA, source.m_savedParamA);
  EXPECT_EQ(copy.m_savedParamB, source.m_savedParamB);
  EXPECT_TRUE(copy.m_savedPoint1 == source.m_savedPoint1);
  EXPECT_TRUE(copy.m_savedPoint2 == source.m_savedPoint2);
  EXPECT_EQ(copy.m_savedLineWidth, source.m_savedLineWidth);
  EXPECT_EQ(copy.Cold().m_savedDepth, source.Cold().m_savedDepth);
  // typeid on a reference to a polymorphic class gives the type of the actual object, so a derived
  // shape or list that was copied as a plain CShape fails here even if its fields agree.
  EXPECT_TRUE(typeid(copy) == typeid(source)) << typeid(copy).name();
}

// What a copy starts without whatever its source had: pick name, caches (not even their
// memory), display list and suspended locks.
void ExpectFreshState(const CShape& copy) {
  EXPECT_EQ(copy.m_pickName, 0);
  // Capacity is checked instead of emptiness, because a cache that was copied and then cleared
  // would be empty but still hold its memory.
  EXPECT_EQ(copy.GetCachedOutline().capacity(), 0u);
  EXPECT_EQ(copy.GetCachedToolPath().capacity(), 0u);
  EXPECT_EQ(copy.GetCachedMilledArea().capacity(), 0u);
  EXPECT_EQ(copy.GetDisplayList(), 0);
  EXPECT_FALSE(copy.m_displayListMarks);
  EXPECT_EQ(copy.m_savedProtection, 0);
  EXPECT_EQ(copy.m_protectionSuspended, 0);
}

// A shape with distinct values everywhere (variant tells shapes apart) and all the state a copy
// must not take: the caches and the display list of a draw (a list that is no closed chain has
// no outline to build, so it is given a tool path of its own). Needs a current GL context.
void Fill(CShape& s, int variant, bool longStrings = false) {
  // Drawing comes first and the values follow as plain member writes. Setters such as SetTool drop
  // the caches, and the copies would then have nothing to leave behind.
  fixtures::DrawCaches(s);
  if (s.GetCachedOutline().empty()) s.SetToolPath({CDPoint(5.0, 6.0)});
  // A failed ASSERT returns from Fill only; the calling test goes on with a shape that is partly
  // filled.
  ASSERT_FALSE(s.GetCachedToolPath().empty());
  ASSERT_NE(s.GetDisplayList(), 0);
  ASSERT_EQ(s.GetCachedMilledArea().empty(), s.GetCachedOutline().empty());
  ShapeFields f = DistinctFields();
  // Variant 3, for example, gives 1003 in the first integer, a width of 3.375 and a name ending in
  // 3, so two members that change places in a copied tree are noticed.
  f.userInts[0] += variant;
  f.width += variant;
  f.name += std::to_string(variant);
  // Forty more characters exceed the space in which the usual std::string implementations keep
  // short text inside the object, so these strings live in memory of their own that a copy has to
  // duplicate.
  if (longStrings) {
    f.name += std::string(40, 'n');
    f.description += std::string(40, 'd');
  }
  SetFields(s, f);
  // Twins apart from the values, so a copy that took one for the other shows.
  s.m_savedWidth = 101.5 + variant;
  s.m_savedHeight = 102.5;
  s.m_savedAngle = 103.5;
  s.m_savedPinX = 104.5;
  s.m_savedPinY = 105.5;
  s.m_savedPinFracX = 0.106;
  s.m_savedPinFracY = 0.107;
  s.m_savedParamA = 108.5;
  s.m_savedParamB = 109.5;
  s.m_savedPoint1 = CDPoint(110.5, 111.5);
  s.m_savedPoint2 = CDPoint(112.5, 113.5);
  s.m_savedLineWidth = 1.14;
  s.EditCold().m_savedDepth = 1.15;
  // From here on the values are the ones ExpectFreshState wants to see as zero or false in a copy,
  // so each is set to something else.
  s.m_pickName = 42 + variant;
  s.m_displayListMarks = true;
  s.m_savedProtection = 0x21;
  s.m_protectionSuspended = 1;
}

TEST(ShapeCopy, EveryWayOfCopyingTakesEveryAttributeAndNothingElse) {
  GLScene scene;
  {
    CShapeList list;
    CShape* source = new CShape;
    // The source stands between two other shapes, so its sibling links, parent and owner are set.
    // Null links in the copies then prove that they weren't taken along.
    list.AddTail(new CShape, 0);
    list.AddTail(source, 0);
    list.AddTail(new CShape, 0);
    Fill(*source, 0);

    CShape assigned;
    assigned.CopyFrom(*source);
    const CShape constructed(*source);
    std::unique_ptr<CShape> clone(source->Clone());
    CShapeArena arena;
    // The placed shape lives in the arena and is not deleted here, unlike the result of Clone,
    // which the caller has to own.
    const CShape* placed = source->CloneIn(arena);
    const std::pair<const char*, const CShape*> copies[] = {
        {"CopyFrom", &assigned}, {"copy constructor", &constructed}, {"Clone", clone.get()}, {"CloneIn", placed}};
    for (const auto& [what, copy] : copies) {
      SCOPED_TRACE(what);
      ExpectSameCopiedFields(*copy, *source);
      ExpectFreshState(*copy);
      EXPECT_EQ(copy->NextSibling(), nullptr);
      EXPECT_EQ(copy->PrevSibling(), nullptr);
      EXPECT_EQ(copy->GetParent(), nullptr);
      EXPECT_EQ(copy->GetOwner(), nullptr);
    }
  }
  // The shapes are destroyed at the end of the block above, which queues their lists, so the queue
  // can be emptied only now. Anything left in it would turn up in a later test.
  TakeQueuedDisplayLists();  // the source's display lists
}

// The copy of each shape of source's tree, members in order below their copied list.
void ExpectSameTree(const CShape& copy, const CShape& source) {
  // Compares one pair of shapes, then walks both member chains in step and calls itself for each
  // pair; a shape that is no list ends the recursion. The nested trace shows the path of names
  // down to a failure.
  SCOPED_TRACE(source.m_name);
  EXPECT_NE(&copy, &source);
  ExpectSameCopiedFields(copy, source);
  ExpectFreshState(copy);
  const auto* sourceList = dynamic_cast<const CShapeList*>(&source);
  const auto* copyList = dynamic_cast<const CShapeList*>(&copy);
  ASSERT_EQ(copyList == nullptr, sourceList == nullptr);
  if (sourceList == nullptr) return;
  const CShape* c = copyList->GetHead();
  const CShape* prev = nullptr;
  for (const CShape* s = sourceList->GetHead(); s != nullptr; s = s->NextSibling()) {
    // Must be an ASSERT, as c is dereferenced in the next lines.
    ASSERT_NE(c, nullptr) << "a member is missing";
    EXPECT_EQ(c->GetParent(), copyList);
    EXPECT_EQ(c->GetOwner(), copyList);
    EXPECT_EQ(c->PrevSibling(), prev);
    ExpectSameTree(*c, *s);
    prev = c;
    c = c->NextSibling();
  }
  EXPECT_EQ(c, nullptr) << "a member too many";
  // After the walk prev is the last copied member, or null for an empty list, and the tail has to
  // agree with it. A wrong tail would pass the forward walk unnoticed.
  EXPECT_EQ(copyList->GetTail(), prev);
}

TEST(ShapeCopy, EveryWayOfCopyingANestedGroupCopiesTheWholeTree) {
  GLScene scene;
  {
    // root: a, group g (b, group h (c), open path p, tagged list t (d)), e with long strings,
    // closed chain k (three open paths), whose joined outline is cached like a shape's own.
    CShapeList root;
    auto* g = new CShapeList;
    auto* h = new CShapeList;
    auto* t = new TaggedList;
    CShape* shapes[] = {new CShape, new CShape, new CShape, new CShape, new CShape};
    auto* p = new fixtures::FakeOpenPath(0, 0, 100, 100);
    root.AddTail(shapes[0], 0);
    root.AddTail(g, 0);
    g->AddTail(shapes[1], 0);
    g->AddTail(h, 0);
    h->AddTail(shapes[2], 0);
    g->AddTail(p, 0);
    g->AddTail(t, 0);
    t->AddTail(shapes[3], 0);
    root.AddTail(shapes[4], 0);
    auto* k = new CShapeList;
    root.AddTail(k, 0);
    // The rectangle is set before the members are added, because adding converts their coordinates
    // into values relative to it. The three paths run (0,0) to (1000,0) to (1000,1000) and back to
    // (0,0), so each starts where the one before ends.
    k->SetRectXYXY(0, 0, 1000, 1000);
    k->AddTail(new fixtures::FakeOpenPath(0, 0, 1000, 0), 0);
    k->AddTail(new fixtures::FakeOpenPath(1000, 0, 1000, 1000), 0);
    k->AddTail(new fixtures::FakeOpenPath(1000, 1000, 0, 0), 0);
    // The lists and the open path get variants 1 to 6 and the five plain shapes 7 to 11, so no two
    // filled shapes agree. The casts give the braced list a single element type.
    int variant = 0;
    for (CShape* s : {static_cast<CShape*>(&root), static_cast<CShape*>(g), static_cast<CShape*>(h),
                      static_cast<CShape*>(t), static_cast<CShape*>(p), static_cast<CShape*>(k)}) {
      Fill(*s, ++variant);
    }
    // Makes sure that the chain has a cached outline to lose; without one, the check for empty
    // caches in its copy would prove nothing.
    ASSERT_FALSE(k->GetCachedOutline().empty());
    for (CShape* s : shapes) Fill(*s, ++variant, s == shapes[4]);

    const CShapeList constructed(root);
    std::unique_ptr<CShape> clone(root.Clone());
    CShapeArena arena;
    const CShape* placed = arena.CopyTree(root);
    ASSERT_EQ(placed, arena.Root());
    const std::pair<const char*, const CShape*> copies[] = {
        {"copy constructor", &constructed}, {"Clone", clone.get()}, {"CopyTree", placed}};
    for (const auto& [what, copy] : copies) {
      SCOPED_TRACE(what);
      ExpectSameTree(*copy, root);
      // ExpectSameTree checks the parent and owner of members only, so those of the copied root
      // are checked here.
      EXPECT_EQ(copy->GetParent(), nullptr);
      EXPECT_EQ(copy->GetOwner(), nullptr);
    }
  }
  TakeQueuedDisplayLists();
}

TEST(ShapeCopy, CopyingIntoAShapeInAChainKeepsTheChainWhole) {
  CShapeList list;
  CShape* a = new CShape;
  CShape* b = new CShape;
  CShape* c = new CShape;
  list.AddTail(a, 0);
  list.AddTail(b, 0);
  list.AddTail(c, 0);
  CShape other;
  other.m_name = "other";
  // The shape other is in no chain and its links are null; copying them along would cut b and c
  // off from the list.
  b->CopyFrom(other);
  EXPECT_EQ(b->m_name, "other");
  fixtures::ExpectChain(list, {a, b, c});
}

TEST(ShapeCopy, CloneOfAGroupMemberKeepsItsRelativeValues) {
  CShapeList root;
  CShapeList* group = new CShapeList;
  group->SetRectXYXY(0, 0, 1000, 500);
  root.AddTail(group, 0);
  // Adding turns the box into fractions of the 1000 by 500 group: width 100 / 1000 = 0.1, height
  // 50 / 500 = 0.1, pin 250 / 1000 = 0.25 and 250 / 500 = 0.5. The clone keeps these numbers
  // although it has no parent to relate them to.
  group->AddTail(fixtures::Box(250, 250, 100, 50), 0);
  const CShape* member = group->GetHead();
  ASSERT_EQ(member->GetParent(), group);
  std::unique_ptr<CShape> clone(member->Clone());
  EXPECT_EQ(clone->GetParent(), nullptr);
  EXPECT_DOUBLE_EQ(clone->m_width, 0.1);
  EXPECT_DOUBLE_EQ(clone->m_height, 0.1);
  EXPECT_DOUBLE_EQ(clone->m_pinX, 0.25);
  EXPECT_DOUBLE_EQ(clone->m_pinY, 0.5);
}

class DisplayListQueue : public ::testing::Test {
 protected:
  // The queue outlives a single test, so it is emptied before and after each one; display lists
  // left by other tests would upset the exact comparisons below.
  void SetUp() override { TakeQueuedDisplayLists(); }
  void TearDown() override { TakeQueuedDisplayLists(); }
  GLScene m_scene;
};

TEST_F(DisplayListQueue, ShapeThatNeverDrewQueuesNothing) {
  { CShape s; }
  {
    CShapeList l;
    l.AddTail(new CShape, 0);
  }
  // Both blocks have ended by now, so the destructors have run and had their chance to queue
  // something.
  EXPECT_TRUE(TakeQueuedDisplayLists().empty());
}

TEST_F(DisplayListQueue, DestroyedAndInvalidatedListsAreQueuedOnceForTheView) {
  auto* list = new CShapeList;
  CShape* child = new CShape;
  list->AddTail(child, 0);
  fixtures::DrawCaches(*child);
  fixtures::DrawCaches(*list);
  // The numbers are noted before the invalidation, which resets them to 0 in the shapes.
  const int32_t childList = child->GetDisplayList(), listList = list->GetDisplayList();
  ASSERT_NE(childList, 0);
  ASSERT_NE(listList, 0);
  ASSERT_NE(childList, listList);
  list->InvalidateCache();  // drops both, the child's through the list
  EXPECT_EQ(child->GetDisplayList(), 0);
  // The order is part of the check: the list's own number comes first, then the child's.
  EXPECT_EQ(TakeQueuedDisplayLists(), (std::vector<int32_t>{listList, childList}));
  fixtures::DrawCaches(*child);
  const int32_t again = child->GetDisplayList();
  ASSERT_NE(again, 0);
  delete list;
  // Deleting the list destroys its child too. Only the child was drawn again, so a single number
  // is queued; the two from before must not come back.
  EXPECT_EQ(TakeQueuedDisplayLists(), (std::vector<int32_t>{again}));
  EXPECT_TRUE(TakeQueuedDisplayLists().empty());
}

}  // namespace
