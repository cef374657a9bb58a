// The document's library commands against a host whose library dialog answers from a script:
// which selection may go into a library, what the library tool gets back, and how a library
// object is replaced by another member.
#include <gtest/gtest.h>

#include "core/shape.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "shapes/my_rect.h"

namespace {

struct Doc {
  // The host comes before the document because the document is built with its address and must be
  // destroyed first.
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
  Doc() { doc.OnNewDocument(); }
  template <class T>
  T* Add(T* s, bool selected = true) {
    // Shapes go to the tail, so the order of the Add calls gives the index that the tests later
    // pass to GetAt.
    doc.m_rootList->AddTail(s, 0);
    if (selected) s->Select(TRUE);
    return s;
  }
};

// A library member as the dialog hands it out: a group named member:library.
std::unique_ptr<CShape> Member(const std::string& fullName) {
  auto group = std::make_unique<CShapeList>();
  group->SetName(fullName);
  group->AddTail(new CmyRect, 0);
  group->SetProtection(0x23, 1);
  return group;
}

TEST(AddGroupToLibrary, OnlyOneSelectedGroupGoesToTheDialogAndTheDesignStays) {
  struct Case {
    const char* what;
    std::vector<int> kinds;  // 1 group, 3 rectangle; every one selected
    bool enabled;
  };
  const Case cases[] = {
      {"nothing selected", {}, false},
      {"one rectangle", {3}, false},
      {"one group", {1}, true},
      {"two groups", {1, 1}, false},
      {"a group and a rectangle", {1, 3}, false},
  };
  for (const Case& c : cases) {
    Doc d;
    // An unselected rectangle is present in every row, so "nothing selected" is tested on a design
    // that is not empty.
    d.Add(new CmyRect, false);
    for (int kind : c.kinds) {
      if (kind == 1) {
        d.Add(new CShapeList);
      } else {
        d.Add(new CmyRect);
      }
    }
    EXPECT_EQ(d.doc.OnUpdateAddGroupToLibrary(), c.enabled ? TRUE : FALSE) << c.what;
    // The command is called even where its update handler says it is disabled, so it has to check
    // the selection itself and not rely on the menu.
    d.doc.AddGroupToLibrary();
    EXPECT_EQ(d.host.libraryModes, c.enabled ? std::vector<int>{LIBDLG_ADD} : std::vector<int>{}) << c.what;
    if (c.enabled) {
      EXPECT_EQ(d.host.libraryObjects[0], d.doc.m_rootList->GetPrimarySelected());
    }
    EXPECT_FALSE(d.doc.IsModified()) << c.what;
  }
  // One selected group would normally be accepted, so here only the absent library folder keeps
  // the dialog from opening.
  Doc none;
  none.Add(new CShapeList);
  none.host.hasLibraryFolder = FALSE;
  none.doc.AddGroupToLibrary();
  EXPECT_TRUE(none.host.libraryModes.empty());
}

TEST(ChooseLibraryObject, GivesTheChosenMemberAndOffersItAgainNextTime) {
  Doc d;
  d.host.libraryAnswer = IDOK;
  struct Seen {
    int mode;
    CShape* object;
    double pinXMm, pinYMm;
    std::string lastPlaced;
  };
  // The fields are copied out during the callback, so the checks below do not need the request to
  // live on after the dialog call.
  std::vector<Seen> seen;
  d.host.libraryResult = [&](LibraryDialogRequest& r) {
    seen.push_back({r.m_mode, r.m_object, r.m_pinXMm, r.m_pinYMm, r.m_lastPlacedName});
    r.m_newObject = Member("Knob:Parts");
  };
  std::unique_ptr<CShape> first = d.doc.ChooseLibraryObject(12.5, 30);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetDisplayName(1), "Knob:Parts");
  std::unique_ptr<CShape> second = d.doc.ChooseLibraryObject(1, 2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].mode, LIBDLG_PLACE);
  EXPECT_EQ(seen[0].object, nullptr);
  EXPECT_DOUBLE_EQ(seen[0].pinXMm, 12.5);
  EXPECT_DOUBLE_EQ(seen[0].pinYMm, 30);
  EXPECT_EQ(seen[0].lastPlaced, "");
  EXPECT_EQ(seen[1].lastPlaced, "Knob:Parts");

  d.host.libraryAnswer = IDCANCEL;
  EXPECT_FALSE(d.doc.ChooseLibraryObject(1, 2));
  d.host.hasLibraryFolder = FALSE;
  EXPECT_FALSE(d.doc.ChooseLibraryObject(1, 2));
  // The count is three because the script also runs for the cancelled dialog and supplies a member
  // there, which the document must discard. Without a library folder the dialog is not asked at
  // all.
  EXPECT_EQ(seen.size(), 3u);
}

TEST(ReplaceLibraryObject, TheNewMemberTakesThePlaceAngleAndLocksInOneUndoStep) {
  Doc d;
  d.Add(new CmyRect, false);
  // The list takes over the released member. With a rectangle before and one after it, index 1 is
  // the middle place, so a replacement merely appended at the end would be noticed.
  auto* old = d.Add(Member("Knob:Parts").release());
  old->SetTreeLeaf(TRUE);
  old->SetAngle(30);
  d.Add(new CmyRect, false);
  d.host.libraryAnswer = IDOK;
  d.host.libraryResult = [](LibraryDialogRequest& r) { r.m_newObject = Member("Dial:Parts"); };
  d.doc.EditObjectProperties(FALSE);
  CShape* now = d.doc.m_rootList->GetAt(1);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->GetDisplayName(1), "Dial:Parts");
  EXPECT_DOUBLE_EQ(now->GetAngle(), 30);
  EXPECT_TRUE(now->IsTreeLeaf());
  EXPECT_EQ(now->m_protection, 0x4C);
  EXPECT_EQ(d.doc.m_rootList->GetChildCount(), 3);
  d.doc.UndoStep();
  // A single undo step must bring the old member back, so the swap and the settings carried over
  // to the new one belong to the same step.
  EXPECT_EQ(d.doc.m_rootList->GetAt(1)->GetDisplayName(1), "Knob:Parts");
}

TEST(ReplaceLibraryObject, AKeptObjectTakesTheChangedPinAndUnit) {
  Doc d;
  auto* old = d.Add(Member("Knob:Parts").release());
  old->SetTreeLeaf(TRUE);
  // The object starts in inches so that the change to millimetres can be seen.
  old->SetUnit(UNIT_INCH);
  old->SetProtection(0x23, 2);  // free to move
  d.host.libraryAnswer = IDOK;
  d.host.libraryResult = [](LibraryDialogRequest& r) {
    // The script leaves m_newObject unset, which means the object is kept and only changed. The
    // mask names just the X pin and the unit, yet both coordinates are expected to follow: 40 mm
    // becomes 4000 and 20 mm becomes 2000.
    r.m_changedMask = LIBCHANGE_PIN_X | LIBCHANGE_UNIT;
    r.m_pinXMm = 40;
    r.m_pinYMm = 20;
    r.m_unitIndex = 0;
  };
  d.doc.EditObjectProperties(FALSE);
  CShape* now = d.doc.m_rootList->GetAt(0);
  EXPECT_EQ(now->GetDisplayName(1), "Knob:Parts");
  EXPECT_DOUBLE_EQ(now->GetPinX(), 4000);
  EXPECT_DOUBLE_EQ(now->GetPinY(), 2000);
  EXPECT_EQ(now->GetUnit(), UNIT_MM);
}

}  // namespace
