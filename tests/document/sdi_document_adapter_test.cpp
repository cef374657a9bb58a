// The design document in the single-document layer and the command routing.
#include "document/sdi_document_adapter.h"

#include <gtest/gtest.h>

#include <set>

#include "doc_test_support.h"
#include "fixtures/document_host_stub.h"
#include "resources/command_ids.h"

namespace {

using doc_test::DocState;
using doc_test::TempDir;

class RecordingTarget : public ICommandTarget {
 public:
  bool HandleCommand(int id) override {
    ran.push_back(id);
    return id == ID_EDIT_DELETE;
  }
  bool UpdateCommand(int id, CCmdUI& state) override {
    if (id != ID_EDIT_DELETE) return false;
    state.Enable(false);
    return true;
  }
  std::vector<int> ran;
};

class SdiDocumentAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(adapter.OnNewDocument()); }

  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
  std::set<int> dialogs;  // the commands whose dialogs exist
  CSdiDocumentAdapter adapter{doc, [this](int id) { return dialogs.count(id) != 0; }};
  TempDir dir;
};

TEST_F(SdiDocumentAdapterTest, AFailedOpenLeavesTheDesignAndItsFlagSoTheLayerKeepsIt) {
  doc.SaveUndoSnapshot();  // modified, with an undo step
  const DocState before = DocState::Of(doc);
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"text.vnx", {'h', 'e', 'l', 'l', 'o'}},
      {"short.vnx", {0x1A, 'T', 'h', 'i', 's'}},
      {"empty.vnx", {}},
  };
  for (const auto& [name, bytes] : files) {
    doc_test::WriteFile(dir / name, bytes);
    host.messages.shown.clear();
    EXPECT_FALSE(adapter.OnOpenDocument(dir / name)) << name;
    EXPECT_TRUE(adapter.IsModified()) << name << ": the layer must not replace the design";
    EXPECT_EQ(DocState::Of(doc), before) << name;
    // The document told the user itself, naming the file: the layer adds nothing.
    ASSERT_EQ(host.messages.shown.size(), 1u) << name;
    EXPECT_NE(host.messages.shown[0].text.find(name), std::string::npos) << host.messages.shown[0].text;
  }
  EXPECT_FALSE(adapter.OnOpenDocument(dir / "missing.vnx"));
  EXPECT_EQ(DocState::Of(doc), before);
}

TEST_F(SdiDocumentAdapterTest, SaveAndOpenGoThroughTheDocument) {
  adapter.SetModifiedFlag(true);
  EXPECT_TRUE(doc.IsModified());
  ASSERT_TRUE(adapter.OnSaveDocument(dir / "a.vnx"));
  EXPECT_FALSE(adapter.IsModified());
  const auto bytes = doc_test::ReadFile(dir / "a.vnx");
  EXPECT_EQ(bytes, doc.SaveToBytes());
  adapter.SetModifiedFlag(true);
  ASSERT_TRUE(adapter.OnOpenDocument(dir / "a.vnx"));
  EXPECT_FALSE(adapter.IsModified());
  EXPECT_EQ(doc.GetPathName(), dir / "a.vnx");
  EXPECT_EQ(doc.m_panelShown, 1);
  // Save into a folder that does not exist: false, reported once by the document.
  host.messages.shown.clear();
  adapter.SetModifiedFlag(true);
  EXPECT_FALSE(adapter.OnSaveDocument(dir / "no" / "such" / "b.vnx"));
  EXPECT_TRUE(adapter.IsModified());
  EXPECT_EQ(host.messages.shown.size(), 1u);
}

// File > Send as Email and Mailing > Send file: one rule, greyed and doing nothing where the
// desktop names no mail client, else the saved design to the shell, and one message where the
// hand-off fails.
TEST_F(SdiDocumentAdapterTest, BothMailCommandsHandTheSavedDesignToTheShellWhereAMailClientExists) {
  ASSERT_TRUE(adapter.OnSaveDocument(dir / "mail.vnx"));
  const struct { bool canMail, handedOver; } cases[] = {{false, true}, {true, true}, {true, false}};
  for (int id : {ID_FILE_SEND_MAIL, ID_MAILING_SEND_FILE}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << id << " mail client " << c.canMail << " hand-off " << c.handedOver);
      host.shell.canMail = c.canMail;
      host.shell.result = c.handedOver;
      host.shell.attachments.clear();
      host.messages.shown.clear();
      CCmdUI state;
      ASSERT_TRUE(adapter.UpdateCommand(id, state));
      EXPECT_EQ(state.enabled, std::optional<bool>(c.canMail));
      EXPECT_TRUE(adapter.HandleCommand(id));
      if (!c.canMail) {
        EXPECT_TRUE(host.shell.attachments.empty());
        EXPECT_TRUE(host.messages.shown.empty());
        continue;
      }
      ASSERT_EQ(host.shell.attachments.size(), 1u);
      EXPECT_EQ(host.shell.attachments[0], (dir / "mail.vnx").string());
      if (c.handedOver) {
        EXPECT_TRUE(host.messages.shown.empty());
      } else {
        ASSERT_EQ(host.messages.shown.size(), 1u);
        EXPECT_EQ(host.messages.shown[0].text, "The mail client could not be started.");
      }
    }
  }
}

TEST_F(SdiDocumentAdapterTest, CommandsWithoutTheirDialogAreGreyedAndSwallowed) {
  RecordingTarget edit;
  adapter.SetEditCommands(&edit);
  const int dialogCommands[] = {ID_EDIT_PANEL_PREFERENCE, ID_SHAPE_PROPERTIES, ID_SHAPE_ADD_TO_LIBRARY, ID_TOOLS_ARRAY,
                                ID_ORDER_PRICE,           ID_ORDER_FORM,       ID_FILE_IMPORT_HPGL};
  for (int id : dialogCommands) {
    CCmdUI state;
    ASSERT_TRUE(adapter.UpdateCommand(id, state)) << id;
    EXPECT_EQ(state.enabled, std::optional<bool>(false)) << id;
    EXPECT_TRUE(adapter.HandleCommand(id)) << id;
  }
  EXPECT_TRUE(edit.ran.empty()) << "a command without its dialog goes no further";
  // Once the dialog exists the command follows the document's own rule: greyed without one
  // selected group, and with one it runs the library dialog; it goes no further.
  dialogs.insert(ID_SHAPE_ADD_TO_LIBRARY);
  CCmdUI state;
  EXPECT_TRUE(adapter.UpdateCommand(ID_SHAPE_ADD_TO_LIBRARY, state));
  EXPECT_EQ(state.enabled, std::optional<bool>(false));
  auto* group = new CShapeList;
  doc.m_rootList->AddTail(group, 0);
  group->Select(TRUE);
  CCmdUI withGroup;
  EXPECT_TRUE(adapter.UpdateCommand(ID_SHAPE_ADD_TO_LIBRARY, withGroup));
  EXPECT_EQ(withGroup.enabled, std::optional<bool>(true));
  EXPECT_TRUE(adapter.HandleCommand(ID_SHAPE_ADD_TO_LIBRARY));
  EXPECT_EQ(host.libraryModes, std::vector<int>{LIBDLG_ADD});
  EXPECT_TRUE(edit.ran.empty());
  // The editing commands answer for themselves; unknown ids are not handled.
  CCmdUI del;
  EXPECT_TRUE(adapter.UpdateCommand(ID_EDIT_DELETE, del));
  EXPECT_EQ(del.enabled, std::optional<bool>(false));
  EXPECT_TRUE(adapter.HandleCommand(ID_EDIT_DELETE));
  EXPECT_FALSE(adapter.HandleCommand(ID_VIEW_ZOOM_IN));
}

TEST_F(SdiDocumentAdapterTest, PriceAndOrderCommandsReachTheDocumentOnceTheirDialogsExist) {
  RecordingTarget edit;
  adapter.SetEditCommands(&edit);
  dialogs = {ID_ORDER_PRICE, ID_ORDER_FORM};
  for (int id : {ID_ORDER_PRICE, ID_ORDER_FORM}) {
    CCmdUI state;
    EXPECT_FALSE(adapter.UpdateCommand(id, state)) << "enabled, as no rule greys it";
    EXPECT_TRUE(adapter.HandleCommand(id)) << id;
  }
  ASSERT_EQ(host.priceDialogs.size(), 1u);
  EXPECT_EQ(host.priceDialogs[0].m_note1, "The price calculation is exclude tax and shipping charges.");
  ASSERT_EQ(host.orderSheets.size(), 1u);
  EXPECT_TRUE(edit.ran.empty()) << "the document answers them itself";
}

// With its file dialog File > Import > HPGL is enabled and runs the import, which asks for a file.
TEST_F(SdiDocumentAdapterTest, TheHpglImportRunsOnceItsFileDialogExists) {
  dialogs.insert(ID_FILE_IMPORT_HPGL);
  CCmdUI state;
  ASSERT_TRUE(adapter.UpdateCommand(ID_FILE_IMPORT_HPGL, state));
  EXPECT_EQ(state.enabled, std::optional<bool>(true));
  EXPECT_TRUE(adapter.HandleCommand(ID_FILE_IMPORT_HPGL));
  EXPECT_EQ(host.hpglInitialPaths.size(), 1u);
}

}  // namespace

namespace {

TEST(SdiDocumentAdapterGCode, ExportIsGreyedAndItsHandlerChangesNothing) {
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
  CSdiDocumentAdapter adapter{doc, [](int) { return true; }};
  ASSERT_TRUE(adapter.OnNewDocument());
  CCmdUI state;
  ASSERT_TRUE(adapter.UpdateCommand(ID_FILE_EXPORT_GCODE, state));
  EXPECT_EQ(state.enabled, std::optional<bool>(false));
  const auto before = doc.SaveToBytes();
  EXPECT_TRUE(adapter.HandleCommand(ID_FILE_EXPORT_GCODE));
  EXPECT_EQ(doc.SaveToBytes(), before);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
