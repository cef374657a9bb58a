// The undo history shares the copies of what an edit left alone: every step back and forward
// still gives the design byte for byte as it was, whatever the edits changed (a member deep in a
// group, a kind's own values, the order, membership, a value written straight into a field),
// and what the snapshots share is counted once.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "doc_test_support.h"
#include "document/undo_stack.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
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

using doc_test::SameBytes;

template <class Kind>
Kind* Named(const std::string& name, double x, double y) {
  auto* shape = new Kind;
  shape->SetRectXYXY(x, y, x + 400, y + 300);
  shape->SetName(name);
  return shape;
}

// The shape of that name anywhere in the tree, NULL when there is none.
CShape* Find(CShapeList& list, const std::string& name) {
  for (CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling()) {
    if (c->GetName() == name) return c;
    if (auto* inner = dynamic_cast<CShapeList*>(c)) {
      if (CShape* found = Find(*inner, name)) return found;
    }
  }
  return nullptr;
}

template <class Kind>
Kind& Get(CShapeList& root, const std::string& name) {
  auto* shape = dynamic_cast<Kind*>(Find(root, name));
  if (shape == nullptr) throw std::runtime_error("no " + name);
  return *shape;
}

class UndoSharingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.OnNewDocument());
    CShapeList& root = Root();
    // root: r0, outer (ellipse, middle (polyline, inner (deep, text)), spline), arc, line,
    // D-hole, hole macro, twenty plain rectangles.
    root.AddTail(Named<CmyRect>("r0", 0, 0), 0);
    auto* outer = Named<CShapeList>("outer", 0, 1000);
    root.AddTail(outer, 0);
    outer->AddTail(Named<CmyEllipse>("ellipse", 100, 1100), 0);
    auto* middle = Named<CShapeList>("middle", 100, 1200);
    outer->AddTail(middle, 0);
    auto* polyline = Named<CmyPolyline>("polyline", 200, 1300);
    polyline->AddPoint(CDPoint(0.0, 0.0), -1);
    polyline->AddPoint(CDPoint(1.0, 0.5), -1);
    middle->AddTail(polyline, 0);
    auto* inner = Named<CShapeList>("inner", 200, 1400);
    middle->AddTail(inner, 0);
    inner->AddTail(Named<CmyRect>("deep", 300, 1500), 0);
    auto* text = Named<CmyText>("text", 300, 1600);
    const POINT glyph[] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    text->AddPoints(glyph, 4);
    inner->AddTail(text, 0);
    outer->AddTail(Named<CmySpline>("spline", 100, 1700), 0);
    root.AddTail(Named<CmyArc>("arc", 0, 2000), 0);
    root.AddTail(Named<CmyLine>("line", 0, 2500), 0);
    root.AddTail(Named<CDHole>("dhole", 0, 3000), 0);
    root.AddTail(Named<CHoleMacro>("macro", 0, 3500), 0);
    for (int i = 0; i < 20; ++i) root.AddTail(Named<CmyRect>("plain" + std::to_string(i), 1000.0 + 500 * i, 0), 0);
  }
  CShapeList& Root() { return *doc.m_rootList; }

  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
};

struct Edit {
  const char* what;
  std::function<void(CShapeList& root)> apply;
};

// Applies the edits, each after a snapshot; gives the file before each edit and, last, after all.
std::vector<std::vector<uint8_t>> ApplyEach(CVelnorDoc& doc, std::span<const Edit> edits) {
  std::vector<std::vector<uint8_t>> states;
  for (const Edit& e : edits) {
    states.push_back(doc.SaveToBytes());
    doc.SaveUndoSnapshot();
    e.apply(*doc.m_rootList);
  }
  states.push_back(doc.SaveToBytes());
  return states;
}

// Undoes every edit, then redoes every one, checking the file against states at each step and
// that the history holds exactly the edits.
void UndoAllThenRedoAll(CVelnorDoc& doc, std::span<const Edit> edits, const std::vector<std::vector<uint8_t>>& states) {
  for (size_t k = edits.size(); k-- > 0;) {
    SCOPED_TRACE(std::string("undo of: ") + edits[k].what);
    doc.UndoStep();
    EXPECT_TRUE(SameBytes(doc.SaveToBytes(), states[k]));
  }
  EXPECT_FALSE(doc.IsUndoEnabled());
  for (size_t k = 1; k <= edits.size(); ++k) {
    SCOPED_TRACE(std::string("redo of: ") + edits[k - 1].what);
    doc.RedoStep();
    EXPECT_TRUE(SameBytes(doc.SaveToBytes(), states[k]));
  }
  EXPECT_FALSE(doc.IsRedoEnabled());
}

// Each edit changes one thing, found by name, so it applies to whichever copy the design holds.
const std::vector<Edit>& Edits() {
  static const std::vector<Edit> edits = {
      {"a member three groups deep, written straight into its field",
       [](CShapeList& root) { Get<CmyRect>(root, "deep").m_pinX += 0.25; }},
      {"the ellipse's own sweep", [](CShapeList& root) { Get<CmyEllipse>(root, "ellipse").m_sweep = 90; }},
      {"the spline's own control point", [](CShapeList& root) { Get<CmySpline>(root, "spline").m_control1.x += 5; }},
      {"a vertex added to the polyline",
       [](CShapeList& root) { Get<CmyPolyline>(root, "polyline").AddPoint(CDPoint(0.5, 1.0), 1); }},
      {"the text's glyph points",
       [](CShapeList& root) {
         const POINT glyph[] = {{0, 0}, {30, 0}, {30, 20}};
         Get<CmyText>(root, "text").AddPoints(glyph, 3);
       }},
      {"the hole macro's own diameter", [](CShapeList& root) { Get<CHoleMacro>(root, "macro").m_holeDiameter = 4.5; }},
      {"an angle of 0 made -0, written differently",
       [](CShapeList& root) { Get<CmyRect>(root, "plain3").m_angle = -0.0; }},
      {"two members of the innermost group swapped",
       [](CShapeList& root) { Get<CmyRect>(root, "deep").SwapWithNext(); }},
      {"a group's members reversed", [](CShapeList& root) { Get<CShapeList>(root, "outer").ReverseOrder(); }},
      {"a shape deleted", [](CShapeList& root) { root.RemoveChild(&Get<CmyRect>(root, "plain7")); }},
      {"a shape inserted", [](CShapeList& root) { root.AddTail(Named<CmyRect>("added", 50, 50), 0); }},
      {"a shape moved from the root into a group",
       [](CShapeList& root) {
         CShape& line = Get<CmyLine>(root, "line");
         line.Unlink();
         Get<CShapeList>(root, "inner").AddTail(&line, 0);
       }},
      {"a member selected", [](CShapeList& root) { Get<CmyEllipse>(root, "ellipse").Select(TRUE); }},
      {"a huge description",
       [](CShapeList& root) { Get<CmyRect>(root, "plain9").SetDescription(std::string(1 << 20, 'x')); }},
      {"a shape's attributes copied from another",
       [](CShapeList& root) {
         const std::string name = "plain11";
         CShape& target = Get<CmyRect>(root, name);
         target.CopyFrom(Get<CmyRect>(root, "r0"));
         target.SetName(name);
       }},
      {"a group's own box", [](CShapeList& root) { Get<CShapeList>(root, "middle").m_angle = 30; }},
      {"nothing", [](CShapeList&) {}},
  };
  return edits;
}

TEST_F(UndoSharingTest, EveryStepGivesTheDesignAsItWas) {
  const std::vector<Edit>& edits = Edits();
  // states[k]: the file before edit k (the last after every edit).
  const std::vector<std::vector<uint8_t>> states = ApplyEach(doc, edits);
  const size_t n = edits.size();
  UndoAllThenRedoAll(doc, edits, states);

  // Back to the middle and every edit again from there, on the shapes the undo restored: the
  // new snapshots share with the ones kept, and neither branch leaks into the other.
  const size_t middle = n / 2;
  for (size_t k = n; k > middle; --k) doc.UndoStep();
  ASSERT_TRUE(SameBytes(doc.SaveToBytes(), states[middle]));
  std::vector<std::vector<uint8_t>> again{states[middle]};
  for (const Edit& e : edits) {
    doc.SaveUndoSnapshot();
    try {
      e.apply(Root());
    } catch (const std::runtime_error&) {
      // The shape this edit changes was deleted by an edit before.
    }
    again.push_back(doc.SaveToBytes());
  }
  for (size_t k = edits.size(); k-- > 1;) {
    doc.UndoStep();
    EXPECT_TRUE(SameBytes(doc.SaveToBytes(), again[k])) << "step " << k;
  }
  // The states before the middle are the first branch's.
  while (doc.IsUndoEnabled()) doc.UndoStep();
  const int kept = doc.m_undo.GetSize();
  EXPECT_TRUE(SameBytes(doc.SaveToBytes(), states[middle + edits.size() + 1 - static_cast<size_t>(kept)]))
      << kept << " snapshots kept";
  while (doc.IsRedoEnabled()) doc.RedoStep();
  EXPECT_TRUE(SameBytes(doc.SaveToBytes(), again.back()));
}

TEST_F(UndoSharingTest, OneObjectEditsAddLittleAndSharedTextCountsOnce) {
  constexpr size_t kText = size_t{8} << 20;
  Get<CmyRect>(Root(), "r0").SetDescription(std::string(kText, 't'));
  for (int i = 0; i < 500; ++i) Root().AddTail(Named<CmyRect>("more" + std::to_string(i), 0, 5000.0 + 10 * i), 0);
  doc.SaveUndoSnapshot();
  const size_t first = doc.m_undo.GetMemoryUse();
  EXPECT_GT(first, kText);
  const std::vector<uint8_t> before = doc.SaveToBytes();
  // Nineteen edits: with the state shown, which the first undo pushes, the history is full.
  for (int i = 0; i < 19; ++i) {
    Get<CmyRect>(Root(), "more" + std::to_string(i * 13)).m_pinY += 1;
    if (i < 18) doc.SaveUndoSnapshot();
  }
  EXPECT_EQ(doc.m_undo.GetSize(), 19);
  // Nineteen copies would be nineteen times the first; each later one adds about the root's order.
  const size_t delta = doc.m_undo.GetMemoryUse() - first;
  EXPECT_LT(delta, (first - kText) / 2) << "first " << first;
  while (doc.IsUndoEnabled()) doc.UndoStep();
  EXPECT_TRUE(SameBytes(doc.SaveToBytes(), before));
  EXPECT_EQ(Get<CmyRect>(Root(), "r0").GetDescription().size(), kText);
  // Dropping the history counts every byte of it off again.
  doc.m_undo.Clear();
  EXPECT_EQ(doc.m_undo.GetMemoryUse(), 0u);
}

// The cold values (user values, font) are shared between a shape, its frozen copies and the
// shapes an undo gives back: each edit writes its own, and every step still gives the design as
// it was. Two edits of the same value in a row write over a block the history holds.
TEST_F(UndoSharingTest, ColdValuesSharedWithTheHistoryStayAsTheyWere) {
  const std::vector<Edit> edits = {
      {"a slant", [](CShapeList& root) { Get<CmyRect>(root, "r0").SetSlantA(20); }},
      {"the same slant again", [](CShapeList& root) { Get<CmyRect>(root, "r0").SetSlantA(-15); }},
      {"the text's font, written straight in",
       [](CShapeList& root) { Get<CmyText>(root, "text").EditCold().m_font.lfWeight = 700; }},
      {"a slant of 0 made -0, written differently",
       [](CShapeList& root) { Get<CmyRect>(root, "plain4").EditCold().m_userDoubles[1] = -0.0; }},
      {"a group member's face level",
       [](CShapeList& root) { Get<CmyRect>(root, "deep").EditCold().m_userDoubles[0] = -1; }},
  };
  const std::vector<std::vector<uint8_t>> states = ApplyEach(doc, edits);
  UndoAllThenRedoAll(doc, edits, states);
  // Back to the start and the first edit again on the shapes the undo gave back.
  while (doc.IsUndoEnabled()) doc.UndoStep();
  doc.SaveUndoSnapshot();
  edits[0].apply(Root());
  EXPECT_TRUE(SameBytes(doc.SaveToBytes(), states[1]));
  doc.UndoStep();
  EXPECT_TRUE(SameBytes(doc.SaveToBytes(), states[0]));
}

// The root's member at index, counted from its head.
CShape& Nth(CShapeList& list, size_t index) {
  CShape* c = list.GetHead();
  for (size_t i = 0; i < index && c != nullptr; ++i) c = c->NextSibling();
  if (c == nullptr) throw std::runtime_error("no member " + std::to_string(index));
  return *c;
}

// A list of some hundreds of members, edited at and across the places where one run of its
// members ends and the next begins (the first and last of a run, an order that moves every
// member after one, a last run that grows and shrinks): every step back and forward gives the
// design as it was.
TEST_F(UndoSharingTest, EditsAcrossALongListGiveEveryStepAsItWas) {
  for (int i = 0; i < 230; ++i) Root().AddTail(Named<CmyRect>("run" + std::to_string(i), 100.0 * i, 9000), 0);
  const auto moved = [](size_t index) { return [index](CShapeList& root) { Nth(root, index).m_pinY += 3; }; };
  const Edit edits[] = {
      {"the first member", moved(0)},
      {"the last member of the first run", moved(63)},
      {"the first member of the second run", moved(64)},
      {"members on both sides of a run's end",
       [](CShapeList& root) {
         Nth(root, 127).m_pinX += 1;
         Nth(root, 128).m_pinX += 1;
       }},
      {"two members swapped across a run's end", [](CShapeList& root) { Nth(root, 63).SwapWithNext(); }},
      {"a member deleted: every one after it moves", [](CShapeList& root) { root.RemoveChild(&Nth(root, 70)); }},
      {"a member appended to the last run",
       [](CShapeList& root) { root.AddTail(Named<CmyRect>("appended", 0, 0), 0); }},
      {"the last member deleted", [](CShapeList& root) { root.RemoveChild(root.GetTail()); }},
      {"the whole order reversed", [](CShapeList& root) { root.ReverseOrder(); }},
      {"the last member", [](CShapeList& root) { root.GetTail()->m_pinX += 2; }},
      {"nothing", [](CShapeList&) {}},
  };
  UndoAllThenRedoAll(doc, edits, ApplyEach(doc, edits));
}

// Takes a snapshot of a rectangle made by setUp, then one after change; TRUE when undo gives
// the rectangle as it was (looked at by how) and redo the changed one.
using ShapeEdit = std::function<void(CShape&)>;
bool KeptApart(const ShapeEdit& setUp, const ShapeEdit& change, const std::function<std::string(const CShape&)>& how) {
  CShapeList design;
  auto* rect = Named<CmyRect>("rect", 0, 0);
  design.AddTail(rect, 0);
  setUp(*rect);
  CUndoStack stack;
  stack.PushCopyOf(design);
  const std::string before = how(*rect);
  change(*rect);
  const std::string after = how(*rect);
  stack.PushCopyOf(design);
  const CShapeList* shown = nullptr;
  if (before == after || !stack.StepBack(shown) || how(*stack.CopyShown()->GetHead()) != before) return false;
  return stack.StepForward(shown) && how(*stack.CopyShown()->GetHead()) == after;
}

// A value that differs from the copy's in one byte is a change the next snapshot keeps, at every
// place a value's bytes are compared in a different way: names of every short length and
// longer, at each byte, and the font at its start and in its last, partial word.
TEST(UndoSharing, AValueDifferingInOneByteIsNotTakenForTheCopy) {
  const auto name = [](const CShape& s) { return s.GetName(); };
  for (size_t n = 1; n <= 24; ++n) {
    for (size_t i = 0; i < n; ++i) {
      SCOPED_TRACE("name length " + std::to_string(n) + ", byte " + std::to_string(i));
      std::string after(n, 'a');
      after[i] = 'b';
      EXPECT_TRUE(
          KeptApart([&](CShape& s) { s.SetName(std::string(n, 'a')); }, [&](CShape& s) { s.SetName(after); }, name));
    }
  }
  const auto font = [](const CShape& s) {
    const LOGFONT f = s.GetLogFont();
    return std::to_string(f.lfHeight) + "/" + std::string(f.lfFaceName, sizeof f.lfFaceName);
  };
  const ShapeEdit faceName = [](CShape& s) {
    LOGFONT f = s.GetLogFont();
    std::memset(f.lfFaceName, 'f', sizeof f.lfFaceName - 1);
    s.SetLogFont(f);
  };
  struct FontCase {
    const char* what;
    ShapeEdit change;
  };
  const FontCase fontCases[] = {
      {"height",
       [](CShape& s) {
         LOGFONT f = s.GetLogFont();
         f.lfHeight += 1;
         s.SetLogFont(f);
       }},
      {"the face name's last character",
       [](CShape& s) {
         LOGFONT f = s.GetLogFont();
         f.lfFaceName[sizeof f.lfFaceName - 2] = 'g';
         s.SetLogFont(f);
       }},
  };
  for (const FontCase& c : fontCases) {
    SCOPED_TRACE(std::string("font: ") + c.what);
    EXPECT_TRUE(KeptApart(faceName, c.change, font));
  }
}

}  // namespace
