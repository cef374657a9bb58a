// The design file: the exact bytes of a fresh design, a small hand-made design and the values it
// loads as, old and newer versions with their messages, the tool count, and every way a file can
// fail to open without touching the open design.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "design_bytes.h"
#include "doc_test_support.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "shapes/my_rect.h"

namespace {

using design_bytes::DesignFields;
using design_bytes::DesignFileBytes;
using design_bytes::ListNode;
using doc_test::DocState;
using doc_test::SameBytes;

// A small design: panel properties, order data, display settings, groups nested three deep and
// a rectangle in the middle one.
DesignFields SmallDesign() {
  DesignFields f;
  f.extraText = {"spare one", "", "", "", "\xE9t\xE9"};
  f.order.customer[0] = "Anna";
  f.order.customer[1] = "M\xFCller";
  f.order.customer[4] =
      "Hauptstra\xDF"
      "e 1";
  f.order.customer[5] = "K\xF6ln";
  f.order.customer[11] = "Please deburr.";
  f.order.quantity = 5;
  f.order.bank = {"A. M\xFCller", "123456", "37050198", ""};
  f.order.paymentMethod = 2;
  f.order.cardType = 1;
  f.order.cardMonth = 7;
  f.order.cardYear = 2025;
  f.thickness = 2.5;
  for (int i = 0; i < 8; ++i) f.doubleParams[i] = 0.5 * (i + 1);
  f.doubleParams[50] = 42.0;  // a slot nothing uses, stored all the same
  f.intParams[1] = 25;
  f.intParams[99] = -7;
  f.byteParams[0] = 0;
  f.byteParams[77] = 9;
  f.cx = 20000;
  f.cy = 12000;
  f.display.showGrid = 0;
  f.display.gridX = 5.0;
  f.display.gridY = 2.5;
  f.display.snapOn = 0;
  f.display.gridIsSnap = 1;
  f.display.snapX = 0.5;
  f.display.snapY = 0.25;
  f.display.flags = 1;
  f.display.color = 0x123456;
  f.display.originX = 10;
  f.display.originY = 20;
  f.display.minGridPixels = 15;
  f.display.spareDoubles[2] = 3.5;
  f.display.spareInts[9] = 99;

  f.root = DesignFields::FreshRoot(20000, 12000);
  f.root.shape.description = "Front panel of the amplifier";
  ListNode outer;
  outer.shape.name = "Outer";
  outer.shape.state = 0x201;  // selected, primary
  outer.shape.angle = 30;
  outer.shape.width = 6000;
  outer.shape.height = 3000;
  outer.shape.pinX = 5000;
  outer.shape.pinY = 4000;
  outer.shape.pinFracX = 0.5;
  outer.shape.pinFracY = 0.5;
  ListNode inner;
  inner.shape.name = "Inner";
  inner.shape.width = 0.5;  // fractions of the outer group's box
  inner.shape.height = 0.25;
  inner.shape.pinX = 0.25;
  inner.shape.pinY = 0.75;
  inner.shape.pinFracX = 0.5;
  inner.shape.pinFracY = 0.5;
  ListNode core;
  core.shape.name = "Core";
  core.shape.protection = 0x40;
  inner.children.push_back(core);
  ListNode rect;
  rect.tag = 3;
  rect.shape.name = "Knob cutout";
  rect.shape.description = "";
  rect.shape.mode = 0x40220;  // through cut
  rect.shape.treeFlags = 2;
  rect.shape.width = 0.4;
  rect.shape.height = 0.5;
  rect.shape.pinX = 0.5;
  rect.shape.pinY = 0.5;
  rect.shape.pinFracX = 0.5;
  rect.shape.pinFracY = 0.5;
  rect.shape.paramA = 50;  // corner radii
  rect.shape.paramB = 25;
  rect.shape.userDoubles[1] = 10;  // left slant
  rect.shape.state = 0x102;        // mm, selected secondary
  inner.children.push_back(rect);
  outer.children.push_back(inner);
  f.root.children.push_back(outer);
  ListNode last;
  last.shape.name = "Last";
  f.root.children.push_back(last);
  return f;
}

// Bytes of fields up to and including the tool count: the shortest file that opens.
size_t OpeningLength(DesignFields f) {
  f.tools.clear();
  return DesignFileBytes(f).size();
}

class DesignFileTest : public ::testing::Test {
 protected:
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
};

TEST_F(DesignFileTest, FreshDesignIsByteExact) {
  ASSERT_TRUE(doc.OnNewDocument());
  const std::vector<uint8_t> expected = DesignFileBytes(DesignFields{});
  ASSERT_EQ(expected.size(), 3521u);  // the layout worked out by hand
  EXPECT_TRUE(SameBytes(doc.SaveToBytes(), expected));
}

TEST_F(DesignFileTest, SmallDesignLoadsAsWritten) {
  const std::vector<uint8_t> file = DesignFileBytes(SmallDesign());
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(doc.OpenFromBytes(file, "small.vnx"));
  EXPECT_TRUE(host.messages.shown.empty());

  EXPECT_EQ(doc.m_extraText[0], "spare one");
  EXPECT_EQ(doc.m_extraText[4], "\xE9t\xE9");
  EXPECT_EQ(doc.m_version, 3);
  EXPECT_EQ(doc.m_order.m_firstName, "Anna");
  EXPECT_EQ(doc.m_order.m_lastName, "M\xFCller");
  EXPECT_EQ(doc.m_order.m_city, "K\xF6ln");
  EXPECT_EQ(doc.m_order.m_instructions, "Please deburr.");
  EXPECT_EQ(doc.m_order.m_quantity, 5);
  EXPECT_EQ(doc.m_order.m_accountNumber, "123456");
  EXPECT_EQ(doc.m_order.m_paymentMethod, PAY_DIRECT_DEBIT);
  EXPECT_EQ(doc.m_order.m_cardMonth, 7);
  EXPECT_EQ(doc.m_order.m_cardYear, 2025);

  EXPECT_EQ(doc.GetThickness(), 2.5);
  EXPECT_EQ(doc.GetCornerRadiusX(1), 0.5);
  EXPECT_EQ(doc.GetCornerRadiusY(4), 4.0);
  EXPECT_EQ(doc.m_doubleParams[50], 42.0);
  EXPECT_EQ(doc.m_intParams[0], 1);
  EXPECT_EQ(doc.m_intParams[1], 25);
  EXPECT_EQ(doc.GetFrameTool(), 4);
  EXPECT_EQ(doc.m_intParams[99], -7);
  EXPECT_EQ(doc.m_byteParams[0], 0);
  EXPECT_EQ(doc.m_byteParams[1], 1);
  EXPECT_EQ(doc.m_byteParams[77], 9);
  EXPECT_EQ(doc.GetPanelSize(), (CSize{20000, 12000}));

  const DisplayData& d = doc.m_display.GetData();
  EXPECT_EQ(d.m_showGrid, 0);
  EXPECT_EQ(d.m_gridPitchX, 5.0);
  EXPECT_EQ(d.m_gridIsSnap, 1);
  EXPECT_EQ(doc.m_display.GetSnapPitchY(), 250.0);  // the grid pitch, as grid-is-snap asks
  EXPECT_TRUE(doc.m_display.IsToolPathShown());
  EXPECT_EQ(d.m_color, 0x123456u);
  EXPECT_EQ(d.m_minGridPixels, 15);
  EXPECT_EQ(d.m_spareDoubles[2], 3.5);
  EXPECT_EQ(d.m_spareInts[9], 99);

  CShapeList& root = *doc.m_rootList;
  EXPECT_EQ(root.m_description, "Front panel of the amplifier");
  EXPECT_EQ(root.GetParent(), nullptr);
  EXPECT_EQ(doc_test::ChildNames(root), (std::vector<std::string>{"Outer", "Last"}));
  auto* outer = static_cast<CShapeList*>(root.GetHead());
  EXPECT_EQ(outer->GetParent(), &root);
  EXPECT_EQ(outer->GetSelectionState(), 1);
  EXPECT_EQ(outer->m_angle, 30);
  EXPECT_EQ(outer->m_pinX, 5000);
  ASSERT_EQ(outer->GetChildCount(), 1);
  auto* inner = static_cast<CShapeList*>(outer->GetHead());
  EXPECT_EQ(inner->GetName(), "Inner");
  EXPECT_EQ(inner->GetParent(), outer);
  // Members keep their group-relative values as stored.
  EXPECT_EQ(inner->m_width, 0.5);
  EXPECT_EQ(inner->m_height, 0.25);
  EXPECT_EQ(inner->m_pinX, 0.25);
  EXPECT_EQ(inner->m_pinY, 0.75);
  ASSERT_EQ(inner->GetChildCount(), 2);
  EXPECT_EQ(inner->GetHead()->GetName(), "Core");
  EXPECT_EQ(inner->GetHead()->GetParent(), inner);
  EXPECT_EQ(inner->GetHead()->m_protection, 0x40);
  const CShape* rect = inner->GetHead()->NextSibling();
  EXPECT_EQ(rect->GetType(), SHAPE_RECT);
  EXPECT_EQ(rect->GetName(), "Knob cutout");
  EXPECT_EQ(rect->GetParent(), inner);
  EXPECT_EQ(rect->m_mode & 0xFF, MT_THRU_HOLE);
  EXPECT_EQ(rect->m_paramA, 50);
  EXPECT_EQ(rect->Cold().m_userDoubles[1], 10);
  EXPECT_EQ(rect->m_width, 0.4);
  EXPECT_EQ(rect->GetSelectionState(), 2);
  EXPECT_EQ(root.CountLeaves(), 1);

  ASSERT_EQ(doc.m_tools.size(), 10u);
  EXPECT_EQ(doc.m_tools[0].GetName(), "NO Tool");
  EXPECT_EQ(g_toolTable, &doc.m_tools);

  // Saved again, the design gives the same bytes.
  EXPECT_TRUE(SameBytes(doc.SaveToBytes(), file));
}

TEST_F(DesignFileTest, UnitStaysAndFrameToolIsLookedUpBounded) {
  DesignFields f;
  f.intParams[3] = 50;  // a frame tool the table of three tools does not have
  f.toolCount = 3;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.m_display.SetUnit(LENGTH_MM);
  ASSERT_TRUE(doc.OpenFromBytes(DesignFileBytes(f), "frame.vnx"));
  EXPECT_EQ(doc.m_display.GetUnit(), LENGTH_MM);  // the unit is not part of the file
  EXPECT_EQ(doc.GetFrameTool(), 50);
  EXPECT_EQ(GetToolAt(&doc.m_tools, doc.GetFrameTool()), nullptr);
  EXPECT_EQ(GetToolAt(doc.GetFrameTool()), nullptr);
}

TEST_F(DesignFileTest, CardNumberIsNotStored) {
  ASSERT_TRUE(doc.OnNewDocument());
  doc.m_order.m_cardHolder = "A. Holder";
  doc.m_order.m_cardNumber = "4111111111111111";
  CVelnorDoc reopened(&host);
  ASSERT_TRUE(reopened.OpenFromBytes(doc.SaveToBytes(), "card.vnx"));
  EXPECT_EQ(reopened.m_order.m_cardHolder, "A. Holder");
  EXPECT_EQ(reopened.m_order.m_cardNumber, "");
}

TEST_F(DesignFileTest, LongPanelCommentTakesTheWidePrefix) {
  ASSERT_TRUE(doc.OnNewDocument());
  const std::string comment(300, 'c');
  doc.m_rootList->m_description = comment;
  const std::vector<uint8_t> file = doc.SaveToBytes();
  // The root list's description: after the name "List" at 1711 (5 bytes) comes its prefix.
  ASSERT_GT(file.size(), 1719u);
  EXPECT_EQ(file[1716], 0xFF);
  EXPECT_EQ(file[1717], 0x2C);
  EXPECT_EQ(file[1718], 0x01);
  CVelnorDoc reopened(&host);
  ASSERT_TRUE(reopened.OpenFromBytes(file, "comment.vnx"));
  EXPECT_EQ(reopened.m_rootList->m_description, comment);
}

// Old and newer versions: which blocks are read, what is inherited, the messages in order.
struct VersionCase {
  const char* name;
  int32_t version;
  int32_t orderVersion;
  int32_t mark1, mark2;
  std::vector<std::string> messages;
  bool orderFromFile;
  bool slotsFromFile;
};

class VersionTest : public DesignFileTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, ReadsTheBlocksOfItsVersion) {
  const VersionCase& c = GetParam();
  // The design open before: its order and slots are what old files inherit.
  ASSERT_TRUE(doc.OnNewDocument());
  doc.m_order.m_lastName = "Before";
  doc.m_order.m_quantity = 7;
  doc.m_thickness = 1.5;
  doc.m_doubleParams[0] = 2.5;
  doc.m_intParams[1] = 30;
  doc.m_intParams[3] = 9;

  DesignFields f;
  f.version = c.version;
  f.order.version = c.orderVersion;
  f.order.customer[1] = "FromFile";
  f.order.quantity = 3;
  f.mark1 = c.mark1;
  f.mark2 = c.mark2;
  f.thickness = 3.0;
  f.doubleParams[0] = 4.0;
  f.intParams[1] = 35;
  f.cx = 9000;
  f.root = DesignFields::FreshRoot(9000, 10160);
  f.root.children.push_back(ListNode{});
  ASSERT_TRUE(doc.OpenFromBytes(DesignFileBytes(f), "old.vnx"));

  EXPECT_EQ(host.MessageTexts(), c.messages);
  for (const auto& m : host.messages.shown) EXPECT_EQ(m.style, unsigned(MB_OK));
  if (c.orderFromFile) {
    EXPECT_EQ(doc.m_order.m_lastName, "FromFile");
    EXPECT_EQ(doc.m_order.m_quantity, 3);
  } else {
    EXPECT_EQ(doc.m_order.m_lastName, "Before");
    EXPECT_EQ(doc.m_order.m_quantity, 1);  // the reset's quantity
  }
  if (c.slotsFromFile) {
    EXPECT_EQ(doc.m_thickness, 3.0);
    EXPECT_EQ(doc.m_doubleParams[0], 4.0);
    EXPECT_EQ(doc.m_intParams[1], 35);
    EXPECT_EQ(doc.m_intParams[3], 4);
  } else {
    EXPECT_EQ(doc.m_thickness, 0);
    EXPECT_EQ(doc.m_doubleParams[0], 2.5);
    EXPECT_EQ(doc.m_intParams[1], 30);
    EXPECT_EQ(doc.m_intParams[3], 4);  // the reset's frame tool
  }
  // The blocks after the slots are read alike in every version.
  EXPECT_EQ(doc.GetPanelSize().cx, 9000);
  EXPECT_EQ(doc.m_rootList->GetChildCount(), 1);

  // Saved, it is a version-3 file with every block.
  const std::vector<uint8_t> saved = doc.SaveToBytes();
  ASSERT_GT(saved.size(), 36u);
  EXPECT_EQ(saved[32], 3);
  EXPECT_EQ(saved[33] | saved[34] | saved[35], 0);
  f.version = 3;
  f.order.version = 3;
  f.mark1 = 3;
  f.mark2 = 1;
  CVelnorDoc reopened(&host);
  ASSERT_TRUE(reopened.OpenFromBytes(saved, "again.vnx"));
  EXPECT_EQ(reopened.m_order.m_lastName, doc.m_order.m_lastName);
  EXPECT_EQ(reopened.m_thickness, doc.m_thickness);
}

const std::string kOrder = "Please check ordering and price information.";
const std::string kOther = "This data is generated with another software version!";
const std::string kNewer = "This design file is generated from a newer version of software\n please update software !";

INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{"v3", 3, 3, 3, 1, {}, true, true},
                                           VersionCase{"v3OrderRecord2", 3, 2, 3, 1, {kOrder}, true, true},
                                           VersionCase{"v3OtherMarks", 3, 3, 3, 2, {kOther}, true, true},
                                           VersionCase{"v4", 4, 3, 3, 1, {kNewer}, true, true},
                                           VersionCase{"v4AllThree", 4, 2, 2, 1, {kOrder, kOther, kNewer}, true, true},
                                           VersionCase{"v2", 2, 3, 3, 1, {}, false, true},
                                           VersionCase{"v1", 1, 3, 3, 1, {}, false, false},
                                           VersionCase{"vNegative", -5, 3, 3, 1, {}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A design many times the part of a file held at a time opens from its file and saves as the same
// bytes; cut off inside a record far into the file, it fails and leaves the open design as it was.
TEST_F(DesignFileTest, LargeDesignFromItsFile) {
  CVelnorDoc& large = doc;
  ASSERT_TRUE(large.OnNewDocument());
  for (int g = 0; g < 200; ++g) {
    CShapeList* group = doc_test::AddGroup(*large.m_rootList, "Group " + std::to_string(g));
    group->SetRectXYXY(100, 100, 900, 500);
    for (int i = 0; i < 9; ++i) {
      auto* member = new CmyRect;
      // Names of every length, so records straddle the reads at every offset.
      member->SetName(std::string(static_cast<size_t>((g * 9 + i) % 300), static_cast<char>('a' + i)));
      member->SetRectXYXY(100 + i, 100, 200 + g, 300);
      group->AddTail(member, 0);
    }
  }
  const std::vector<uint8_t> file = large.SaveToBytes();
  ASSERT_GT(file.size(), 8u * 65536);
  doc_test::TempDir dir;
  const auto path = dir / "large.vnx";
  doc_test::WriteFile(path, file);
  CVelnorDoc opened(&host);
  ASSERT_TRUE(opened.OnOpenDocument(path));
  EXPECT_TRUE(SameBytes(opened.SaveToBytes(), file));

  const auto cut = dir / "cut.vnx";
  doc_test::WriteFile(cut, std::vector<uint8_t>(file.begin(), file.end() - 3000));
  host.messages.shown.clear();
  EXPECT_FALSE(opened.OnOpenDocument(cut));
  ASSERT_EQ(host.messages.shown.size(), 1u);
  EXPECT_EQ(host.messages.shown[0].text, "Unexpected end of file while reading \"" + cut.string() + "\".");
  EXPECT_EQ(opened.GetPathName(), path);
  EXPECT_TRUE(SameBytes(opened.SaveToBytes(), file));
}

TEST_F(DesignFileTest, ToolCountSizesTheTable) {
  struct Case {
    int32_t count;
    size_t size;
  };
  for (const Case c : {Case{12, 12}, Case{3, 3}, Case{1, 1}, Case{1000, 1000}}) {
    SCOPED_TRACE(c.count);
    DesignFields f;
    f.toolCount = c.count;
    f.tools.clear();  // never read
    CVelnorDoc d(&host);
    ASSERT_TRUE(d.OpenFromBytes(DesignFileBytes(f), "tools.vnx"));
    ASSERT_EQ(d.m_tools.size(), c.size);
    EXPECT_EQ(d.m_tools[0].GetName(), "NO Tool");
    if (c.size > 2) {
      EXPECT_EQ(d.m_tools[2].GetName(), "Shaft fraes: 1.50 mm");
    }
    if (c.size > 11) {
      EXPECT_EQ(d.m_tools[9].GetName(), "Engraving tool: 0.80 mm");
      EXPECT_EQ(d.m_tools[11].GetName(), "Description of tool");
      EXPECT_EQ(d.m_tools[11].m_passDepth, 0);
    }
  }
}

// Everything a failed open must leave as it was: a design that differs from every fixture, with
// a file, a title, an undo history and a modified flag.
class FailedOpenTest : public DesignFileTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.OpenFromBytes(DesignFileBytes(SmallDesign()), "previous.vnx"));
    doc.SaveUndoSnapshot();
    doc_test::AddGroup(*doc.m_rootList, "edited");
    doc.m_order.m_email = "before@example.com";
    before = DocState::Of(doc);
    ASSERT_EQ(before.undoSize, 1);
    ASSERT_TRUE(before.modified);
  }
  void ExpectIntact() {
    EXPECT_TRUE(DocState::Of(doc) == before);
    EXPECT_EQ(doc.GetTitle(), "previous.vnx");
  }
  DocState before;
};

TEST_F(FailedOpenTest, EveryShortPrefixFailsAndTheRestOpen) {
  const DesignFields fields = SmallDesign();
  const std::vector<uint8_t> file = DesignFileBytes(fields);
  const size_t opening = OpeningLength(fields);
  ASSERT_LT(opening, file.size());
  for (size_t n = 0; n < opening; ++n) {
    const std::vector<uint8_t> prefix(file.begin(), file.begin() + n);
    const size_t shown = host.messages.shown.size();
    ASSERT_FALSE(doc.OpenFromBytes(prefix, "cut.vnx")) << n;
    ASSERT_EQ(host.messages.shown.size(), shown + 1) << n;
    ASSERT_NE(host.messages.shown.back().text.find("cut.vnx"), std::string::npos) << n;
    ASSERT_TRUE(DocState::Of(doc) == before) << "design changed by a file cut at " << n;
  }
  // From the tool count on, the file opens: the tool records are never read, and the design
  // saves back as the whole file.
  for (size_t n = opening; n <= file.size(); ++n) {
    const std::vector<uint8_t> prefix(file.begin(), file.begin() + n);
    CVelnorDoc other(&host);
    ASSERT_TRUE(other.OpenFromBytes(prefix, "cut.vnx")) << n;
    ASSERT_TRUE(SameBytes(other.SaveToBytes(), file)) << n;
  }
}

TEST_F(FailedOpenTest, NotADesignFile) {
  doc_test::TempDir dir;
  design_bytes::RecordBytes library;
  library.Str("This is a Velnor library file");
  design_bytes::AppendListRecord(library, ListNode{});
  DesignFields upper;
  upper.magic = "This is a Velnor data filE";
  DesignFields longer;
  longer.magic = "This is a Velnor data file ";
  // Short files: their first byte, read as the magic's length, asks for more than they hold.
  const std::string note = "Shopping list:\n- milk\n- rye bread\n- two apples\n";
  const std::vector<uint8_t> fresh = DesignFileBytes(DesignFields{});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  for (const Case& c : {Case{"library.lib", library.Bytes()}, Case{"upper.vnx", DesignFileBytes(upper)},
                        Case{"longer.vnx", DesignFileBytes(longer)}, Case{"text.vnx", {'h', 'e', 'l', 'l', 'o', '\n'}},
                        Case{"note.vnx", std::vector<uint8_t>(note.begin(), note.end())},
                        Case{"half-magic.vnx", std::vector<uint8_t>(fresh.begin(), fresh.begin() + 12)},
                        Case{"wide.vnx", {0xFF, 0xFE, 0xFF, 0x30, 'T', 0}},
                        Case{"huge-length.vnx", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}}}) {
    SCOPED_TRACE(c.name);
    const auto path = dir / c.name;
    doc_test::WriteFile(path, c.bytes);
    host.messages.shown.clear();
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(host.messages.shown.size(), 1u);
    EXPECT_EQ(host.messages.shown[0].text, "\"" + path.string() + "\" is not a Velnor design file.");
    ExpectIntact();
  }
}

TEST_F(FailedOpenTest, EmptyAndMissingFiles) {
  doc_test::TempDir dir;
  const auto empty = dir / "empty.vnx";
  doc_test::WriteFile(empty, {});
  for (const auto& path : {empty, dir / "missing.vnx"}) {
    SCOPED_TRACE(path.string());
    host.messages.shown.clear();
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(host.messages.shown.size(), 1u);
    EXPECT_NE(host.messages.shown[0].text.find(path.string()), std::string::npos);
    ExpectIntact();
  }
}

TEST_F(FailedOpenTest, DamagedRecords) {
  auto withRoot = [](ListNode root, int32_t toolCount = 10) {
    DesignFields f;
    f.root = std::move(root);
    f.toolCount = toolCount;
    return DesignFileBytes(f);
  };
  // The bytes of a file whose first root child carries the given tag.
  auto withFirstTag = [&](int32_t tag) {
    ListNode root = DesignFields::FreshRoot(15239, 10160);
    root.children.push_back(ListNode{});
    std::vector<uint8_t> bytes = withRoot(root);
    // The root list's tag is at 1569, its shape record at 1581 (397 bytes with "List" and
    // "Description"), so the first child's tag is at 1978.
    const size_t at = 1978;
    EXPECT_EQ(bytes[at], 1);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(uint32_t(tag) >> (8 * i));
    return bytes;
  };
  ListNode deep;
  for (int i = 0; i < kMaxGroupNesting + 10; ++i) {
    ListNode outer;
    outer.children.push_back(std::move(deep));
    deep = std::move(outer);
  }
  ListNode huge = DesignFields::FreshRoot(15239, 10160);
  std::vector<uint8_t> hugeCount = withRoot(huge);
  // The root's child count, at 1577: far more children than the file could hold.
  for (int i = 0; i < 4; ++i) hugeCount[1577 + i] = i == 3 ? 0x7F : 0xFF;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  for (const Case& c :
       {Case{"unknown tag 9", withFirstTag(9)}, Case{"base class tag 10", withFirstTag(10)},
        Case{"negative tag", withFirstTag(-1)}, Case{"nested too deep", withRoot(deep)},
        Case{"child count beyond the file", hugeCount}, Case{"no tools", withRoot(DesignFields::FreshRoot(1, 1), 0)},
        Case{"negative tool count", withRoot(DesignFields::FreshRoot(1, 1), -1)},
        Case{"too many tools", withRoot(DesignFields::FreshRoot(1, 1), 1001)},
        Case{"lowest tool count", withRoot(DesignFields::FreshRoot(1, 1), INT32_MIN)}}) {
    SCOPED_TRACE(c.name);
    host.messages.shown.clear();
    EXPECT_FALSE(doc.OpenFromBytes(c.bytes, "damaged.vnx"));
    ASSERT_EQ(host.messages.shown.size(), 1u);
    EXPECT_NE(host.messages.shown[0].text.find("damaged.vnx"), std::string::npos);
    ExpectIntact();
  }
}

}  // namespace
