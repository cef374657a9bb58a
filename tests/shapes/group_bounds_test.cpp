// The bounds a group keeps between queries and the pick bounds of the selection pass: after any
// edit of a member deep in nested, turned and mirrored groups, every group up to the root
// answers what a walk over all its members gives now.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/shape_list.h"
#include "shapes/my_arc.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_rect.h"

namespace {

// The union of the members' bounds, asked of every leaf anew.
CDRect FreshBounds(CShape* s) {
  auto* list = dynamic_cast<CShapeList*>(s);
  if (list == nullptr || !list->IsGroup()) return s->GetBoundRect(0);
  CDRect r;
  bool any = false;
  for (CShape* c = list->GetHead(); c != nullptr; c = c->NextSibling()) {
    const CDRect b = FreshBounds(c);
    if (any) {
      r.Union(b);
    } else {
      r = b;
      any = true;
    }
  }
  return r;
}

// The same for the pick bounds, from the members' cached outlines.
CDRect FreshPickBounds(CShape* s) {
  auto* list = dynamic_cast<CShapeList*>(s);
  if (list == nullptr || !list->IsGroup()) return s->GetPickBounds();
  CDRect r;
  r.left = r.bottom = HUGE_VAL;
  r.right = r.top = -HUGE_VAL;
  for (CShape* c = list->GetHead(); c != nullptr; c = c->NextSibling()) r.Union(FreshPickBounds(c));
  return r;
}

struct NestedGroups {
  // Six groups one inside the other, each with a rectangle and a line of its own, the deepest
  // also with an arc and a polyline; every other group turned, and mirrored in turn.
  NestedGroups() {
    for (int level = 0; level < 6; ++level) {
      const double x = level * 1500;
      auto* r = new CmyRect;
      r->SetRectXYXY(x, 0, x + 1000, 700);
      root.AddTail(r, 0);
      auto* l = new CmyLine;
      l->SetRectPts(CDPoint(x, 900.0), CDPoint(x + 1200, 1600.0));
      root.AddTail(l, 0);
      if (level == 0) {
        arc = new CmyArc;
        arc->SetCircle(CDPoint(500, 5000), 800);
        root.AddTail(arc, 0);
        poly = new CmyPolyline;
        poly->SetRectPts(CDPoint(0, 3000), CDPoint(900, 3800));
        root.AddTail(poly, 0);
        deepRect = r;
        deepLine = l;
      }
      root.Select(TRUE);
      root.GroupSelected();
      if (level % 2 == 1) root.RotateSelected(25);
      if (level % 3 == 2) root.FlipSelected(level % 2 == 0 ? 1 : 2, FALSE);
      groups.insert(groups.begin(), static_cast<CShapeList*>(root.GetTail()));
    }
    root.Select(FALSE);
  }
  ~NestedGroups() { root.DeleteChildren(); }

  // Every list from the root down to the deepest group, as it answers now (filling its caches).
  std::vector<CDRect> Asked() {
    std::vector<CDRect> out{root.GetBoundRect(0), root.GetPickBounds()};
    for (CShapeList* g : groups) {
      out.push_back(g->GetBoundRect(0));
      out.push_back(g->GetPickBounds());
    }
    return out;
  }
  std::vector<CDRect> Fresh() {
    std::vector<CDRect> out{FreshBounds(&root), FreshPickBounds(&root)};
    for (CShapeList* g : groups) {
      out.push_back(FreshBounds(g));
      out.push_back(FreshPickBounds(g));
    }
    return out;
  }

  CShapeList root;
  std::vector<CShapeList*> groups;  // the outermost first
  CShape* deepRect = nullptr;
  CShape* deepLine = nullptr;
  CmyArc* arc = nullptr;
  CmyPolyline* poly = nullptr;
};

TEST(GroupBounds, KeptBoundsFollowEveryEditBelowThem) {
  {
    NestedGroups t;
    ASSERT_EQ(t.groups.size(), 6u);
    ASSERT_EQ(t.deepRect->GetParent(), t.groups.back());
  }
  struct Case {
    const char* what;
    std::function<void(NestedGroups&)> edit;
  } cases[] = {
      {"a deep member moved", [](NestedGroups& t) { t.deepRect->MoveBy(-2500, 1800); }},
      {"a deep member turned", [](NestedGroups& t) { t.deepRect->SetAngle(40); }},
      {"a deep member mirrored about its corner",
       [](NestedGroups& t) {
         t.deepRect->SetPinFraction(0, 0);
         t.deepRect->FlipH(0);
       }},
      {"a line's end moved", [](NestedGroups& t) { t.deepLine->SetEndPoint(CDPoint(-3000, 4000)); }},
      {"an arc's angles changed",
       [](NestedGroups& t) {
         t.arc->SetStartAngle(180);
         t.arc->SetSweep(30);
       }},
      {"a polyline's vertex added", [](NestedGroups& t) { t.poly->AddPoint(CDPoint(2.5, -1.5), -1); }},
      {"a middle group turned", [](NestedGroups& t) { t.groups[3]->SetAngle(70); }},
      {"a middle group's pin moved, then the group turned about it",
       [](NestedGroups& t) {
         t.groups[2]->SetPinFraction(0.1, 0.9);
         t.groups[2]->RotateBy(15);
       }},
      {"the outermost group moved", [](NestedGroups& t) { t.groups[0]->MoveBy(700, 700); }},
      {"a deep member deleted", [](NestedGroups& t) { t.groups.back()->RemoveChild(t.arc); }},
      {"a member added deep down",
       [](NestedGroups& t) {
         auto* r = new CmyRect;
         r->SetRectXYXY(-9000, -9000, -8000, -8000);
         t.groups.back()->AddTail(r, 0);
       }},
      {"a deep member taken out of its chain", [](NestedGroups& t) { t.arc->Unlink(); }},
      {"a middle group dissolved",
       [](NestedGroups& t) {
         t.groups[3]->Select(TRUE);
         t.groups[2]->UngroupSelected();
         t.groups.erase(t.groups.begin() + 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NestedGroups t;
    const std::vector<CDRect> before = t.Asked();
    ASSERT_EQ(before, t.Fresh());
    c.edit(t);
    EXPECT_EQ(t.Asked(), t.Fresh());
    EXPECT_NE(t.Fresh(), before) << "the edit changed no bounds";
    if (c.what == std::string("a deep member taken out of its chain")) delete t.arc;
  }
}

TEST(GroupBounds, AFreshCopyOfTheDesignAnswersTheSameBounds) {
  NestedGroups t;
  t.Asked();
  t.groups.back()->GetHead()->MoveBy(100, 100);
  CShapeList copy(t.root);
  EXPECT_EQ(copy.GetBoundRect(0), t.root.GetBoundRect(0));
}

}  // namespace
