// The selection pass draws only what may lie under the pick box: its hit records and the pick
// names it leaves on every shape are those of a pass that draws the whole design, on designs
// with nested, rotated and mirrored groups, thick lines, tool paths and the pick box at the
// edges of the shapes, at several zooms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/machining.h"
#include "document/edit_commands.h"
#include "resources/command_ids.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_spline.h"
#include "view/mouse_fixture.h"

namespace {

struct CulledPicking : MouseView {
  ~CulledPicking() override { CShapeList::SetPickCulling(true); }

  // What one selection pass leaves: its hit count, the records and every shape's pick name.
  struct Pass {
    int hits = 0;
    std::vector<unsigned> buffer;
    std::vector<int> names;
    bool operator==(const Pass&) const = default;
  };
  Pass Run(CPoint p, bool culling) {
    CShapeList::SetPickCulling(culling);
    Pass r;
    r.hits = view.RunSelectionPass(p, r.buffer);
    CShapeList::SetPickCulling(true);
    CollectNames(Root(), r.names);
    return r;
  }
  static void CollectNames(CShapeList& list, std::vector<int>& out) {
    for (CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling()) {
      out.push_back(c->m_pickName);
      if (auto* g = dynamic_cast<CShapeList*>(c)) CollectNames(*g, out);
    }
  }

  // The culled pass against the full one at a client point; counts the points with hits.
  void Compare(CPoint p, const std::string& what) {
    const Pass full = Run(p, false);
    const Pass culled = Run(p, true);
    if (full.hits > 0) ++pointsWithHits;
    ++points;
    if (!(culled == full)) {
      ADD_FAILURE() << what << ": the culled pass differs at (" << p.x << ", " << p.y << "): " << culled.hits
                    << " hits against " << full.hits;
      ++failures;
    }
  }
  // A grid over the window about as fine as the pick box, then the pick box at and beyond the corners
  // of every top-level shape's bounds (grown by its tool).
  void CompareEverywhere(const std::string& what) {
    for (int y = 0; y < kCH && failures < 5; y += 8)
      for (int x = 0; x < kCW && failures < 5; x += 8) Compare(CPoint(x, y), what);
    for (CShape* c = Root().GetHead(); c != nullptr && failures < 5; c = c->NextSibling()) {
      const CDRect b = c->GetBoundRect(1);
      for (const CDPoint& corner :
           {CDPoint(b.left, b.bottom), CDPoint(b.right, b.top), CDPoint(b.left, b.top), CDPoint(b.right, b.bottom)}) {
        const CPoint at = view.PanelToScreenD(corner);
        for (int dy : {-10, -4, 0, 3, 9})
          for (int dx : {-10, -4, 0, 3, 9}) Compare(CPoint(at.x + dx, at.y + dy), what);
      }
    }
  }

  CShape* Add(CShape* s) {
    Root().AddTail(s, 0);
    return s;
  }
  CShape* Line(double x0, double y0, double x1, double y1, double widthMm = 0) {
    auto* l = new CmyLine;
    l->SetRectPts(CDPoint(x0 * 100, y0 * 100), CDPoint(x1 * 100, y1 * 100));
    if (widthMm != 0) l->SetLineWidth(widthMm);
    return Add(l);
  }
  template <class Kind>
  CShape* Box(double l, double b, double r, double t) {
    auto* s = new Kind;
    s->SetRectPts(CDPoint(l * 100, b * 100), CDPoint(r * 100, t * 100));
    return Add(s);
  }
  // Groups the shapes (the Group command on them), then turns and mirrors the group.
  CShape* Group(std::initializer_list<CShape*> members, double degrees, int flipAxes) {
    Root().Select(FALSE);
    for (CShape* m : members) m->Select(TRUE);
    Root().GroupSelected();
    CShape* g = Root().GetTail();
    if (degrees != 0) Root().RotateSelected(degrees);
    if (flipAxes != 0) Root().FlipSelected(flipAxes, FALSE);
    Root().Select(FALSE);
    return g;
  }
  static void Machine(CShape* s, int tool, int type) {
    s->m_toolIndex = tool;
    s->m_mode = WithMachiningType(s->m_mode, type);
    s->InvalidateCache();
  }

  // Nested groups, each turned and mirrored, of every kind; thick lines and tools among them.
  void NestedDesign() {
    CShape* r = Box<CmyRect>(10, 10, 22, 16);
    CShape* thick = Line(12, 18, 30, 26, 3);
    CShape* e = Box<CmyEllipse>(14, 28, 20, 36);
    auto* a = new CmyArc;
    a->SetCircle(CDPoint(2600, 3200), 300);
    Add(a);
    CShape* inner = Group({e, a}, 30, 0);
    Machine(r, 3, MT_OUTSIDE);
    Machine(thick, 2, MT_CENTER);
    Group({r, thick, inner}, -20, 1);

    auto* p = new CmyPolyline;
    p->SetRectPts(CDPoint(5000, 1000), CDPoint(6500, 2500));
    p->AddPoint(CDPoint(0.2, 0.9), -1);
    Add(p);
    auto* sp = new CmySpline;
    sp->SetRectPts(CDPoint(5000, 3000), CDPoint(7000, 3000));
    sp->SetControlPoint(1, CDPoint(5000, 4500));
    sp->SetControlPoint(2, CDPoint(7000, 4500));
    Add(sp);
    Machine(p, 3, MT_ENGRAVING);
    CShape* mirrored = Group({p, sp}, 45, 2);
    CShape* loose = Box<CmyRect>(75, 50, 90, 60);
    Machine(loose, 4, MT_ENGRAVING);
    Group({mirrored, loose}, 0, 3);
  }

  // Loose shapes with tools of every machining type, thick lines and the hole kinds.
  void MachinedDesign() {
    const int types[] = {MT_OUTSIDE, MT_INSIDE, MT_ENGRAVING, MT_CAVITY, MT_THRU_HOLE, MT_CENTER};
    for (int i = 0; i < 6; ++i) {
      Machine(Box<CmyRect>(5 + i * 15, 5, 15 + i * 15, 15), 1 + i % 5, types[i]);
      Machine(Line(5 + i * 15, 25, 15 + i * 15, 35, 1 + i), 1 + i % 5, types[i]);
      Machine(Box<CmyEllipse>(5 + i * 15, 45, 12 + i * 15, 52), 1 + i % 5, types[i]);
    }
    Box<CDHole>(20, 60, 30, 70);
    auto* m = new CHoleMacro;
    m->SetRectXYXY(5000, 7000, 6000, 6000);
    Add(m);
    CShape* turned = Box<CmyRect>(70, 60, 80, 66);
    turned->SetAngle(33);
    Machine(turned, 5, MT_OUTSIDE);
  }

  // The passes compared before any frame, after frames with the tool paths shown and hidden,
  // with some shapes selected, and zoomed in and out.
  void CompareInEveryState(const std::string& design) {
    bool anyTool = false;
    for (CShape* c = Root().GetHead(); c != nullptr; c = c->NextSibling()) anyTool |= c->GetToolRadius() > 0;
    ASSERT_TRUE(anyTool) << "no tool in " << design;
    CompareEverywhere(design + ", before the first frame");
    if (!doc.m_display.IsToolPathShown()) doc.m_display.ToggleToolPath();
    Root().InvalidateCache();
    Paint();
    CompareEverywhere(design + ", tool paths shown");
    int i = 0;
    for (CShape* c = Root().GetHead(); c != nullptr; c = c->NextSibling()) c->Select((i++ % 3) == 0);
    Paint();
    CompareEverywhere(design + ", some selected");
    doc.m_display.ToggleToolPath();
    Root().InvalidateCache();
    Paint();
    CompareEverywhere(design + ", tool paths hidden");
    view.ZoomAtPoint(CPoint(3000, 3000), view.m_zoom * 6);
    Paint();
    CompareEverywhere(design + ", zoomed in");
    view.ZoomAtPoint(CPoint(3000, 3000), view.m_zoom / 200);
    Paint();
    CompareEverywhere(design + ", zoomed far out");
    EXPECT_GT(pointsWithHits, points / 20) << "too few of the points hit anything in " << design;
  }

  int points = 0, pointsWithHits = 0, failures = 0;
};

TEST_F(CulledPicking, NestedTurnedAndMirroredGroupsPickAsInAFullPass) {
  NestedDesign();
  CompareInEveryState("nested groups");
}

TEST_F(CulledPicking, MachinedShapesAndThickLinesPickAsInAFullPass) {
  MachinedDesign();
  CompareInEveryState("machined shapes");
}

// The pick box a few pixels either side of the shapes' own outline points (every member's, all
// the way down), where the box's edge passes over them: a pass that left out a shape whose
// outline just reaches the box, or a thick line's or a band's edge, differs from the full one.
TEST_F(CulledPicking, ThePickBoxJustReachingAnOutlinePicksAsInAFullPass) {
  struct Case {
    const char* what;
    void (CulledPicking::*design)();
    double zoom;
  } cases[] = {
      {"nested groups", &CulledPicking::NestedDesign, 1},
      {"nested groups, zoomed in", &CulledPicking::NestedDesign, 5},
      {"machined shapes", &CulledPicking::MachinedDesign, 1},
      {"machined shapes, zoomed out", &CulledPicking::MachinedDesign, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    (this->*c.design)();
    if (!doc.m_display.IsToolPathShown()) doc.m_display.ToggleToolPath();
    if (c.zoom != 1) view.ZoomAtPoint(CPoint(kCW / 2, kCH / 2), view.m_zoom * c.zoom);
    Paint();
    std::vector<CDPoint> points;
    const std::function<void(CShapeList&)> gather = [&](CShapeList& list) {
      for (CShape* s = list.GetHead(); s != nullptr; s = s->NextSibling()) {
        // Made afresh: a box drawn into a shared list keeps no outline of its own.
        CArray<CDPoint> outline;
        s->GetOutline(outline, TRUE, 0);
        const size_t step = outline.size() / 6 + 1;
        for (size_t i = 0; i < outline.size(); i += step) points.push_back(outline[i]);
        if (auto* g = dynamic_cast<CShapeList*>(s)) gather(*g);
      }
    };
    gather(Root());
    ASSERT_GT(points.size(), 20u);
    failures = 0;
    const int before = pointsWithHits;
    for (const CDPoint& at : points) {
      const CPoint p = view.PanelToScreenD(at);
      for (int d : {-6, -5, -4, -3, 3, 4, 5, 6}) {
        Compare(CPoint(p.x + d, p.y), c.what);
        Compare(CPoint(p.x, p.y + d), c.what);
        Compare(CPoint(p.x + d, p.y + d), c.what);
      }
      if (failures >= 5) break;
    }
    EXPECT_GT(pointsWithHits, before) << "no point hit anything";
    view.ResetView();
    view.ZoomAll();
  }
}

// A member edited deep in a group after a pass: the next pass sees it where it is now.
TEST_F(CulledPicking, AMemberMovedDeepInAGroupIsPickedWhereItIsNow) {
  NestedDesign();
  Paint();
  CompareEverywhere("before the edit");
  auto* outer = dynamic_cast<CShapeList*>(Root().GetHead());
  ASSERT_NE(outer, nullptr);
  CShapeList* inner = nullptr;
  for (CShape* c = outer->GetHead(); c != nullptr; c = c->NextSibling())
    if (auto* g = dynamic_cast<CShapeList*>(c)) inner = g;
  ASSERT_NE(inner, nullptr);
  CShape* member = inner->GetHead();
  const CDRect before = outer->GetPickBounds();
  adapter.SaveUndoSnapshot();
  member->MoveBy(-4000, 2500);
  EXPECT_NE(outer->GetPickBounds(), before) << "the group's pick bounds went stale";
  Paint();
  CompareEverywhere("after the edit");
  // On the member's outline where it is now the pass finds the outer group.
  ASSERT_FALSE(member->GetCachedOutline().empty());
  const Pass at = Run(view.PanelToScreenD(member->GetCachedOutline().front()), true);
  std::vector<unsigned> names(at.buffer.begin() + 3, at.buffer.begin() + 3 + at.buffer[0]);
  ASSERT_GT(at.hits, 0);
  EXPECT_EQ(names.front(), static_cast<unsigned>(outer->m_pickName));

  // Undo and redo put other shapes in place; each pass sees the design they left.
  ASSERT_TRUE(view.OnCommand(ID_EDIT_UNDO));
  Paint();
  CompareEverywhere("after Undo");
  ASSERT_TRUE(view.OnCommand(ID_EDIT_REDO));
  Paint();
  CompareEverywhere("after Redo");
}

// After a pass the click keeps the children's bounds and looks again only at those whose bounds
// were dropped since: edits of one shape, of members deep in groups, of one shape twice, and of
// so many that the copy is made anew, each picked where the shapes are now and where they were.
TEST_F(CulledPicking, ShapesEditedAfterAPassArePickedWhereTheyAreNow) {
  NestedDesign();
  std::vector<CShape*> grid;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) grid.push_back(Box<CmyRect>(2 + x * 2.4, 2 + y * 2.4, 3.5 + x * 2.4, 3.5 + y * 2.4));
  CShapeList* inner = nullptr;
  for (CShape* c = dynamic_cast<CShapeList*>(Root().GetHead())->GetHead(); c != nullptr; c = c->NextSibling())
    if (auto* g = dynamic_cast<CShapeList*>(c)) inner = g;
  ASSERT_NE(inner, nullptr);
  // Made afresh: a box drawn into a shared list keeps no outline of its own.
  const auto onOutline = [](CShape* s) {
    CArray<CDPoint> outline;
    s->GetOutline(outline, TRUE, 0);
    return outline.empty() ? CDPoint(0, 0) : outline.front();
  };
  struct Case {
    const char* what;
    std::function<std::vector<CShape*>()> edit;
    bool frame;
  } cases[] = {
      {"a rectangle moved across the design",
       [&] {
         grid[5]->MoveBy(6000, 4000);
         return std::vector<CShape*>{grid[5]};
       },
       false},
      {"a rectangle moved twice",
       [&] {
         grid[700]->MoveBy(-3000, -2000);
         grid[700]->MoveBy(150, 0);
         return std::vector<CShape*>{grid[700]};
       },
       true},
      {"two members of a turned group moved",
       [&] {
         inner->GetHead()->MoveBy(2500, -900);
         inner->GetTail()->MoveBy(-1200, 3100);
         return std::vector<CShape*>{inner->GetHead(), inner->GetTail()};
       },
       false},
      {"a rectangle copied over another",
       [&] {
         grid[40]->CopyFrom(*grid[1100]);
         grid[40]->MoveBy(110, 70);
         return std::vector<CShape*>{grid[40]};
       },
       false},
      {"most of the design moved",
       [&] {
         for (size_t i = 0; i < 1150; ++i) grid[i]->MoveBy(90, 60);
         return std::vector<CShape*>{grid[3], grid[900], grid[1149]};
       },
       true},
  };
  Paint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A pass keeps the bounds; the edit comes after it.
    const CPoint keepAt = view.PanelToScreenD(onOutline(grid[300]));
    EXPECT_GT(Run(keepAt, true).hits, 0);
    std::vector<CDPoint> places;
    const std::vector<CShape*> before = {grid[5], grid[700], inner->GetHead(), inner->GetTail(), grid[40], grid[3]};
    for (CShape* s : before) places.push_back(onOutline(s));
    for (CShape* s : c.edit()) places.push_back(onOutline(s));
    if (c.frame) Paint();
    int hit = 0;
    for (const CDPoint& at : places) {
      const CPoint p = view.PanelToScreenD(at);
      for (const CPoint& d : {CPoint(0, 0), CPoint(3, 0), CPoint(-3, 2), CPoint(0, -4)}) {
        const CPoint q(p.x + d.x, p.y + d.y);
        const Pass culled = Run(q, true);
        const Pass full = Run(q, false);
        hit += full.hits > 0;
        EXPECT_TRUE(culled == full) << "at (" << q.x << ", " << q.y << "): " << culled.hits << " hits against "
                                    << full.hits;
      }
    }
    EXPECT_GT(hit, 0);
  }
}

// The names, the selection and the pick bounds kept from the last whole draw, after every kind
// of edit and before any frame: the click's pass, the search by name, the count of selected
// shapes and the sibling rule of Select and Deselect answer as a walk of the design does.
struct KeptAfterEdits : CulledPicking {
  static CShape* WalkFind(CShape* s, int id) {
    if (s->m_pickName == id) return s;
    if (auto* l = dynamic_cast<CShapeList*>(s))
      for (CShape* c = l->GetHead(); c != nullptr; c = c->NextSibling())
        if (CShape* f = WalkFind(c, id)) return f;
    return nullptr;
  }
  int WalkCount() {
    int n = 0;
    for (CShape* c = Root().GetHead(); c != nullptr; c = c->NextSibling()) n += c->GetSelectionState() != 0;
    return n;
  }
  void ExpectNamesAndCount(const std::string& what) {
    for (int id = -1; id < Count() + 4; ++id)
      EXPECT_EQ(Root().FindById(id), WalkFind(&Root(), id)) << what << ": name " << id;
    EXPECT_EQ(Root().CountSelected(), WalkCount()) << what;
  }
  // Select on an unselected shape, Deselect on the primary one: the states the rule gives.
  void ExpectSiblingRule(const std::string& what) {
    CShape* unselected = nullptr;
    for (CShape* c = Root().GetHead(); c != nullptr && unselected == nullptr; c = c->NextSibling())
      if (c->IsUnselected()) unselected = c;
    if (unselected != nullptr) {
      // Any selection bit on a sibling makes it secondary.
      bool other = false;
      for (CShape* c = Root().GetHead(); c != nullptr; c = c->NextSibling()) other = other || !c->IsUnselected();
      const int expected = other ? 2 : 1;
      unselected->Select(TRUE);
      EXPECT_EQ(unselected->GetSelectionState(), expected) << what;
    }
    CShape* primary = nullptr;
    for (CShape* c = Root().GetHead(); c != nullptr && primary == nullptr; c = c->NextSibling())
      if (c->GetSelectionState() == 1) primary = c;
    if (primary == nullptr) return;
    CShape* heir = nullptr;
    for (CShape* c = primary->NextSibling(); c != nullptr && heir == nullptr; c = c->NextSibling())
      if (!c->IsUnselected()) heir = c;
    for (CShape* c = primary->PrevSibling(); c != nullptr && heir == nullptr; c = c->PrevSibling())
      if (!c->IsUnselected()) heir = c;
    primary->Deselect();
    EXPECT_TRUE(primary->IsUnselected()) << what;
    if (heir != nullptr) EXPECT_EQ(heir->GetSelectionState(), 1) << what << ": the heir is not primary";
    EXPECT_EQ(Root().CountSelected(), WalkCount()) << what;
  }
  // The culled pass first, on the names and bounds the edit left, then the full one.
  void ExpectPickAt(CShape* s, const std::string& what) {
    const CDRect b = s->GetBoundRect(0);
    const CPoint p = view.PanelToScreenD(CDPoint((b.left + b.right) / 2, b.top));
    const Pass culled = Run(p, true);
    const Pass full = Run(p, false);
    EXPECT_TRUE(culled == full) << what << ": the culled pass differs (" << culled.hits << " hits against " << full.hits
                                << ")";
  }
  void Command(int id) {
    const EditCommand* c = FindEditCommand(id);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->enabled(doc)) << id;
    c->run(doc);
  }
  void SelectOnly(std::initializer_list<int> at) {
    Root().Select(FALSE);
    for (int i : at) At(i)->Select(TRUE);
  }
  CShape* moved = nullptr;
};

TEST_F(KeptAfterEdits, EveryKindOfEditLeavesNoStaleNameSelectionOrBounds) {
  struct Case {
    const char* what;
    std::function<void(KeptAfterEdits&)> edit;
  } cases[] = {
      {"a shape added", [](KeptAfterEdits& f) { f.AddRect(40, 40, 44, 44)->Select(TRUE); }},
      {"a shape inserted before another",
       [](KeptAfterEdits& f) { f.Root().InsertBefore(f.At(1)->m_pickName, new CmyRect); }},
      {"the selection deleted", [](KeptAfterEdits& f) { f.Root().DeleteSelected(); }},
      {"the selection duplicated", [](KeptAfterEdits& f) { f.Root().DuplicateOffset(); }},
      {"brought forward", [](KeptAfterEdits& f) { f.Root().BringSelectedForward(); }},
      {"brought to the front", [](KeptAfterEdits& f) { f.Root().BringSelectedToFront(); }},
      {"sent backward", [](KeptAfterEdits& f) { f.Root().SendSelectedBackward(); }},
      {"sent to the back", [](KeptAfterEdits& f) { f.Root().SendSelectedToBack(); }},
      {"swapped with the next", [](KeptAfterEdits& f) { f.At(0)->SwapWithNext(); }},
      {"grouped", [](KeptAfterEdits& f) { f.Root().GroupSelected(); }},
      {"ungrouped",
       [](KeptAfterEdits& f) {
         f.Root().Select(FALSE);
         for (CShape* g = f.Root().GetHead(); g != nullptr; g = g->NextSibling())
           if (g->IsGroup()) g->Select(TRUE);
         f.Root().UngroupSelected();
       }},
      {"moved",
       [](KeptAfterEdits& f) {
         f.moved = f.Root().GetTail()->PrevSibling();
         f.moved->MoveBy(-1500, 900);
       }},
      {"copied over another", [](KeptAfterEdits& f) { f.At(3)->CopyFrom(*f.At(1)); }},
      {"properties applied to the selection",
       [](KeptAfterEdits& f) {
         CmyRect edited;
         edited.CopyFrom(*f.At(1));
         edited.m_lineWidth = 2;
         f.Root().ApplyChangesToSelected(f.At(1), edited);
       }},
      {"undone", [](KeptAfterEdits& f) { f.Command(ID_EDIT_UNDO); }},
      {"redone",
       [](KeptAfterEdits& f) {
         f.Command(ID_EDIT_UNDO);
         f.Paint();
         f.Command(ID_EDIT_REDO);
       }},
      {"a new design",
       [](KeptAfterEdits& f) {
         f.doc.OnNewDocument();
         for (int i = 0; i < 6; ++i) f.AddRect(10 + i * 8, 10, 16 + i * 8, 16);
         f.At(4)->Select(TRUE);
       }},
  };
  NestedDesign();
  for (int i = 0; i < 5; ++i) AddRect(10 + i * 12, 60, 18 + i * 12, 66);
  auto* macro = new CHoleMacro;
  macro->SetRectXYXY(2000, 7500, 3000, 6500);
  Add(macro);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What a click keeps: the names of a frame, the children's bounds and the selection.
    SelectOnly({1, 3});
    // A selection bit that is neither mark (a file may hold one): not counted, yet not unselected.
    Root().GetTail()->m_state |= 0x4;
    adapter.SaveUndoSnapshot();
    Paint();
    ExpectPickAt(At(1), std::string("before ") + c.what);
    ASSERT_EQ(Root().CountSelected(), 2);
    c.edit(*this);
    ExpectNamesAndCount(c.what);
    ExpectSiblingRule(c.what);
    // Where a moved shape is now, else at the last and the second.
    ExpectPickAt(moved != nullptr ? moved : Root().GetTail(), c.what);
    moved = nullptr;
    ExpectPickAt(At(1), c.what);
    ExpectNamesAndCount(std::string("after the passes, ") + c.what);
    ExpectSiblingRule(std::string("after the passes, ") + c.what);
  }
}

}  // namespace
