// Selection among siblings with its primary rule, locks per class and their suspension, chain
// swaps and replacement, taking over edited attributes, names, units and the status text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "core/units.h"
#include "fixtures.h"

using fixtures::Box;
using fixtures::ExpectChain;
using fixtures::ExpectNear;

namespace {

// ---- Selection -----------------------------------------------------------------------------

struct SelectionStep {
  char op;     // 's' select, 'd' deselect, 't' toggle
  int target;  // 0 = A, 1 = B, 2 = C
  // For select and deselect, 1 says that the shape's state changed and 0 that it didn't; for
  // toggle, it says whether the shape was selected before the call.
  int result;
  // 0 is unselected, 1 the primary, 2 selected beside a primary or without one, and 3 a shape that
  // was selected as 2 and then had the primary handed on to it, so both bits are set.
  int nibbles[3];  // m_state & 0xF of A, B, C afterwards
};

TEST(ShapeSelection, PrimaryRuleThroughSequences) {
  struct Sequence {
    const char* what;
    std::vector<SelectionStep> steps;
  };
  // In the third sequence C is the primary at the end of the chain. Deselecting it finds nothing
  // further on, so the primary goes back to A, whose 2 becomes 3. Deselecting A later finds B
  // ahead of it, and B becomes 3.
  const Sequence sequences[] = {
      {"select A then B, deselect A hands the primary on",
       {{'s', 0, 1, {1, 0, 0}}, {'s', 1, 1, {1, 2, 0}}, {'d', 0, 1, {0, 3, 0}}}},
      {"selecting the primary again with others selected leaves no primary",
       {{'s', 0, 1, {1, 0, 0}}, {'s', 1, 1, {1, 2, 0}}, {'s', 0, 1, {2, 2, 0}}, {'s', 1, 0, {2, 2, 0}}}},
      {"hand-on goes forward first, then backward",
       {{'s', 2, 1, {0, 0, 1}},
        {'s', 0, 1, {2, 0, 1}},
        {'d', 2, 1, {3, 0, 0}},
        {'s', 1, 1, {3, 2, 0}},
        {'d', 0, 1, {0, 3, 0}}}},
      {"deselecting an unselected shape changes nothing",
       {{'d', 1, 0, {0, 0, 0}}, {'s', 1, 1, {0, 1, 0}}, {'s', 1, 0, {0, 1, 0}}}},
      {"toggle answers the state before",
       {{'t', 0, 0, {1, 0, 0}}, {'t', 1, 0, {1, 2, 0}}, {'t', 0, 1, {0, 3, 0}}, {'t', 1, 1, {0, 0, 0}}}},
  };
  for (const Sequence& seq : sequences) {
    SCOPED_TRACE(seq.what);
    CShapeList list;
    CShape* k[3];
    // The list takes over each new shape, while k keeps a plain pointer to reach it by index. List
    // and shapes are new for each sequence, so no selection carries over.
    for (auto& s : k) list.AddTail(s = new CShape, 0);
    int n = 0;
    for (const SelectionStep& step : seq.steps) {
      SCOPED_TRACE(n++);
      CShape* t = k[step.target];
      const int r = step.op == 's' ? t->Select(TRUE) : step.op == 'd' ? t->Deselect() : t->ToggleSelect();
      EXPECT_EQ(r, step.result);
      // The mask leaves out the higher bits of the state, such as the 0x200 that each new shape
      // carries.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(k[i]->m_state & 0xF, step.nibbles[i]) << "shape " << i;
    }
  }
}

TEST(ShapeSelection, StateSaysPrimaryWheneverItsBitIsSet) {
  CShape s;
  // With both selection bits set the primary bit wins and the answer is 1; with 0x2 alone it is 2.
  s.m_state = 0x203;
  EXPECT_EQ(s.GetSelectionState(), 1);
  s.m_state = 0x202;
  EXPECT_EQ(s.GetSelectionState(), 2);
  EXPECT_EQ(s.CountSelected(), 1);
  // The 0x10 is the drag mark, which must not count as a selection. Clearing it leaves 0x200, and
  // editing then adds 0x1000, which gives the 0x1200 below.
  s.m_state = 0x210;
  EXPECT_EQ(s.GetSelectionState(), 0);
  EXPECT_TRUE(s.HasDragMark());
  s.SetDragMark(FALSE);
  s.SetEditing(TRUE);
  EXPECT_EQ(s.m_state, 0x1200);
  EXPECT_TRUE(s.IsOutlineOnly(0));
  s.SetEditing(FALSE);
  // Once editing is off, the answer depends on the flags passed in: 0x8000 asks for outlines,
  // 0x4000 doesn't.
  EXPECT_FALSE(s.IsOutlineOnly(0x4000));
  EXPECT_TRUE(s.IsOutlineOnly(0x8000));
}

TEST(ShapeSelection, PickNamesFindShapes) {
  CShape::ResetPickNames();
  // Numbering starts again at 1, which keeps it apart from the 0 that a new shape holds as its
  // pick name.
  EXPECT_EQ(g_pickName, 1);
  CShape s;
  s.m_pickName = 5;
  EXPECT_EQ(s.FindById(5), &s);
  EXPECT_EQ(s.FindById(6), nullptr);
}

// ---- Locks ---------------------------------------------------------------------------------

// A shape whose class allows only the locks of lines and splines.
class LineLike : public CShape {
 public:
  int GetAllowedProtections() const override { return 0x23; }
};

TEST(ShapeProtection, SettersOnlySetWhatTheClassAllows) {
  struct Setter {
    const char* name;
    void (CShape::*set)(BOOL);
    int bit;
  };
  // Pointers to the member functions let the loop below run each setter on each of the three
  // classes.
  const Setter setters[] = {{"X", &CShape::ProtectX, PROTECT_X},
                            {"Y", &CShape::ProtectY, PROTECT_Y},
                            {"width", &CShape::ProtectWidth, PROTECT_WIDTH},
                            {"height", &CShape::ProtectHeight, PROTECT_HEIGHT},
                            {"rotation", &CShape::ProtectRotation, PROTECT_ROTATION},
                            {"group resize", &CShape::ProtectGroupResize, PROTECT_GROUP_RESIZE},
                            {"ungroup", &CShape::ProtectUngroup, PROTECT_UNGROUP}};
  CShape plain;
  CShapeList list;
  LineLike line;
  EXPECT_EQ(plain.GetAllowedProtections(), 0x6F);
  // A list allows one lock more than a plain shape, the bit 0x80.
  EXPECT_EQ(list.GetAllowedProtections(), 0xEF);
  for (CShape* s : {static_cast<CShape*>(&plain), static_cast<CShape*>(&list), static_cast<CShape*>(&line)}) {
    for (const Setter& set : setters) {
      SCOPED_TRACE(std::string(s == &list ? "list " : s == &line ? "line " : "shape ") + set.name);
      // Starting from 0 shows what the setter adds: its bit if the class allows it, otherwise
      // nothing.
      s->m_protection = 0;
      (s->*set.set)(TRUE);
      EXPECT_EQ(s->m_protection, s->GetAllowedProtections() & set.bit);
      // Starting from 0xFF shows that clearing is not masked: the bit goes even where the class
      // would not allow setting it, and the other bits stay.
      s->m_protection = 0xFF;
      (s->*set.set)(FALSE);
      EXPECT_EQ(s->m_protection, 0xFF & ~set.bit);
    }
  }
  // The sense is reversed: FALSE sets the lock against resizing with the group and TRUE removes
  // it.
  line.m_protection = 0;
  line.SetResizeWithGroup(FALSE);  // not subject to the class's mask
  EXPECT_EQ(line.m_protection, PROTECT_GROUP_RESIZE);
  EXPECT_FALSE(line.ResizesWithGroup());
  line.SetResizeWithGroup(TRUE);
  EXPECT_TRUE(line.ResizesWithGroup());
}

TEST(ShapeProtection, SetProtectionModes) {
  // Mode 1 replaces the locks unless the new bits are 0, so 0x5 stays with 0 but becomes 0x22 with
  // 0x22. Mode 2 alone clears the given bits, 0x7 without 0x3 being 0x4. Modes 2 and 4 together
  // add them, 0x5 with 0x22 being 0x27. Mode 4 or 8 alone changes nothing.
  const struct {
    int start, bits, mode, after;
  } cases[] = {{0x5, 0, 1, 0x5},   {0x5, 0x22, 1, 0x22}, {0x5, 0x22, 2 | 4, 0x27},
               {0x7, 0x3, 2, 0x4}, {0x5, 0x22, 4, 0x5},  {0x5, 0x22, 8, 0x5}};
  for (const auto& c : cases) {
    CShape s;
    s.m_protection = c.start;
    // The answer is the old value, also when nothing changes.
    EXPECT_EQ(s.SetProtection(c.bits, c.mode), c.start);
    EXPECT_EQ(s.m_protection, c.after) << c.bits << " mode " << c.mode;
  }
}

TEST(ShapeProtection, SuspensionRestoresOnlyAtTheOutermostLevel) {
  CShape s;
  s.m_protection = 0x23;
  // The result is a token for the matching ResumeProtection: 1 from the call that really suspended
  // the locks, 0 from a nested one. Passing the 0 back does nothing, so an inner user can't switch
  // the locks on again while an outer one still works without them.
  const int outer = s.SuspendProtection();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(s.m_protection, 0);
  const int inner = s.SuspendProtection();
  EXPECT_EQ(inner, 0);
  s.ResumeProtection(inner);
  EXPECT_EQ(s.m_protection, 0);
  s.ResumeProtection(outer);
  EXPECT_EQ(s.m_protection, 0x23);
  s.ResumeProtection(1);  // nothing suspended any more
  EXPECT_EQ(s.m_protection, 0x23);
}

// ---- Chain ---------------------------------------------------------------------------------

TEST(ShapeLinks, SwapsKeepTheChainAndItsHead) {
  CShapeList list;
  CShape* k[3];
  for (auto& s : k) list.AddTail(s = new CShape, 0);
  // The swapped shape is the head, so the list's head pointer has to move along with the links.
  EXPECT_EQ(k[0]->SwapWithNext(), 1);
  ExpectChain(list, {k[1], k[0], k[2]});
  // The last shape has no next one; the call answers 0 and leaves the chain alone.
  EXPECT_EQ(k[2]->SwapWithNext(), 0);
  EXPECT_EQ(k[2]->SwapWithPrev(), 1);
  ExpectChain(list, {k[1], k[2], k[0]});
  // This swap reaches the front, so the head must change again, this time by moving a shape
  // backward.
  EXPECT_EQ(k[2]->SwapWithPrev(), 1);
  ExpectChain(list, {k[2], k[1], k[0]});
  EXPECT_EQ(k[2]->SwapWithPrev(), 0);
}

TEST(ShapeLinks, ReplaceWithTakesThePlaceOfATopLevelShapeOnly) {
  CShapeList root;
  CShape* a = new CShape;
  CShape* b = new CShape;
  CShapeList* group = new CShapeList;
  root.AddTail(a, 0);
  root.AddTail(b, 0);
  root.AddTail(group, 0);
  CShape* member = new CShape;
  group->AddTail(member, 0);
  // Set so that the check below can tell that the mirroring passes to the replacement.
  a->m_mirror = MIRROR_Y;

  CShape* other = new CShape;
  EXPECT_EQ(a->ReplaceWith(other), 1);
  ExpectChain(root, {other, b, group});
  EXPECT_EQ(other->m_mirror, MIRROR_Y);

  // A refused replacement joins no list and stays the caller's to free, hence the unique_ptr. The
  // member is refused because its list is itself a member of root.
  std::unique_ptr<CShape> refused(new CShape);
  EXPECT_EQ(member->ReplaceWith(refused.get()), 0);
  ExpectChain(*group, {member});
}

TEST(ShapeLinks, CopiedAttributesNeverCarryAParentAlong) {
  CShapeList root;
  CShapeList* group = new CShapeList;
  group->SetRectXYXY(0, 0, 1000, 1000);
  root.AddTail(group, 0);
  CShape* member = Box(500, 500, 100, 100);
  member->m_lineColor = 0x123456;
  member->m_toolIndex = 3;
  member->EditCold().m_font.lfWeight = 700;
  member->m_description = "member";
  // Inside the 1000 by 1000 group the member's geometry is held as fractions. Had CopyAttributes
  // brought the parent along, the 2000 and 300 of s would be taken as multiples of the group's
  // size.
  group->AddTail(member, 0);

  CShape* s = Box(2000, 2000, 300, 300);
  s->CopyAttributes(*member);
  EXPECT_EQ(s->GetParent(), nullptr);
  EXPECT_EQ(s->m_lineColor, 0x123456u);
  EXPECT_EQ(s->m_toolIndex, 3);
  EXPECT_EQ(s->Cold().m_font.lfWeight, 700);
  // The description is not among the copied attributes: s keeps the class default although the
  // member has its own.
  EXPECT_EQ(s->m_description, "Description");
  root.AddTail(s, 0);
  // Added to the root, it stays where it was made.
  EXPECT_EQ(s->GetParent(), &root);
  EXPECT_DOUBLE_EQ(s->GetPinX(), 2000);
  EXPECT_DOUBLE_EQ(s->GetWidth(), 300);
}

// ---- Backups and take-over -----------------------------------------------------------------

TEST(ShapeBackup, RestoreStateReturnsTheSavedGeometry) {
  std::unique_ptr<CShape> s(Box(100, 200, 30, 40));
  s->m_lineWidth = 2;
  // The saved values are the pin, the size and the line width of 2; what is changed after this
  // line is what RestoreState has to undo.
  s->SaveState();
  s->SetRectXYXY(0, 0, 1, 1);
  s->m_lineWidth = 9;
  s->m_depth = 7;
  s->RestoreState();
  EXPECT_EQ(s->m_pinX, 100);
  EXPECT_EQ(s->m_height, 40);
  EXPECT_EQ(s->m_lineWidth, 2);
  EXPECT_EQ(s->m_depth, 7);  // the depth has no filled backup
}

TEST(ShapeApplyChanges, OnlyWhatTheEditChangedIsTaken) {
  CShape primary;
  primary.m_lineColor = 0x111111;
  primary.m_options = 0x1;
  // The edit is found by comparing edited with primary, so edited starts as a copy and differs in
  // just the fields set below.
  CShape edited(primary);
  edited.m_fillColor = 0x00FF00;
  // The edit turns on bit 0x2. The bit 0x1 is in both shapes and counts as unchanged, so the
  // target's 0x10 becomes 0x12 and not 0x13.
  edited.m_options = 0x3;
  edited.m_mode = (edited.m_mode & ~0xFF) | MT_CAVITY;
  edited.m_name = "Knob %s";

  CShape target;
  target.m_lineColor = 0x999999;
  target.m_options = 0x10;
  target.m_mode |= MODE_AUTO_TOOL;
  // Builds an outline first, so that finding it gone at the end shows that taking over the edit
  // drops the cache.
  target.BuildPaths();
  ASSERT_FALSE(target.GetCachedOutline().empty());
  target.ApplyChanges(primary, edited, FALSE);
  EXPECT_EQ(target.m_fillColor, 0x00FF00u);
  EXPECT_EQ(target.m_lineColor, 0x999999u);  // not changed by the edit
  EXPECT_EQ(target.m_options, 0x12);         // the new bit joins the target's own
  EXPECT_EQ(target.m_mode & 0xFF, MT_CAVITY);
  EXPECT_NE(target.m_mode & MODE_AUTO_TOOL, 0);  // a flag the edit left alone stays
  EXPECT_EQ(target.m_name, "Knob %s");
  EXPECT_TRUE(target.GetCachedOutline().empty());
}

TEST(ShapeApplyChanges, FaceNameIsComparedUpToItsEndOnly) {
  CShape primary;
  // Both names fill the array without a zero, so the comparison has to stop after 32 bytes. They
  // are equal, and the target keeps its own name.
  std::memset(primary.EditCold().m_font.lfFaceName, 'A', 32);  // no terminating zero
  CShape edited(primary);
  CShape target;
  std::memcpy(target.EditCold().m_font.lfFaceName, "Serif", 6);
  target.ApplyChanges(primary, edited, FALSE);
  EXPECT_EQ(target.GetFaceName(), "Serif");
  // Five bytes include the zero; the letters behind it stay 'A' and must not become part of the
  // name.
  std::memcpy(edited.EditCold().m_font.lfFaceName, "Sans", 5);
  target.ApplyChanges(primary, edited, FALSE);
  EXPECT_EQ(target.GetFaceName(), "Sans");
}

// An edit of one font field over many shapes takes that field alone: each shape keeps the rest.
TEST(ShapeApplyChanges, EachFontFieldIsTakenOnItsOwn) {
  // Each function sets one field and is used twice, on the edited shape and on the expected font.
  // Its value must differ from the default font's, or the edit would not be seen as a change. The
  // face name has its own test above.
  const std::vector<std::pair<const char*, void (*)(LOGFONT&)>> edits = {
      {"height", [](LOGFONT& f) { f.lfHeight = -40; }},
      {"width", [](LOGFONT& f) { f.lfWidth = 41; }},
      {"escapement", [](LOGFONT& f) { f.lfEscapement = 42; }},
      {"orientation", [](LOGFONT& f) { f.lfOrientation = 43; }},
      {"weight", [](LOGFONT& f) { f.lfWeight = 700; }},
      {"italic", [](LOGFONT& f) { f.lfItalic = 1; }},
      {"underline", [](LOGFONT& f) { f.lfUnderline = 1; }},
      {"strike-out", [](LOGFONT& f) { f.lfStrikeOut = 1; }},
      {"char set", [](LOGFONT& f) { f.lfCharSet = 2; }},
      {"out precision", [](LOGFONT& f) { f.lfOutPrecision = 3; }},
      {"clip precision", [](LOGFONT& f) { f.lfClipPrecision = 4; }},
      {"quality", [](LOGFONT& f) { f.lfQuality = 5; }},
      {"pitch and family", [](LOGFONT& f) { f.lfPitchAndFamily = 6; }},
  };
  LOGFONT own;  // the target's font: every field unlike the primary's and the edit's
  // Fields that are wrongly taken along show up because these values match neither the defaults
  // nor the edits.
  own.lfHeight = 11, own.lfWidth = 12, own.lfEscapement = 13, own.lfOrientation = 14, own.lfWeight = 300;
  own.lfItalic = own.lfUnderline = own.lfStrikeOut = 9;
  own.lfCharSet = own.lfOutPrecision = own.lfClipPrecision = own.lfQuality = own.lfPitchAndFamily = 9;
  std::memcpy(own.lfFaceName, "Serif", 6);
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    CShape primary;
    CShape edited(primary);
    edit(edited.EditCold().m_font);
    CShape target;
    target.EditCold().m_font = own;
    target.ApplyChanges(primary, edited, FALSE);
    // The expected font is the target's own with the same single edit applied; the comparison
    // covers the whole font.
    LOGFONT expected = own;
    edit(expected);
    EXPECT_TRUE(target.Cold().m_font == expected);
  }
}

TEST(ShapeApplyChanges, GeometryHonoursLocksAndKindAndPinOnly) {
  std::unique_ptr<CShape> primary(Box(1000, 1000, 200, 100));
  std::unique_ptr<CShape> edited(primary->Clone());
  // The pin moves from (1000, 1000) to (1500, 1200), the width from 200 to 300 and the angle from
  // 0 to 45; the height stays and is therefore no change.
  edited->m_pinX = 1500;
  edited->m_pinY = 1200;
  edited->m_width = 300;
  edited->m_angle = 45;

  std::unique_ptr<CShape> free(Box(0, 0, 200, 100));
  free->ApplyChanges(*primary, *edited, TRUE);
  // The target takes the edited position itself, not the distance moved: from (0, 0) it goes to
  // (1500, 1200), not to (500, 200).
  ExpectNear(free->GetPinPoint(), CDPoint(1500.0, 1200.0));
  EXPECT_EQ(free->m_width, 300);
  EXPECT_EQ(free->m_angle, 45);

  std::unique_ptr<CShape> locked(Box(0, 0, 200, 100));
  locked->m_protection = PROTECT_X | PROTECT_WIDTH;
  locked->ApplyChanges(*primary, *edited, TRUE);
  // Each lock holds back its own value alone: x and width stay at 0 and 200, while the unlocked y
  // still follows to 1200.
  ExpectNear(locked->GetPinPoint(), CDPoint(0.0, 1200.0));
  EXPECT_EQ(locked->m_width, 200);

  fixtures::FakeOpenPath path(0, 0, 10, 10);
  path.ApplyChanges(*primary, *edited, TRUE);  // a closed edit carries no geometry to a path
  EXPECT_EQ(path.m_angle, 0);
  EXPECT_EQ(path.m_pinX, 0);

  std::unique_ptr<CShape> pinOnly(Box(0, 0, 200, 100));
  const CArray<CDPoint> before = fixtures::WorldOutline(*pinOnly);
  // Width and angle go back to the primary's values, so the pin is the one geometric change left
  // for the next part.
  edited->m_width = primary->m_width;
  edited->m_angle = 0;
  edited->m_mode |= MODE_PIN_ONLY;
  pinOnly->ApplyChanges(*primary, *edited, TRUE);
  ExpectNear(pinOnly->GetPinPoint(), CDPoint(1500.0, 1200.0));
  // With MODE_PIN_ONLY the pin moves inside the shape, and the outline stays where it was in world
  // coordinates. The flag belongs to this one edit and must not stick to the target.
  fixtures::ExpectSameOutline(fixtures::WorldOutline(*pinOnly), before);
  EXPECT_EQ(pinOnly->m_mode & MODE_PIN_ONLY, 0);
}

TEST(ShapeApplyChanges, AListPassesTheEditToItsChildrenWithoutGeometry) {
  CShapeList root;
  CShapeList* group = new CShapeList;
  root.AddTail(group, 0);
  CShape* child = Box(10, 10, 4, 4);
  group->AddTail(child, 0);
  // The child holds its pin relative to the group, so the value is noted after adding and compared
  // as stored.
  const double childPin = child->m_pinX;
  CShapeList primary;
  CShapeList edited(primary);
  edited.m_fillColor = 0x0000FF;
  edited.m_pinX = 777;
  // Geometry is asked for with TRUE, yet the child's pin stays; the fill colour reaches the group
  // and its child alike.
  group->ApplyChanges(primary, edited, TRUE);
  EXPECT_EQ(group->m_fillColor, 0x0000FFu);
  EXPECT_EQ(child->m_fillColor, 0x0000FFu);
  EXPECT_EQ(child->m_pinX, childPin);
}

// ---- Names, units, directions and texts ----------------------------------------------------

TEST(ShapeNames, DisplayNameIsThePartBeforeTheFirstColon) {
  // Flag 1 gives the full name, colon included. A name without a colon is shown whole, one that
  // starts with a colon is shown empty, and a percent sign is plain text.
  const struct {
    const char* name;
    int flag;
    const char* shown;
  } cases[] = {{"Knob:Front", 0, "Knob"},
               {"Knob:Front", 1, "Knob:Front"},
               {"Knob", 0, "Knob"},
               {"100%s:x", 0, "100%s"},
               {":x", 0, ""},
               {"", 0, ""}};
  for (const auto& c : cases) {
    CShape s;
    s.SetName(c.name);
    EXPECT_EQ(s.GetDisplayName(c.flag), c.shown) << c.name;
  }
}

TEST(ShapeUnits, SetUnitReportsBadAndUnchangedCodes) {
  CShape s;
  s.m_state |= STATE_PRIMARY;
  EXPECT_EQ(s.GetUnit(), UNIT_INCH);
  // The state goes from 0x201 to 0x101: the unit bit is exchanged and the primary bit stays. The
  // answers are 0 for a change, 2 for the unit already set and 1 for a bad code, and the last two
  // leave the state as it is.
  EXPECT_EQ(s.SetUnit(UNIT_MM), 0);
  EXPECT_EQ(s.SetUnit(UNIT_MM), 2);
  EXPECT_EQ(s.SetUnit(0x1100), 1);
  EXPECT_EQ(s.m_state, 0x101);
}

TEST(ShapeDirection, ContourSideSetAndToggled) {
  // Toggling exchanges 1 and 2 and leaves 0 and 3 alone. Setting a side replaces the whole byte,
  // so 0x07 becomes 0x02, and the value 0x300 is ignored.
  const struct {
    int secondByte, value, after;
  } cases[] = {{0x02, MODE_DIR_TOGGLE, 0x01},
               {0x01, MODE_DIR_TOGGLE, 0x02},
               {0x00, MODE_DIR_TOGGLE, 0x00},
               {0x03, MODE_DIR_TOGGLE, 0x03},
               {0x00, MODE_DIR_RIGHT, 0x01},
               {0x07, MODE_DIR_LEFT, 0x02},
               {0x01, 0x300, 0x01}};
  for (const auto& c : cases) {
    CShape s;
    // The bits of 0x40001 surround the direction byte and must come through unchanged; 0x02, for
    // example, makes the starting mode 0x40201.
    s.m_mode = 0x40001 | (c.secondByte << 8);
    s.SetContourDirection(c.value);
    EXPECT_EQ(s.m_mode, 0x40001 | (c.after << 8)) << c.secondByte << " " << c.value;
  }
}

TEST(ShapeAttributes, SettersStoreTheirLimitsAndDropCachesWhenTheyChangeSomething) {
  CShape s;
  // The setters answer with the value stored, which is held between -80 and 80.
  EXPECT_EQ(s.SetSlantA(95), 80);
  EXPECT_EQ(s.SetSlantB(-95), -80);
  EXPECT_EQ(s.GetSlantA(), 80);
  s.BuildPaths();
  ASSERT_FALSE(s.GetCachedOutline().empty());
  // A new shape already has tool 5, so nothing changes and the outline must stay; tool 6 below
  // makes it out of date.
  s.SetTool(5);  // unchanged
  EXPECT_FALSE(s.GetCachedOutline().empty());
  s.SetTool(6);
  EXPECT_TRUE(s.GetCachedOutline().empty());
  s.BuildPaths();
  ASSERT_FALSE(s.GetCachedOutline().empty());
  EXPECT_EQ(s.SetOption(OPTION_ONE_FLAT, FALSE), 0);
  EXPECT_FALSE(s.GetCachedOutline().empty());
  // The option was off before both calls and both answer 0, but only this one changes it and so
  // drops the outline.
  EXPECT_EQ(s.SetOption(OPTION_ONE_FLAT, TRUE), 0);
  EXPECT_TRUE(s.HasOption(OPTION_ONE_FLAT));
  EXPECT_TRUE(s.GetCachedOutline().empty());
  s.SetLineColorRGBA(1, 2, 3, 4);
  EXPECT_EQ(s.m_lineColor, RGB(1, 2, 3));
  EXPECT_EQ(s.m_fillAlpha, 4);
  EXPECT_TRUE(s.IsTreeLeaf());
  // The tree flags of a new shape are 2, the leaf bit; clearing it leaves 0.
  s.SetTreeLeaf(FALSE);
  EXPECT_EQ(s.m_treeFlags, 0);
}

TEST(ShapeStatusText, SizePinAndAngleOrEdgesInTheUnitOfTheWord) {
  // A hundred units make a millimetre and 2540 an inch: the width of 4000 reads 40.00mm or
  // 1.575in. The left edge is 5000 - 4000 / 2 = 3000, or 30.00mm.
  std::unique_ptr<CShape> s(Box(5000, 3000, 4000, 2000));
  struct Case {
    int unitWord;
    int originX, originY;
    const char* text;
  };
  // Bit 0x1 of the unit word selects inches and 0x100 the edges instead of size and pin; 0x200
  // alone changes nothing. The origin is added before converting: left (3000 + 254) / 2540 =
  // 1.281, bottom (2000 - 254) / 2540 = 0.687.
  const Case cases[] = {
      {0, 0, 0, "Width: 40.00mm   Height: 20.00mm  Px: 50.00mm  Py: 30.00mm  Angle: 0.00 \xB0  "},
      {1, 0, 0, "Width: 1.575in.   Height: 0.787in.  Px: 1.969in.  Py: 1.181in.  Angle: 0.00 \xB0  "},
      {0x100, 0, 0, "Left: 30.00mm    Right: 70.00mm    Bottom: 20.00mm    Top: 40.00mm"},
      {0x101, 254, -254, "Left: 1.281in.    Right: 2.856in.    Bottom: 0.687in.    Top: 1.475in."},
      {0x200, 0, 0, "Width: 40.00mm   Height: 20.00mm  Px: 50.00mm  Py: 30.00mm  Angle: 0.00 \xB0  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitWord);
    // The old content shows whether the text is replaced; appending would leave it in front.
    std::string text = "old";
    EXPECT_EQ(s->GetStatusText(text, c.unitWord, c.originX, c.originY), 1);
    EXPECT_EQ(text, c.text);
  }
  // Two decimals are shown and the last one is rounded, not cut off: -12.3456 becomes -12.35.
  s->SetAngle(-12.3456);
  std::string text;
  s->GetStatusText(text, 0, 0, 0);
  EXPECT_NE(text.find("Angle: -12.35 \xB0  "), std::string::npos) << text;
}

}  // namespace
