// The document's life: construction, the first and later new designs, open and save through real
// files, and the global tool table.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "doc_test_support.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"

namespace {

using doc_test::AddGroup;
using doc_test::ChildNames;
using doc_test::SameBytes;

// Members are built in declaration order and destroyed in reverse, so host must stay above doc:
// the document takes the host's address in its constructor and has to be gone before the host is.
class VelnorDocTest : public ::testing::Test {
 protected:
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
};

// No OnNewDocument() call comes first, so these values come from the constructor alone. The tool
// list already holds its ten entries at this point.
TEST_F(VelnorDocTest, ConstructionDefaults) {
  EXPECT_EQ(doc.m_version, 3);
  for (const std::string& s : doc.m_extraText) EXPECT_EQ(s, "");
  EXPECT_EQ(doc.GetThickness(), 0);
  EXPECT_EQ(doc.m_intParams[0], 1);
  EXPECT_EQ(doc.m_intParams[1], 5);
  EXPECT_EQ(doc.m_intParams[3], 0);
  EXPECT_EQ(doc.m_byteParams[0], 1);
  EXPECT_EQ(doc.m_byteParams[1], 1);
  EXPECT_EQ(doc.m_byteParams[2], 0);
  EXPECT_EQ(doc.m_panelShown, 0);
  EXPECT_EQ(doc.m_tools.size(), 10u);
  EXPECT_EQ(doc.m_order.m_quantity, 1);
  EXPECT_EQ(doc.m_lastLibraryItem, "");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_TRUE(doc.GetPathName().empty());
  // The array-placement dialog's first use: mm, linear, X on with 20 mm and 4, Y off with 20
  // mm and 1, circular 4 copies by 30 degrees of 180.
  const ArrayDlgSettings& a = doc.m_arrayDlg;
  EXPECT_EQ(a.m_unitIndex, 0);
  EXPECT_EQ(a.m_mode, ArrayDlgSettings::MODE_LINEAR);
  EXPECT_EQ(a.m_xOn, 1);
  EXPECT_EQ(a.m_yOn, 0);
  EXPECT_EQ(a.m_xDistanceMm, 20);
  EXPECT_EQ(a.m_xCount, 4);
  EXPECT_EQ(a.m_yDistanceMm, 20);
  EXPECT_EQ(a.m_yCount, 1);
  EXPECT_EQ(a.m_circularCount, 4);
  EXPECT_EQ(a.m_angleStep, 30);
  EXPECT_EQ(a.m_totalAngle, 180);
  EXPECT_EQ(a.m_angleMode, ArrayDlgSettings::ANGLE_STEP);
}

TEST_F(VelnorDocTest, FirstNewDesign) {
  doc.m_panelSize = CSize{1, 2};  // whatever came before, the first design has its own panel
  doc.m_thickness = 3;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetPanelSize(), (CSize{15239, 10160}));
  EXPECT_EQ(doc.GetThickness(), 0);
  EXPECT_EQ(doc.GetFrameTool(), 4);
  // Addresses are compared, not contents: the global must point at this document's own tool list,
  // so edits to m_tools are seen through it.
  EXPECT_EQ(g_toolTable, &doc.m_tools);
  const CShapeList& root = *doc.m_rootList;
  EXPECT_EQ(root.m_width, 15239);
  EXPECT_EQ(root.m_height, 10160);
  // The pin is the panel's centre in floating point: 15239 / 2 = 7619.5, which integer division
  // would cut to 7619, and 10160 / 2 = 5080.
  EXPECT_EQ(root.m_pinX, 7619.5);
  EXPECT_EQ(root.m_pinY, 5080);
  EXPECT_EQ(root.m_angle, 0);
  EXPECT_EQ(root.GetChildCount(), 0);
  EXPECT_FALSE(doc.IsUndoEnabled());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_panelShown, 0);
}

TEST_F(VelnorDocTest, LaterNewDesignKeepsThePanel) {
  doc_test::TempDir dir;
  // This first call has to come before the edits, because the first new design replaces panel and
  // thickness. Only the second call below keeps them.
  ASSERT_TRUE(doc.OnNewDocument());
  // Each value that is checked again below differs from its default, for example 25 against 5 and
  // a count of 9 against 4, so a reset cannot pass as a kept value.
  doc.m_panelSize = CSize{20000, 5000};
  doc.m_thickness = 2;
  doc.m_doubleParams[0] = 3;
  doc.m_intParams[1] = 25;
  doc.m_intParams[3] = 7;
  doc.m_byteParams[1] = 0;
  // display is a local copy, so the changed grid flag reaches the document only through SetData().
  DisplayData display = doc.m_display.GetData();
  display.m_showGrid = 0;
  doc.m_display.SetData(display);
  doc.m_extraText[1] = "kept";
  doc.m_rootList->m_description = "panel comment";
  doc.m_order.m_lastName = "Customer";
  doc.m_order.m_quantity = 4;
  doc.m_tools[1].GetName() = "renamed";
  doc.m_arrayDlg.m_xCount = 9;
  doc.m_lastLibraryItem = "Knob:Front";
  // Snapshot and group give the next new design an undo state and a child to drop. Without them
  // the undo and child count checks below would prove nothing.
  doc.SaveUndoSnapshot();
  AddGroup(*doc.m_rootList, "gone");
  doc.m_panelShown = 1;
  ASSERT_TRUE(doc.OnSaveDocument(dir / "before.vnx"));
  // The save gave the document a path and a title and cleared the modified flag. The flag is set
  // again so that the new design has all three to reset.
  doc.SetModifiedFlag();

  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetPanelSize(), (CSize{20000, 5000}));
  EXPECT_EQ(doc.GetThickness(), 2);
  EXPECT_EQ(doc.m_doubleParams[0], 3);
  EXPECT_EQ(doc.m_intParams[1], 25);
  EXPECT_EQ(doc.m_byteParams[1], 0);
  EXPECT_EQ(doc.m_display.GetData().m_showGrid, 0);
  EXPECT_EQ(doc.m_extraText[1], "kept");
  EXPECT_EQ(doc.m_rootList->m_description, "panel comment");
  EXPECT_EQ(doc.m_order.m_lastName, "Customer");
  EXPECT_EQ(doc.m_arrayDlg.m_xCount, 9);
  EXPECT_EQ(doc.m_lastLibraryItem, "Knob:Front");
  // What a new design resets.
  EXPECT_EQ(doc.m_order.m_quantity, 1);
  EXPECT_EQ(doc.GetFrameTool(), 4);
  EXPECT_EQ(doc.m_tools[1].GetName(), "Shaft fraes: 1.00 mm");
  EXPECT_EQ(doc.m_rootList->GetChildCount(), 0);
  // The root list takes its size from the kept panel, not from the first design's 15239 by 10160,
  // and its pin follows: 5000 / 2 = 2500.
  EXPECT_EQ(doc.m_rootList->m_width, 20000);
  EXPECT_EQ(doc.m_rootList->m_pinY, 2500);
  EXPECT_FALSE(doc.IsUndoEnabled());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_panelShown, 0);
  EXPECT_TRUE(doc.GetPathName().empty());
  EXPECT_EQ(doc.GetTitle(), "Untitled");
}

TEST_F(VelnorDocTest, SaveAndOpenThroughFiles) {
  doc_test::TempDir dir;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.m_thickness = 3;
  // The inner call runs first: it adds "Outer" to the root and returns it, and "Inner" then goes
  // into that group. ChildNames() of the root therefore lists "Outer" alone.
  AddGroup(*AddGroup(*doc.m_rootList, "Outer"), "Inner");
  doc.SetModifiedFlag();
  const auto path = dir / "panel.vnx";
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), path);
  EXPECT_EQ(doc.GetTitle(), "panel.vnx");
  // The bytes are made again after the save, so this also shows that saving changes nothing that
  // is itself written to the file.
  EXPECT_TRUE(SameBytes(doc_test::ReadFile(path), doc.SaveToBytes()));

  CVelnorDoc opened(&host);
  ASSERT_TRUE(opened.OnNewDocument());
  // Gives the second document an undo state of its own, which opening the file must discard.
  opened.SaveUndoSnapshot();
  ASSERT_TRUE(opened.OnOpenDocument(path));
  EXPECT_TRUE(host.messages.shown.empty());
  EXPECT_EQ(opened.GetPathName(), path);
  EXPECT_EQ(opened.GetTitle(), "panel.vnx");
  EXPECT_FALSE(opened.IsModified());
  EXPECT_EQ(opened.m_panelShown, 1);
  EXPECT_FALSE(opened.IsUndoEnabled());
  EXPECT_FALSE(opened.IsRedoEnabled());
  // Both documents are alive here, and the global follows the one set up last.
  EXPECT_EQ(g_toolTable, &opened.m_tools);
  EXPECT_EQ(opened.GetThickness(), 3);
  EXPECT_EQ(ChildNames(*opened.m_rootList), std::vector<std::string>{"Outer"});

  // Saving over the file replaces it whole and keeps its permissions.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // Thickness is stored in the file, so this change makes the new contents differ from the old
  // ones.
  opened.m_thickness = 4;
  ASSERT_TRUE(opened.OnSaveDocument(path));
  EXPECT_TRUE(SameBytes(doc_test::ReadFile(path), opened.SaveToBytes()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode. With the usual umask of 022 a newly created file
  // would get 0644, so 0640 shows that the old mode was carried over.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(VelnorDocTest, FailedSaveKeepsTheDocument) {
  doc_test::TempDir dir;
  ASSERT_TRUE(doc.OnNewDocument());
  const auto good = dir / "good.vnx";
  // The good save supplies the path and title that the failed one must leave in place.
  ASSERT_TRUE(doc.OnSaveDocument(good));
  doc.SetModifiedFlag();
  // The parent folder does not exist, so the file cannot be created.
  const auto bad = dir / "no such folder" / "bad.vnx";
  EXPECT_FALSE(doc.OnSaveDocument(bad));
  ASSERT_EQ(host.messages.shown.size(), 1u);
  EXPECT_NE(host.messages.shown[0].text.find(bad.string()), std::string::npos);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), good);
  EXPECT_EQ(doc.GetTitle(), "good.vnx");
  EXPECT_FALSE(std::filesystem::exists(bad));
}

TEST_F(VelnorDocTest, FileNamesInMessagesAreShownInTheCodePage) {
  doc_test::TempDir dir;
  // A hex escape runs on while hex digits follow. It ends here because 'l' is not one; a name with
  // a letter from a to f in that place would need a split string.
  const auto path = dir / "K\xC3\xB6ln.vnx";  // UTF-8 on disk
  doc_test::WriteFile(path, {1, 'x'});
  EXPECT_FALSE(doc.OnOpenDocument(path));
  ASSERT_EQ(host.messages.shown.size(), 1u);
  // The two UTF-8 bytes C3 B6 must arrive as the single byte F6, the same letter in the Western
  // code page.
  EXPECT_NE(host.messages.shown[0].text.find("K\xF6ln.vnx"), std::string::npos);
}

// Uses no fixture, because the document has to be destroyed in the middle of the test, at the end
// of the inner block.
TEST(VelnorDocLifetime, ToolTablePointerEndsWithTheDocument) {
  {
    CVelnorDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(g_toolTable, &doc.m_tools);
    EXPECT_EQ(GetToolAt(5)->GetName(), "Shaft fraes: 3.00 mm");
  }
  EXPECT_EQ(g_toolTable, nullptr);
  EXPECT_EQ(GetToolAt(5), nullptr);
}

TEST(VelnorDocLifetime, WorksWithoutAHostAndCopiesAreDeep) {
  CVelnorDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // Saved before any group is added, so opening these bytes later empties the root list again.
  const std::vector<uint8_t> empty = doc.SaveToBytes();
  // A failed open must simply return false when there is no host to show a message.
  EXPECT_FALSE(doc.OpenFromBytes({0x03, 'a', 'b', 'c'}, "nohost.vnx"));
  AddGroup(*AddGroup(*doc.m_rootList, "Outer"), "Inner");
  // Copies the DesignData part of the document only. Opening the empty design below then replaces
  // the document's list, and the copy must not notice.
  DesignData copy = doc;
  ASSERT_TRUE(doc.OpenFromBytes(empty, "empty.vnx"));
  EXPECT_EQ(doc.m_rootList->GetChildCount(), 0);
  ASSERT_EQ(ChildNames(*copy.m_rootList), std::vector<std::string>{"Outer"});
  // A child's parent pointer has to lead to the copy's own root. A copy that took the pointers
  // over unchanged would still refer to the document's list.
  EXPECT_EQ(copy.m_rootList->GetHead()->GetParent(), copy.m_rootList.get());
}

}  // namespace
