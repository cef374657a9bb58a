// Sending the design by e-mail: which file reaches the mail client.
#include <gtest/gtest.h>

#include "doc_test_support.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"

namespace {

// Saves designs into a temporary folder, has the document send them, and checks the path that the
// host's recording shell was given. A saved, unmodified design with a plain name goes as its own
// file; a modified, unsaved or awkwardly named one goes as a copy in another folder. Those copies
// last until RemoveMailCopies, the document's destruction or a failed hand-off. The host is
// declared before the document that holds its address, so it is destroyed after it.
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
  // Read before the edit, so the later comparison proves that sending wrote nothing to this file.
  const auto onDisk = doc_test::ReadFile(path);
  doc.m_thickness = 2.5;
  // The thickness was written straight into its field, so the flag is set by hand to make the
  // design count as modified.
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
  // Attachments add up across sends in one host, so the newest is at the back.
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

TEST_F(SendMailTest, ANameTheMailCommandCouldSplitGoesAsAPlainCopyInAPrivateFolder) {
  // Quotes, commas, equals signs, backslashes and percent signs each become one underscore, so
  // "%2C%27" gives "_2C_27". A leading dash gets "design" in front, so the name cannot read as an
  // option. Replacement is per byte: the accented letter is two bytes in UTF-8 and gives two
  // underscores.
  const struct {
    const char* file;
    const char* sent;
  } cases[] = {
      {"a'b.vnx", "a_b.vnx"},           {"x,attach=evil.vnx", "x_attach_evil.vnx"},
      {"q\"uote.vnx", "q_uote.vnx"},    {"back\\slash.vnx", "back_slash.vnx"},
      {"%2C%27.vnx", "_2C_27.vnx"},     {"-option.vnx", "design-option.vnx"},
      {"caf\xC3\xA9.vnx", "caf__.vnx"},
  };
  std::vector<std::filesystem::path> folders;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // One document serves every case, so the copies must also outlive the switch to a new design.
    ASSERT_TRUE(doc.OnNewDocument());
    const auto path = dir / c.file;
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(doc.OnSendFile());
    const std::filesystem::path sent = host.shell.attachments.back();
    EXPECT_EQ(sent.filename(), c.sent);
    EXPECT_NE(sent.parent_path(), path.parent_path());
    EXPECT_TRUE(doc_test::SameBytes(doc_test::ReadFile(sent), doc_test::ReadFile(path)));
    // The mask leaves only the permission bits; the folder must be open to its owner alone.
    EXPECT_EQ(std::filesystem::status(sent.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_FALSE(doc.IsModified());
    folders.push_back(sent.parent_path());
  }
  // The copies stay while the program runs (the mail client reads them later) and go with it.
  for (const auto& f : folders) EXPECT_TRUE(std::filesystem::exists(f));
  doc.RemoveMailCopies();
  for (const auto& f : folders) EXPECT_FALSE(std::filesystem::exists(f)) << f;

  {
    // The inner scope ends this document's life, and its destructor must remove the copy without a
    // call to RemoveMailCopies.
    CVelnorDoc other(&host);
    ASSERT_TRUE(other.OnNewDocument());
    ASSERT_TRUE(other.OnSendFile());
    folders = {std::filesystem::path(host.shell.attachments.back()).parent_path()};
    EXPECT_TRUE(std::filesystem::exists(folders[0]));
  }
  EXPECT_FALSE(std::filesystem::exists(folders[0]));
}

TEST_F(SendMailTest, TheCommandIsEnabledOnlyWhereTheDesktopCanMailAndAFailedHandOffLeavesNoCopy) {
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(doc.CanSendMail());
  host.shell.canMail = false;
  EXPECT_FALSE(doc.CanSendMail());
  host.shell.canMail = true;
  host.shell.result = false;
  EXPECT_FALSE(doc.OnSendFile());  // unsaved: a copy was made for it
  // The shell records the path even when it reports failure, which lets the test look for the
  // removed folder.
  ASSERT_EQ(host.shell.attachments.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(host.shell.attachments[0]).parent_path()));
  ASSERT_EQ(host.messages.shown.size(), 1u);
  EXPECT_EQ(host.messages.shown[0].text, "The mail client could not be started.");
}

}  // namespace
