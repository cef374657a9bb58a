// Sending the design by e-mail: which file reaches the mail client.
#include <gtest/gtest.h>

#include "doc_test_support.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"

namespace {

class SendMailTest : public ::testing::Test {
 protected:
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc{&host};
  doc_test::TempDir dir;
};

TEST_F(SendMailTest, ASavedDesignGoesAsItsOwnFile) {
  ASSERT_TRUE(doc.OnNewDocument());
  const auto path = dir / "front panel.vnx";
  ASSERT_TRUE(doc.OnSaveDocument(path));
  ASSERT_TRUE(doc.OnSendFile());
  ASSERT_EQ(host.shell.attachments.size(), 1u);
  EXPECT_EQ(host.shell.attachments[0], path.string());
}

TEST_F(SendMailTest, AModifiedOrUnsavedDesignGoesAsACopyOfWhatIsShown) {
  ASSERT_TRUE(doc.OnNewDocument());
  const auto path = dir / "panel.vnx";
  ASSERT_TRUE(doc.OnSaveDocument(path));
  const auto onDisk = doc_test::ReadFile(path);
  doc.m_thickness = 2.5;
  doc.SetModifiedFlag();
  ASSERT_TRUE(doc.OnSendFile());
  ASSERT_EQ(host.shell.attachments.size(), 1u);
  const std::filesystem::path sent = host.shell.attachments[0];
  EXPECT_NE(sent, path);
  EXPECT_EQ(sent.filename(), "panel.vnx");
  EXPECT_TRUE(doc_test::SameBytes(doc_test::ReadFile(sent), doc.SaveToBytes()));
  EXPECT_EQ(doc_test::ReadFile(path), onDisk);  // the user's file is not saved behind their back
  EXPECT_TRUE(doc.IsModified());
  std::filesystem::remove_all(sent.parent_path());

  CVelnorDoc fresh(&host);
  ASSERT_TRUE(fresh.OnNewDocument());
  ASSERT_TRUE(fresh.OnSendFile());
  const std::filesystem::path untitled = host.shell.attachments.back();
  EXPECT_EQ(untitled.filename(), "Untitled.vnx");
  std::filesystem::remove_all(untitled.parent_path());
}

TEST_F(SendMailTest, AMailClientThatDoesNotStartIsReported) {
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(doc.OnSaveDocument(dir / "a.vnx"));
  host.shell.result = false;
  EXPECT_FALSE(doc.OnSendFile());
  ASSERT_EQ(host.messages.shown.size(), 1u);
  EXPECT_EQ(host.messages.shown[0].text, "The mail client could not be started.");
}

}  // namespace
