// The "Protection" page: which locks it shows for each class, what "All", "None" and the checks
// store, that every apply notifies (one undo step, the design modified) and that only the locks
// the user changed reach the other selected objects.
#include "dialogs/protect_dlg.h"

#include <gtest/gtest.h>

#include "dialogs/rect_size_dlg.h"
#include "object_sheet_fixture.h"

namespace dialog_test {
namespace {

using P = CProtectDlg;
using fixtures::FakeControls;
using Codes = std::vector<int>;

// Every check on the page, whatever the class allows, so that hidden ones can be examined too.
constexpr int kAllChecks[] = {P::IDC_WIDTH,    P::IDC_HEIGHT,       P::IDC_X,      P::IDC_Y,
                              P::IDC_ROTATION, P::IDC_GROUP_RESIZE, P::IDC_UNGROUP};

// A path that allows only the position and rotation locks, as the line kinds do.
class PositionLockedPath : public CShape {
 public:
  PositionLockedPath() = default;
  PositionLockedPath(const PositionLockedPath&) = default;
  // The page works on a copy of the selected object, and the copy has to answer
  // GetAllowedProtections like the original. Clone must therefore return this class.
  CShape* Clone() const override { return new PositionLockedPath(*this); }
  int GetType() const override { return SHAPE_SPLINE; }
  BOOL IsOpenPath() const override { return TRUE; }
  int GetAllowedProtections() const override { return PROTECT_X | PROTECT_Y | PROTECT_ROTATION; }
};

class ProtectionPageTest : public ObjectSheetTest {
 protected:
  // The rectangle is given in 1/100 mm. The path is selected because the sheet opens on the
  // selection.
  CShape* AddPath() {
    auto* p = new PositionLockedPath;
    p->SetRectXYXY(1000, 1000, 3000, 2000);
    Root().AddTail(p, 0);
    p->Select(TRUE);
    return p;
  }
  // AddRect leaves its rectangle selected, so the two are grouped directly; anything else selected
  // at that moment would end up in the group as well. The group is then found at the end of the
  // list.
  CShape* AddGroupOfTwo() {
    AddRect(10, 30);
    AddRect(10, 60);
    Root().GroupSelected();
    CShape* g = Root().GetTail();
    g->Select(TRUE);
    return g;
  }
};

struct ClassCase {
  const char* name;
  int kind;  // 0 rectangle, 1 group, 2 position-locked path
  int allowed;
};

TEST_F(ProtectionPageTest, ShowsTheLocksOfTheClassAndAllOrNoneStoresOnlyThose) {
  // The masks of rectangle and group differ by 0x80, the ungroup lock. None of the three contains
  // 0x10, the size lock.
  const ClassCase cases[] = {
      {"rectangle", 0, 0x6F},
      {"group", 1, 0xEF},
      {"path with position locks", 2, 0x23},
  };
  // Pairs each check with its lock, so that the expected visibility can be worked out from the
  // mask of the class.
  const std::pair<int, int> checks[] = {{P::IDC_WIDTH, PROTECT_WIDTH},
                                        {P::IDC_HEIGHT, PROTECT_HEIGHT},
                                        {P::IDC_X, PROTECT_X},
                                        {P::IDC_Y, PROTECT_Y},
                                        {P::IDC_ROTATION, PROTECT_ROTATION},
                                        {P::IDC_GROUP_RESIZE, PROTECT_GROUP_RESIZE},
                                        {P::IDC_UNGROUP, PROTECT_UNGROUP}};
  for (const ClassCase& c : cases) {
    for (int button : {P::IDC_ALL, P::IDC_NONE}) {
      SCOPED_TRACE(std::string(c.name) + (button == P::IDC_ALL ? " All" : " None"));
      Root().DeleteChildren();
      CShape* s = c.kind == 0 ? AddRect(10, 30) : c.kind == 1 ? AddGroupOfTwo() : AddPath();
      // Locks the class does not support are refused by "All" and cleared by "None".
      s->m_protection = button == P::IDC_ALL ? 0 : 0xFF;
      RunSheet([&](SheetRun& run) {
        ASSERT_TRUE(run.fake.Show("Protection"));
        FakeControls& p = run.Page("Protection");
        for (const auto& [id, bit] : checks) EXPECT_EQ(p.Visible(id), (c.allowed & bit) != 0) << id;
        p.Click(button);
        // The buttons set the hidden checks as well. That "All" does not store them is seen in the
        // value of the object afterwards.
        for (int id : kAllChecks) EXPECT_EQ(p.Check(id), button == P::IDC_ALL ? 1 : 0) << "hidden ones too";
        EXPECT_TRUE(run.model.IsApplyEnabled());
        EXPECT_TRUE(run.model.PressOK());
      });
      // "All" starts from 0 and ends at the mask of the class, for example 0x23 for the path.
      // "None" starts from 0xFF and clears all seven locks that have a check, allowed or not: a
      // rectangle loses 0x80 too, and 0x10 is left.
      EXPECT_EQ(s->m_protection, button == P::IDC_ALL ? c.allowed : 0x10)
          << "the size lock has no check and stays as it was";
    }
  }
}

TEST_F(ProtectionPageTest, ChecksShowTheCopysLocksAndEachClickStoresItsLock) {
  CShape* r = AddRect(10, 30);
  r->m_protection = PROTECT_X | PROTECT_ROTATION;
  RunSheet([](SheetRun& s) {
    ASSERT_TRUE(s.fake.Show("Protection"));
    FakeControls& p = s.Page("Protection");
    const std::pair<int, int> shown[] = {{P::IDC_WIDTH, 0}, {P::IDC_HEIGHT, 0},   {P::IDC_X, 1},
                                         {P::IDC_Y, 0},     {P::IDC_ROTATION, 1}, {P::IDC_GROUP_RESIZE, 0}};
    for (const auto& [id, check] : shown) EXPECT_EQ(p.Check(id), check) << id;
    EXPECT_FALSE(s.model.IsApplyEnabled()) << "loading the checks is no change";
    // A click flips the lock: X was on and goes off, height was off and comes on, and rotation,
    // which is not touched, stays.
    p.Click(P::IDC_X);
    p.Click(P::IDC_HEIGHT);
    EXPECT_TRUE(s.model.IsApplyEnabled());
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(r->m_protection, PROTECT_HEIGHT | PROTECT_ROTATION);
}

// Being shown is what counts here, not being changed: the first sheet opens on another page and OK
// sends nothing, the second shows the page and OK sends the pair of notifications with an undo
// step, though the locks are still 0.
TEST_F(ProtectionPageTest, EveryApplyNotifiesAsOneUndoStepAlsoWithoutAChange) {
  CShape* r = AddRect(10, 30);
  doc.SetModifiedFlag(FALSE);
  const int undoBefore = UndoSize();
  // Not shown: nothing applies.
  RunSheet([](SheetRun& s) { EXPECT_TRUE(s.model.PressOK()); });
  EXPECT_TRUE(view.codes.empty());
  EXPECT_EQ(UndoSize(), undoBefore);
  EXPECT_FALSE(doc.IsModified());
  // Shown and left as it was: OK still applies it.
  RunSheet([](SheetRun& s) {
    ASSERT_TRUE(s.fake.Show("Protection"));
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(view.codes, (Codes{PN_BEFORE_CHANGE, PN_PROTECTION_CHANGED}));
  EXPECT_EQ(UndoSize(), undoBefore + 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(r->m_protection, 0);
}

// The sheet shows the locks of the first object, a. Storing its whole set in b and c would wipe
// out their own locks, so just the two clicked ones are passed on: X goes off and height comes on,
// while b keeps Y and rotation and c keeps width.
TEST_F(ProtectionPageTest, OnlyTheLocksTheUserChangedReachTheOtherSelectedObjectsInOneUndoStep) {
  CShape* a = AddRect(10, 20);
  CShape* b = AddRect(10, 50);
  CShape* c = AddRect(10, 80);
  a->m_protection = PROTECT_X;
  b->m_protection = PROTECT_Y | PROTECT_ROTATION;
  c->m_protection = PROTECT_X | PROTECT_WIDTH;
  const int undoBefore = UndoSize();
  RunSheet([](SheetRun& s) {
    ASSERT_TRUE(s.fake.Show("Protection"));
    FakeControls& p = s.Page("Protection");
    p.Click(P::IDC_X);
    p.Click(P::IDC_HEIGHT);
    EXPECT_TRUE(s.model.PressOK());
  });
  EXPECT_EQ(a->m_protection, PROTECT_HEIGHT);
  EXPECT_EQ(b->m_protection, PROTECT_Y | PROTECT_ROTATION | PROTECT_HEIGHT);
  EXPECT_EQ(c->m_protection, PROTECT_WIDTH | PROTECT_HEIGHT);
  EXPECT_EQ(UndoSize(), undoBefore + 1);
  doc.UndoStep();
  std::vector<int> locks;
  // Read again through the list by position, so the check does not depend on a, b and c still
  // being the objects in the design after the undo.
  for (int i = 0; i < 3; ++i) locks.push_back(Root().GetAt(i)->m_protection);
  EXPECT_EQ(locks, (std::vector<int>{PROTECT_X, PROTECT_Y | PROTECT_ROTATION, PROTECT_X | PROTECT_WIDTH}));
}

TEST_F(ProtectionPageTest, AGroupsUngroupLockDoesNotReachARectangleSelectedWithIt) {
  CShape* g = AddGroupOfTwo();
  CShape* r = AddRect(10, 90);
  // The page takes its locks from the primary object. With the rectangle in that place the ungroup
  // check would be hidden.
  ASSERT_EQ(Root().GetPrimarySelected(), g);
  RunSheet([](SheetRun& s) {
    ASSERT_TRUE(s.fake.Show("Protection"));
    s.Page("Protection").Click(P::IDC_ALL);
    EXPECT_TRUE(s.model.PressOK());
  });
  // All seven locks were switched on, but each object takes just those its class allows: 0xEF for
  // the group and 0x6F for the rectangle.
  EXPECT_EQ(g->m_protection, 0xEF);
  EXPECT_EQ(r->m_protection, 0x6F);
  // Clearing it again clears what the rectangle has of it.
  r->m_protection |= PROTECT_UNGROUP;
  RunSheet([](SheetRun& s) {
    ASSERT_TRUE(s.fake.Show("Protection"));
    s.Page("Protection").Click(P::IDC_UNGROUP);
    EXPECT_TRUE(s.model.PressOK());
  });
  // Ungroup is the one lock changed this time. Switching off is not limited by what the class
  // allows, so the rectangle goes from 0xEF back to 0x6F.
  EXPECT_EQ(g->m_protection, 0x6F);
  EXPECT_EQ(r->m_protection, 0x6F);
}

TEST_F(ProtectionPageTest, ALockAppliedHereDisablesItsFieldOnTheSizePage) {
  AddRect(10, 30);
  RunSheet([](SheetRun& s) {
    EXPECT_EQ(s.fake.Captions(), (std::vector<std::string>{"Size", "Type", "Protection"}));
    EXPECT_TRUE(s.Page("Size").Enabled(CRectSizeDlg::IDC_WIDTH));
    ASSERT_TRUE(s.fake.Show("Protection"));
    s.Page("Protection").Click(P::IDC_WIDTH);
    // Apply instead of OK, as the sheet has to stay open to look at the other page. Coming back to
    // the Size page is what makes it take up the new lock.
    EXPECT_TRUE(s.model.Apply());
    ASSERT_TRUE(s.fake.Show("Size"));
    EXPECT_FALSE(s.Page("Size").Enabled(CRectSizeDlg::IDC_WIDTH));
    s.model.PressCancel();
  });
}

}  // namespace
}  // namespace dialog_test
