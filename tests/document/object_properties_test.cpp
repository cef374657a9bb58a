// Shape > Properties on the document: which pages or dialog each kind gets, on a copy, and the
// library object's refusal with more than one object selected.
#include <gtest/gtest.h>

#include "core/shape.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "shapes/my_rect.h"

namespace {

// A plain shape answering a type tag of its own.
class Kind : public CShape {
 public:
  explicit Kind(int type) : m_type(type) {
    // Plain shapes are tree leaves; a group is one only when it is a library object.
    if (type == SHAPE_GROUP) SetTreeLeaf(FALSE);
  }
  // The copy constructor carries the tag and the leaf state over, so a copy handed to a dialog
  // still answers as the same kind.
  CShape* Clone() const override { return new Kind(*this); }
  int GetType() const override { return m_type; }
  int m_type;
};

TEST(ObjectProperties, PagesFollowTheKind) {
  using P = std::vector<ObjectPage>;
  const std::pair<int, P> cases[] = {
      {SHAPE_TEXT, {PAGE_TEXT, PAGE_PROTECTION}},
      {SHAPE_LINE, {PAGE_LINE_SIZE, PAGE_TYPE, PAGE_TOOL, PAGE_PROTECTION}},
      {SHAPE_RECT, {PAGE_RECT_SIZE, PAGE_TYPE, PAGE_PROTECTION}},
      {SHAPE_ELLIPSE, {PAGE_RECT_SIZE, PAGE_TYPE, PAGE_PROTECTION}},
      {SHAPE_ARC, {PAGE_RECT_SIZE, PAGE_TYPE, PAGE_PROTECTION}},
      {SHAPE_SPLINE, {PAGE_TYPE, PAGE_TOOL, PAGE_PROTECTION}},
      {SHAPE_POLYLINE, {PAGE_TYPE, PAGE_TOOL, PAGE_PROTECTION}},
      {SHAPE_GROUP, {PAGE_RECT_SIZE, PAGE_PROTECTION}},
      {SHAPE_DHOLE, {}},
      {SHAPE_HOLEMACRO, {}},
      {9, {}},
      {SHAPE_BASE, {}},
  };
  // The group row gets its pages because the constructor clears the leaf flag for SHAPE_GROUP.
  // Kinds with an empty list have no property sheet.
  for (const auto& [type, pages] : cases) EXPECT_EQ(CVelnorDoc::ObjectPagesFor(Kind(type)), pages) << type;
  // Same type tag, but as a leaf it counts as a library object and gets no pages. The tag alone
  // does not decide.
  Kind library(SHAPE_GROUP);
  library.SetTreeLeaf(TRUE);
  EXPECT_TRUE(CVelnorDoc::ObjectPagesFor(library).empty());
}

// The host is declared before the document that keeps its address, so it is built first and
// destroyed last. Add selects the new shape without deselecting earlier ones: two calls leave two
// objects selected.
struct Doc {
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
  Doc() { doc.OnNewDocument(); }
  CShape* Add(CShape* s) {
    doc.m_rootList->AddTail(s, 0);
    s->Select(TRUE);
    return s;
  }
};

TEST(ObjectProperties, SheetRunsOnACopyOfThePrimaryWithTheDesignsUnit) {
  Doc d;
  CShape* r = d.Add(new CmyRect);
  d.doc.m_display.SetUnit(LENGTH_INCH);
  d.doc.OnShapeProperties();
  ASSERT_EQ(d.host.sheets.size(), 1u);
  // The sheet must not be given the shape in the design itself, or edits would reach it before
  // they are applied.
  EXPECT_NE(d.host.sheets[0].copy, r);
  EXPECT_EQ(d.host.sheets[0].pages, (std::vector<ObjectPage>{PAGE_RECT_SIZE, PAGE_TYPE, PAGE_PROTECTION}));
  EXPECT_EQ(d.host.sheets[0].unit, LENGTH_INCH);
}

TEST(ObjectProperties, NothingSelectedOpensNoSheet) {
  Doc d;
  // With FALSE an empty selection does nothing. With TRUE it falls back to the panel's dialog.
  d.doc.EditObjectProperties(FALSE);
  EXPECT_TRUE(d.host.panelDialogsShown.empty());
  d.doc.EditObjectProperties(TRUE);
  EXPECT_TRUE(d.host.sheets.empty());
  EXPECT_EQ(d.host.panelDialogsShown.size(), 1u) << "the panel's own properties instead";
}

TEST(ObjectProperties, DHoleAndHoleMacroOpenTheirDialogsOnACopy) {
  Doc d;
  CShape* dhole = d.Add(new Kind(SHAPE_DHOLE));
  d.doc.EditObjectProperties(FALSE);
  ASSERT_EQ(d.host.dHoleDialogs.size(), 1u);
  EXPECT_NE(d.host.dHoleDialogs[0], dhole);
  // The first shape is deselected so that the hole macro is the one object being edited.
  d.doc.m_rootList->Select(FALSE);
  CShape* hole = d.Add(new Kind(SHAPE_HOLEMACRO));
  // Positions are whole hundredths of a millimetre, so 1234 reaches the dialog as 12.34 mm. The
  // thickness is already in millimetres and passes unchanged.
  hole->MoveTo(1234, 5678, 1);
  d.doc.m_thickness = 2;
  d.doc.EditObjectProperties(FALSE);
  ASSERT_EQ(d.host.holeDialogs.size(), 1u);
  EXPECT_DOUBLE_EQ(d.host.holeDialogs[0].pinMm.x, 12.34);
  EXPECT_DOUBLE_EQ(d.host.holeDialogs[0].thicknessMm, 2);
  EXPECT_TRUE(d.host.sheets.empty());
}

TEST(ObjectProperties, LibraryObjectWithTwoSelectedIsRefused) {
  Doc d;
  CShape* lib = d.Add(new Kind(SHAPE_GROUP));
  // The leaf flag turns the plain group into a library object.
  lib->SetTreeLeaf(TRUE);
  d.Add(new CmyRect);
  d.doc.EditObjectProperties(FALSE);
  EXPECT_EQ(d.host.MessageTexts(),
            (std::vector<std::string>{"Selection and edit of more than one library object is not allowed !"}));
  EXPECT_TRUE(d.host.libraryModes.empty());
  // The tail is the rectangle added last. Deselecting it leaves the library object alone, and the
  // same call now opens the library dialog in replace mode.
  d.doc.m_rootList->GetTail()->Select(FALSE);
  d.host.hasLibraryFolder = TRUE;
  d.doc.EditObjectProperties(FALSE);
  EXPECT_EQ(d.host.libraryModes, (std::vector<int>{LIBDLG_REPLACE}));
}

TEST(ObjectProperties, EditedCopyReachesEverySelectedObject) {
  Doc d;
  CShape* a = d.Add(new CmyRect);
  CShape* b = d.Add(new CmyRect);
  std::unique_ptr<CShape> copy(a->Clone());
  // The change is made on the copy alone, so finding 4 in both rectangles shows that the apply
  // step wrote it. The test keeps ownership of the copy.
  copy->m_toolIndex = 4;
  d.doc.ApplyEditToSelection(copy.get());
  EXPECT_EQ(a->m_toolIndex, 4);
  EXPECT_EQ(b->m_toolIndex, 4);
  // A null copy must be accepted without a crash.
  d.doc.ApplyEditToSelection(nullptr);
}

}  // namespace
