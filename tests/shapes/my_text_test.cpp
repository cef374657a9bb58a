// The text: its layout with a glyph source of known boxes (pens, spacing, alignment, lines and the
// CR rules, failures), its record against hand-made bytes, its contours (breaks, closed figures),
// milled area, tool path and transforms.
#include "shapes/my_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/shape_list.h"
#include "core/units.h"
#include "fixtures/fake_glyph_source.h"
#include "fixtures/shape_record_bytes.h"
#include "platform/archive.h"

namespace {

using fixtures::FakeGlyphSource;

constexpr int kCell = 500;  // a 5 mm text

// Where one glyph of the fake source lands: its pen position (panel units, y up) and advance.
struct Pen {
  int x, y;
  int advance = FakeGlyphSource::kDefaultAdvance;
};

// The fake's box contour of each glyph, mirrored about its pen line into y up.
std::vector<POINT> ExpectedPoints(const std::vector<Pen>& pens) {
  std::vector<POINT> out;
  const int i = FakeGlyphSource::kInset;
  for (const Pen& p : pens) {
    const int l = p.x + i, r = p.x + p.advance - i, t = p.y - i, b = p.y - (kCell - i);
    for (POINT q : {POINT{l, t}, POINT{r, t}, POINT{r, b}, POINT{l, b}, POINT{l, t}}) out.push_back(q);
  }
  return out;
}

std::vector<BYTE> ExpectedTypes(size_t glyphs) {
  std::vector<BYTE> out;
  for (size_t g = 0; g < glyphs; ++g)
    for (BYTE t : {BYTE{6}, BYTE{2}, BYTE{2}, BYTE{2}, BYTE{3}}) out.push_back(t);
  return out;
}

// The vertices as box points, rounded to the layout's whole units.
std::vector<POINT> BoxPoints(const CmyText& t) {
  std::vector<POINT> out;
  for (int i = 0; i < t.GetPointCount(); ++i) {
    CDPoint p;
    EXPECT_EQ(t.GetWorldPoint(i, p, 0), 1);
    out.push_back(POINT{RoundToInt(p.x), RoundToInt(p.y)});
  }
  return out;
}

// A 5 mm text in the box from (1000, 3000) to (11000, 5000).
struct TextLayout : testing::Test {
  TextLayout() {
    text.SetRectXYXY(1000, 5000, 11000, 3000);
    text.SetTextHeight(5);
  }
  void Lay(const std::string& s, int letter, int line, uint8_t h = TEXT_LEFT, uint8_t v = TEXT_TOP) {
    text.SetName(s);
    text.SetLetterSpacing(letter);
    text.SetLineSpacing(line);
    text.SetHAlign(h);
    text.SetVAlign(v);
    text.RebuildPointsWith(glyphs);
  }
  FakeGlyphSource glyphs;
  CmyText text;
};

TEST_F(TextLayout, PensFollowSpacingAlignmentAndLines) {
  struct Case {
    const char* what;
    std::string text;
    int letter, line;
    uint8_t h, v;
    std::vector<Pen> pens;
  } cases[] = {
      {"AB at 100 %: one advance apart from the upper left corner",
       "AB",
       100,
       100,
       TEXT_LEFT,
       TEXT_TOP,
       {{1000, 5000}, {1300, 5000}}},
      {"105 %: 5 % of the whole width, as lines minus characters leaves 1",
       "AB",
       105,
       100,
       TEXT_LEFT,
       TEXT_TOP,
       {{1000, 5000}, {1330, 5000}}},
      {"300 %: twice the average width between letters",
       "ABC",
       300,
       100,
       TEXT_LEFT,
       TEXT_TOP,
       {{1000, 5000}, {2200, 5000}, {3400, 5000}}},
      {"one character: its width is the average; the last letter adds nothing",
       "A",
       300,
       100,
       TEXT_CENTER,
       TEXT_TOP,
       {{5850, 5000}}},
      {"right: the line ends on the right edge", "AB", 100, 100, TEXT_RIGHT, TEXT_TOP, {{10400, 5000}, {10700, 5000}}},
      {"centre of an odd difference truncates", "W", 100, 100, TEXT_CENTER, TEXT_TOP, {{5849, 5000, 301}}},
      {"a line wider than the box reaches beyond both edges",
       std::string(40, 'A'),
       100,
       100,
       TEXT_CENTER,
       TEXT_TOP,
       {}},
      {"CR LF at 100 %: the next line one cell lower",
       "A\r\nB",
       100,
       100,
       TEXT_LEFT,
       TEXT_TOP,
       {{1000, 5000}, {1000, 4500}}},
      {"line spacing 200 adds the cell height", "A\r\nB", 100, 200, TEXT_LEFT, TEXT_TOP, {{1000, 5000}, {1000, 4000}}},
      {"bottom: the last line's lower edge on the box's",
       "A\r\nB",
       100,
       100,
       TEXT_LEFT,
       TEXT_BOTTOM,
       {{1000, 4000}, {1000, 3500}}},
      {"vertical centre", "A", 100, 100, TEXT_LEFT, TEXT_VCENTER, {{1000, 4250}}},
      {"an alignment byte out of range is left and top", "A", 100, 100, 7, 9, {{1000, 5000}}},
      {"a lone CR breaks the line and keeps the next character",
       "A\rB",
       100,
       100,
       TEXT_LEFT,
       TEXT_TOP,
       {{1000, 5000}, {1000, 4500}}},
      {"a CR after a lone CR is a line of its own",
       "A\r\r\nB",
       100,
       100,
       TEXT_LEFT,
       TEXT_TOP,
       {{1000, 5000}, {1000, 4000}}},
      {"a lone LF is a character of the line", "A\nB", 100, 100, TEXT_LEFT, TEXT_TOP, {{1000, 5000}, {1300, 5000}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    glyphs.advances.clear();
    glyphs.advances['W'] = 301;
    if (c.pens.empty())
      for (int i = 0; i < 40; ++i) c.pens.push_back({300 * i, 5000});  // shifted by -1000
    Lay(c.text, c.letter, c.line, c.h, c.v);
    EXPECT_EQ(BoxPoints(text), ExpectedPoints(c.pens));
    EXPECT_EQ(text.m_pointTypes, ExpectedTypes(c.pens.size()));
  }
}

TEST_F(TextLayout, OddVerticalCentreShiftTruncates) {
  text.SetRectXYXY(1000, 5000, 11000, 3001);
  Lay("A", 100, 100, TEXT_LEFT, TEXT_VCENTER);
  EXPECT_EQ(BoxPoints(text), ExpectedPoints({{1000, 5000 - 749}}));
}

TEST_F(TextLayout, TheFontTakesTheTextHeightAndTheStoredFace) {
  LOGFONT lf;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "DejaVu Sans");
  lf.lfWeight = 700;
  text.SetLogFont(lf);
  text.SetTextHeight(2.555);
  Lay("A", 100, 100);
  EXPECT_EQ(glyphs.selected.lfHeight, 255);  // truncated
  EXPECT_STREQ(glyphs.selected.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(glyphs.selected.lfWeight, 700);
  EXPECT_EQ(text.GetLogFont().lfHeight, 255);
}

TEST_F(TextLayout, FailuresKeepOrEndTheOutline) {
  Lay("AB", 100, 100);
  const std::vector<POINT> before = BoxPoints(text);
  ASSERT_EQ(before.size(), 10u);

  // A font that cannot be made, or a height below one unit, leaves the vertices unchanged.
  glyphs.fontFails = true;
  Lay("XYZ", 100, 100);
  EXPECT_EQ(BoxPoints(text), before);
  glyphs.fontFails = false;
  for (double mm : {0.0, 0.005, -5.0}) {
    text.SetTextHeight(mm);
    Lay("XYZ", 100, 100);
    EXPECT_EQ(BoxPoints(text), before) << mm;
  }
  text.SetTextHeight(5);

  // A glyph that cannot be read ends the layout; the line is still aligned.
  glyphs.unreadable.insert('C');
  Lay("ABCD", 100, 100, TEXT_RIGHT);
  EXPECT_EQ(BoxPoints(text), ExpectedPoints({{10400, 5000}, {10700, 5000}}));

  // An empty text has no vertices.
  Lay("", 100, 100);
  EXPECT_EQ(text.GetPointCount(), 0);
  EXPECT_TRUE(text.m_pointTypes.empty());
}

TEST(TextParameters, SettersKeepTheUpperLimitsOnly) {
  CmyText t;
  t.SetTextHeight(350);
  EXPECT_EQ(t.GetTextHeight(), 300);
  t.SetTextHeight(-1);
  EXPECT_EQ(t.GetTextHeight(), -1);
  t.SetLetterSpacing(301);
  EXPECT_EQ(t.GetLetterSpacing(), 300);
  t.SetLineSpacing(250);
  EXPECT_EQ(t.GetLineSpacing(), 200);
  t.SetLineSpacing(-20);
  EXPECT_EQ(t.GetLineSpacing(), -20);
}

TEST(TextParameters, DefaultsOfANewText) {
  CmyText t;
  EXPECT_EQ(t.GetText(), "Text");
  EXPECT_EQ(t.m_mode, 0x50210);
  EXPECT_EQ(t.m_toolIndex, 6);
  EXPECT_EQ(t.GetLetterSpacing(), 105);
  EXPECT_EQ(t.GetLineSpacing(), 105);
  EXPECT_EQ(t.GetHAlign(), TEXT_LEFT);
  EXPECT_EQ(t.GetVAlign(), TEXT_TOP);
  EXPECT_EQ(t.GetTextHeight(), 0);
  EXPECT_TRUE(t.IsGroupResizeProtected());
  EXPECT_FALSE(t.IsOpenPath());
  EXPECT_EQ(t.GetPointCount(), 0);
}

TEST(TextParameters, CountLines) {
  struct Case {
    std::string text;
    int lines;
  } cases[] = {{"", 0},
               {"A", 1},
               {"A\r\nB", 2},
               {"A\nB", 2},
               {"A\rB", 2},
               {"A\n\rB", 2},
               {"A\r\n\r\nB", 2} /* a CR after an LF counts no line */,
               {"\r\n", 2},
               {"A\r\r\nB\n\nC", 5}};
  for (const Case& c : cases) {
    CmyText t;
    t.SetName(c.text);
    EXPECT_EQ(t.CountLines(), c.lines) << testing::PrintToString(c.text);
  }
}

TEST_F(TextLayout, FitToRectLaysOutAgainOrStretches) {
  Lay("AB", 100, 100);
  CmyText stretched;
  stretched.CopyFrom(text);

  // Flag set: the glyphs keep their size and hang from the new box's corner.
  fixtures::GlyphSourceScope scope(glyphs);
  text.FitToRect(CDRect(2000, 9000, 22000, 5000), 1);
  EXPECT_EQ(BoxPoints(text), ExpectedPoints({{2000, 9000}, {2300, 9000}}));

  // Flag 0: the fractions stay, so the glyphs scale with the box (here twice as wide and high).
  stretched.FitToRect(CDRect(1000, 7000, 21000, 3000), 0);
  CDPoint p;
  stretched.GetWorldPoint(1, p, 0);  // (1290, 4990) in the old box
  EXPECT_NEAR(p.x, 1000 + 2 * 290, 1e-6);
  EXPECT_NEAR(p.y, 3000 + 2 * 1990, 1e-6);
}

TEST_F(TextLayout, ApplyChangesLaysOutTheEditedText) {
  fixtures::GlyphSourceScope scope(glyphs);
  Lay("A", 100, 100);
  CmyText old, edited;
  old.CopyFrom(text);
  edited.CopyFrom(text);
  edited.SetName("AB");
  text.ApplyChanges(old, edited, FALSE);
  EXPECT_EQ(text.GetText(), "AB");
  EXPECT_EQ(text.GetPointCount(), 10);
}

// ---- Contours, milled area, tool path ----------------------------------------------------------

TEST_F(TextLayout, MilledAreaHasOneBandPerSegmentAndNoneBetweenContours) {
  struct Case {
    const char* text;
    size_t bands;  // four edges per box contour
  } cases[] = {{"I", 4}, {"O", 8}, {"IO", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Lay(c.text, 100, 100);
    CArray<CDPoint> outline, area;
    text.GetOutline(outline, TRUE, 0);
    EXPECT_EQ(text.GetMilledArea(area, 50, outline, 1.0), 0);
    ASSERT_EQ(area.size(), c.bands * 40);
    // Each band runs round one edge: its points lie within the radius of that edge's ends.
    size_t band = 0;
    for (size_t i = 1; i < outline.size(); ++i) {
      if (text.IsGlyphBreak(static_cast<int>(i))) continue;
      for (size_t k = 0; k < 40; ++k) {
        const CDPoint& q = area[band * 40 + k];
        const double d = std::min(PointDistance(q, outline[i - 1]), PointDistance(q, outline[i]));
        const double along = PointDistance(outline[i - 1], outline[i]);
        EXPECT_LE(d, along + 50 + 1e-6);
      }
      ++band;
    }
    EXPECT_EQ(band, c.bands);
  }
  // Fewer than two points: nothing, the output untouched.
  CArray<CDPoint> one{CDPoint(0.0, 0.0)}, area{CDPoint(7.0, 7.0)};
  EXPECT_EQ(text.GetMilledArea(area, 50, one, 1.0), 0);
  EXPECT_EQ(area.size(), 1u);
}

TEST_F(TextLayout, ToolPathIsTheOutlineForEveryMachiningType) {
  Lay("O", 100, 100);
  CArray<CDPoint> outline;
  text.GetOutline(outline, TRUE, 0);
  for (int32_t type : {int32_t{MT_CENTER}, int32_t{MT_OUTSIDE}, int32_t{MT_INSIDE}, int32_t{MT_CAVITY},
                       int32_t{MT_ENGRAVING}, int32_t{MT_THRU_HOLE}, int32_t{0x55}}) {
    text.m_mode = WithMachiningType(text.m_mode, type);
    CArray<CDPoint> path;
    EXPECT_EQ(text.GetToolPath(path, 50, outline, 1.001, 0), 0);
    EXPECT_EQ(path, outline) << type;
  }
}

TEST_F(TextLayout, GlyphBreaksMarkEachContourStart) {
  Lay("O", 100, 100);  // two contours of five points
  std::vector<int> breaks;
  for (int i = -1; i < 12; ++i)
    if (text.IsGlyphBreak(i)) breaks.push_back(i);
  EXPECT_EQ(breaks, (std::vector<int>{0, 5}));
}

TEST_F(TextLayout, FlipAndRotationMapTheGlyphsButKeepTheirOrder) {
  Lay("O", 100, 100);
  CArray<CDPoint> before;
  text.GetOutline(before, TRUE, 0);
  const std::vector<BYTE> types = text.m_pointTypes;
  const int side = ContourSideOf(text.m_mode);
  text.FlipH(0);
  CArray<CDPoint> after;
  text.GetOutline(after, TRUE, 0);
  ASSERT_EQ(after.size(), before.size());
  const double pin = text.GetPinX();
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_DOUBLE_EQ(after[i].x, 2 * pin - before[i].x) << i;
    EXPECT_DOUBLE_EQ(after[i].y, before[i].y) << i;
  }
  EXPECT_EQ(text.m_pointTypes, types);
  EXPECT_EQ(ContourSideOf(text.m_mode), side);

  // In a rotated group the points turn about each pin in turn, and stay in order.
  CShapeList root;
  auto* group = new CShapeList();
  group->SetRectXYXY(0, 0, 20000, 10000);
  root.AddTail(group, 0);
  text.FlipH(0);
  CmyText* inner = static_cast<CmyText*>(text.Clone());
  group->AddTail(inner, 0);
  group->SetAngle(90);
  CArray<CDPoint> turned;
  inner->GetOutline(turned, TRUE, 0);
  ASSERT_EQ(turned.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    CDPoint expected = before[i];
    RotatePointAbout(expected, CDPoint(10000.0, 5000.0), 90);
    EXPECT_NEAR(turned[i].x, expected.x, 1e-6) << i;
    EXPECT_NEAR(turned[i].y, expected.y, 1e-6) << i;
  }
  // Its bounds follow the group too.
  const CDRect bounds = inner->GetBoundRect(0);
  const CDRect expected = GetPointsBounds(turned);
  EXPECT_NEAR(bounds.left, expected.left, 1e-6);
  EXPECT_NEAR(bounds.top, expected.top, 1e-6);
  root.DeleteChildren();
}

// ---- Record ------------------------------------------------------------------------------------

// A text record: tag 12, version, the shape record, the count, the fractions and the types.
fixtures::RecordBytes TextRecord(const fixtures::ShapeFields& f, int32_t count,
                                 const std::vector<std::pair<double, double>>& points,
                                 const std::vector<uint8_t>& types) {
  fixtures::RecordBytes b;
  b.I32(12).I32(1);
  fixtures::AppendShapeRecord(b, f);
  b.I32(count);
  for (const auto& [x, y] : points) b.F64(x).F64(y);
  for (uint8_t t : types) b.U8(t);
  return b;
}

fixtures::ShapeFields TextFields() {
  fixtures::ShapeFields f;
  f.name = "Hi";
  f.width = 1000;
  f.height = 500;
  f.pinX = 500;
  f.pinY = 250;
  f.pinFracX = 0.5;
  f.pinFracY = 0.5;
  f.mode = 0x50210;
  return f;
}

std::unique_ptr<CmyText> Read(const std::vector<uint8_t>& bytes) {
  CArchive ar(bytes);
  EXPECT_EQ(ar.ReadInt32(), 12);
  auto t = std::make_unique<CmyText>();
  t->Serialize(ar);
  EXPECT_EQ(ar.Remaining(), 0u);
  return t;
}

// A square contour closed by its own last point, and a triangle whose close-figure bit asks for
// the edge back to its start.
const std::vector<std::pair<double, double>> kPoints = {{0, 0}, {0, 1},     {1, 1},     {1, 0},
                                                        {0, 0}, {0.2, 0.2}, {0.5, 0.8}, {0.8, 0.2}};
const std::vector<uint8_t> kTypes = {6, 2, 2, 2, 3, 6, 2, 3};

TEST(TextRecord, ReadsTheStoredOutlineAndWritesTheSameBytes) {
  const std::vector<uint8_t> bytes = TextRecord(TextFields(), 8, kPoints, kTypes).Bytes();
  std::unique_ptr<CmyText> t = Read(bytes);
  EXPECT_EQ(t->GetText(), "Hi");
  ASSERT_EQ(t->GetPointCount(), 8);
  EXPECT_EQ(t->m_pointTypes, (std::vector<BYTE>(kTypes.begin(), kTypes.end())));
  CDPoint p;
  t->GetWorldPoint(6, p, 0);
  EXPECT_EQ(p, CDPoint(500.0, 400.0));
  CArchive out;
  t->Serialize(out);
  EXPECT_EQ(out.TakeBytes(), bytes);
}

TEST(TextRecord, AClosedFigureIsDrawnAndMachinedClosedWithoutChangingTheBytes) {
  const std::vector<uint8_t> bytes = TextRecord(TextFields(), 8, kPoints, kTypes).Bytes();
  std::unique_ptr<CmyText> t = Read(bytes);
  CArray<CDPoint> outline;
  t->GetOutline(outline, TRUE, 0);
  // The square ends on its start already; the triangle gets its start again.
  ASSERT_EQ(outline.size(), 9u);
  EXPECT_EQ(outline[8], outline[5]);
  std::vector<int> breaks;
  for (int i = 0; i < 10; ++i)
    if (t->IsGlyphBreak(i)) breaks.push_back(i);
  EXPECT_EQ(breaks, (std::vector<int>{0, 5}));
  CArray<CDPoint> path, area;
  t->GetToolPath(path, 50, outline, 1.001, 0);
  EXPECT_EQ(path.back(), path[5]);
  t->GetMilledArea(area, 50, outline, 1.0);
  EXPECT_EQ(area.size(), (4u + 3u) * 40);  // the triangle's third edge too
  CArchive out;
  t->Serialize(out);
  EXPECT_EQ(out.TakeBytes(), bytes);
}

TEST(TextRecord, BadCountsAndTruncationsAreRefused) {
  struct Case {
    const char* what;
    int32_t count;
    size_t points;
  } cases[] = {{"negative", -1, 0}, {"more than the bytes left", 9, 8}, {"huge", 0x7FFFFFFF, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto b = TextRecord(TextFields(), c.count, std::vector(kPoints.begin(), kPoints.begin() + c.points),
                              std::vector(kTypes.begin(), kTypes.begin() + c.points));
    CArchive ar(b.Bytes());
    ar.ReadInt32();
    CmyText t;
    try {
      t.Serialize(ar);
      ADD_FAILURE() << "read";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
  }
  // Every shorter form of a good record fails to read.
  const std::vector<uint8_t> bytes = TextRecord(TextFields(), 8, kPoints, kTypes).Bytes();
  for (size_t n = 4; n < bytes.size(); ++n) {
    CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
    ar.ReadInt32();
    CmyText t;
    EXPECT_THROW(t.Serialize(ar), CArchiveException) << n;
  }
}

}  // namespace
