// Sending the saved design: its checks in order, and that it never reports a transfer.
#include "ordering/order_upload.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "document/doc_test_support.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "ordering/order_form.h"
#include "platform/message_box.h"

namespace {

// Answers UploadDesign from plain fields that a test sets beforehand, and records the messages and
// saves. The defaults describe a saved, unmodified design with a route and a good address, so a
// test sets only what should differ.
class FakeUploadSite : public IUploadSite {
 public:
  BOOL IsModified() const override { return modified; }
  BOOL SaveDesign() override {
    ++saves;
    // A save that works clears the flag and names an untitled design, so the checks after it see a
    // saved file. One that fails changes neither, though it still counts in saves.
    if (saveWorks) {
      modified = FALSE;
      if (path.empty()) path = "/designs/new.vnx";
    }
    return saveWorks;
  }
  std::string PathName() const override { return path; }
  IMessageBox& Messages() override { return messages; }
  bool HasNetworkRoute() override {
    ++routeChecks;
    return route;
  }
  std::string ServiceUrl() const override { return url; }

  BOOL modified = FALSE;
  bool saveWorks = true;
  std::string path = "/designs/panel.vnx";
  bool route = true;
  std::string url = kOrderServiceUrl;
  RecordingMessageBox messages;
  int saves = 0;
  int routeChecks = 0;
};

TEST(UploadDesign, ChecksInOrderAndNeverReportsATransfer) {
  struct Row {
    const char* what;
    BOOL modified;
    int answer;  // to "File will be saved before send !"
    bool saveWorks;
    const char* path;
    bool route;
    const char* url;
    std::vector<std::string> messages;
    int saves;
  };
  const std::string unavailable = kMsgTransferUnavailable;
  // The message lists carry the order of the checks. A cancelled or failed save ends with the save
  // question alone, even for an untitled design, so a missing path is reported only once the save
  // is past. An untitled design that is unchanged skips the question and stops at kMsgPathUnknown.
  const Row rows[] = {
      {"saved design, everything there", FALSE, IDOK, true, "/d/p.vnx", true, kOrderServiceUrl, {unavailable}, 0},
      {"modified, saved first",
       TRUE,
       IDOK,
       true,
       "/d/p.vnx",
       true,
       kOrderServiceUrl,
       {kMsgSaveBeforeSend, unavailable},
       1},
      {"modified, the user cancels", TRUE, IDCANCEL, true, "/d/p.vnx", true, kOrderServiceUrl, {kMsgSaveBeforeSend}, 0},
      {"modified, the save fails", TRUE, IDOK, false, "/d/p.vnx", true, kOrderServiceUrl, {kMsgSaveBeforeSend}, 1},
      {"untitled, saved as a new file",
       TRUE,
       IDOK,
       true,
       "",
       true,
       kOrderServiceUrl,
       {kMsgSaveBeforeSend, unavailable},
       1},
      {"untitled, the save as is cancelled", TRUE, IDOK, false, "", true, kOrderServiceUrl, {kMsgSaveBeforeSend}, 1},
      {"untitled and unchanged", FALSE, IDOK, true, "", true, kOrderServiceUrl, {kMsgPathUnknown}, 0},
      {"no network route", FALSE, IDOK, true, "/d/p.vnx", false, kOrderServiceUrl, {kMsgNoInternet}, 0},
      {"an address that does not parse", FALSE, IDOK, true, "/d/p.vnx", true, "order page", {kMsgInvalidUrl}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    FakeUploadSite site;
    site.modified = r.modified;
    site.messages.answers = {r.answer};
    site.saveWorks = r.saveWorks;
    site.path = r.path;
    site.route = r.route;
    site.url = r.url;
    // FALSE is expected even where nothing is missing, so the result can't tell the rows apart;
    // the messages and the number of saves do that.
    EXPECT_EQ(UploadDesign(site), FALSE);
    std::vector<std::string> shown;
    for (const auto& m : site.messages.shown) shown.push_back(m.text);
    EXPECT_EQ(shown, r.messages);
    EXPECT_EQ(site.saves, r.saves);
  }
}

TEST(UploadDesign, MessageStyles) {
  FakeUploadSite site;
  site.modified = TRUE;
  // No answer is queued, so this relies on the recording box's default reply letting the save go
  // ahead; after a cancel the second message would not appear.
  UploadDesign(site);
  ASSERT_EQ(site.messages.shown.size(), 2u);
  EXPECT_EQ(site.messages.shown[0].style, unsigned{MB_OKCANCEL | MB_ICONINFORMATION});
  EXPECT_EQ(site.messages.shown[1].style, unsigned{MB_OK | MB_ICONINFORMATION});

  FakeUploadSite offline;
  offline.route = false;
  UploadDesign(offline);
  ASSERT_EQ(offline.messages.shown.size(), 1u);
  EXPECT_EQ(offline.messages.shown[0].style, unsigned{MB_OK | MB_ICONWARNING});
}

TEST(ServiceAddress, ParsesTheThreeSchemesWithAServer) {
  struct Row {
    const char* url;
    bool ok;
    const char* scheme;
    const char* server;
    int port;
    const char* object;
  };
  // An accepted address gives its scheme in lower case, port 0 when none is written and "/" when
  // no path follows the server. A written port has to lie between 1 and 65535: the rows refuse 0,
  // 65536, an empty port and a number of twenty digits.
  const Row rows[] = {
      {"https://www.tellwyn-electronics.example/order/", true, "https", "www.tellwyn-electronics.example", 0,
       "/order/"},
      {"HTTP://host", true, "http", "host", 0, "/"},
      {"ftp://ftp.example.com:2121/in", true, "ftp", "ftp.example.com", 2121, "/in"},
      {"http://10.0.0.1:8080", true, "http", "10.0.0.1", 8080, "/"},
      {"ftp.example.com", false, "", "", 0, ""},
      {"mailto:a@b.c", false, "", "", 0, ""},
      {"gopher://host/", false, "", "", 0, ""},
      {"http://", false, "", "", 0, ""},
      {"http:///path", false, "", "", 0, ""},
      {"http://host:/x", false, "", "", 0, ""},
      {"http://host:0/", false, "", "", 0, ""},
      {"http://host:65536/", false, "", "", 0, ""},
      {"http://host:99999999999999999999/", false, "", "", 0, ""},
      {"http://ho st/", false, "", "", 0, ""},
      {"http://user@host/", false, "", "", 0, ""},
      {"http://host/a b", false, "", "", 0, ""},
      {"", false, "", "", 0, ""},
  };
  for (const Row& r : rows) {
    ServiceAddress a;
    ASSERT_EQ(ParseServiceAddress(r.url, a), r.ok) << r.url;
    if (!r.ok) continue;
    EXPECT_EQ(a.scheme, r.scheme) << r.url;
    EXPECT_EQ(a.server, r.server) << r.url;
    EXPECT_EQ(a.port, r.port) << r.url;
    EXPECT_EQ(a.object, r.object) << r.url;
  }
}

// The document's operation, up to the checks that need no network.
class DocumentUploadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }
  fixtures::RecordingDocumentHost host;
  // The document takes the host's address, so host is declared first: it is built before doc and
  // destroyed after it.
  CVelnorDoc doc{&host};
  doc_test::TempDir dir;
};

// One document runs through all the stages, each starting from the state the last one left. The
// test never resets fileSaves, so it reads 0 after the cancel and 1 after the next attempt.
TEST_F(DocumentUploadTest, ModifiedDesignIsSavedThroughFileSaveFirst) {
  doc.SetModifiedFlag();
  host.messages.answers = {IDCANCEL};
  EXPECT_FALSE(doc.UploadDesignFtp());
  EXPECT_EQ(host.fileSaves, 0);
  EXPECT_TRUE(doc.IsModified());

  // File > Save cancelled (no file chosen): nothing more is checked or said.
  host.messages.shown.clear();
  EXPECT_FALSE(doc.UploadDesignFtp());
  EXPECT_EQ(host.fileSaves, 1);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kMsgSaveBeforeSend});

  // A save that claims success but leaves the design modified stops it too.
  host.messages.shown.clear();
  // This save returns TRUE and touches nothing, so the upload can only notice by looking at the
  // modified flag again.
  host.fileSave = [] { return TRUE; };
  EXPECT_FALSE(doc.UploadDesignFtp());
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kMsgSaveBeforeSend});

  // Unchanged and never saved: no file to send.
  host.messages.shown.clear();
  doc.SetModifiedFlag(FALSE);
  EXPECT_FALSE(doc.UploadDesignFtp());
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kMsgPathUnknown});

  // Saved: past the file checks, and still no success, whatever the network.
  host.messages.shown.clear();
  doc.SetModifiedFlag();
  // The real save sets the path and clears the flag, which lets the upload go past the file checks
  // for the first time.
  host.fileSave = [this] { return doc.OnSaveDocument(dir / "panel.vnx"); };
  EXPECT_FALSE(doc.UploadDesignFtp());
  EXPECT_FALSE(doc.IsModified());
  ASSERT_EQ(host.messages.shown.size(), 2u);
  const std::string last = host.messages.shown[1].text;
  EXPECT_TRUE(last == kMsgNoInternet || last == kMsgTransferUnavailable) << last;
}

TEST_F(DocumentUploadTest, LastErrorIsShownInTheSystemsWords) {
  // errno is set directly before each call because other library calls may overwrite it. The texts
  // expected are the ones the C library on Linux gives for these two codes.
  errno = ENOENT;
  doc.ReportLastError();
  errno = EACCES;
  doc.ReportLastError();
  ASSERT_EQ(host.messages.shown.size(), 2u);
  EXPECT_EQ(host.messages.shown[0].text, "No such file or directory");
  EXPECT_EQ(host.messages.shown[1].text, "Permission denied");
  EXPECT_EQ(host.messages.shown[0].caption, "Error");
  EXPECT_EQ(host.messages.shown[0].style, unsigned{MB_OK | MB_ICONINFORMATION});
}

}  // namespace
