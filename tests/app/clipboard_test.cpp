// Copy and paste through the X clipboard in the real program: the block is offered on the
// CLIPBOARD selection alone, pastes back into the program, and travels from a second running
// program to this one; once that program has ended, Paste is greyed again (no clipboard manager
// runs on the test display).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app_document.h"
#include "app/app_fixture.h"
#include "app/wx_clipboard.h"
#include "core/shape_list.h"
#include "document/clipboard_block.h"
#include "document/doc_test_support.h"
#include "real_program_fixture.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "shapes/my_rect.h"

extern char** environ;

namespace velnor_test {
namespace {

namespace fs = std::filesystem;

// The block the clipboard offers under the format on the CLIPBOARD (or the primary) selection;
// false when it offers none.
bool OfferedBlock(bool primary, std::vector<uint8_t>& block) {
  const wxDataFormat format{wxString(kClipboardFormatName)};
  wxTheClipboard->UsePrimarySelection(primary);
  bool found = false;
  if (wxTheClipboard->Open()) {
    wxCustomDataObject data(format);
    if (wxTheClipboard->IsSupported(format) && wxTheClipboard->GetData(data)) {
      const auto* bytes = static_cast<const uint8_t*>(data.GetData());
      block.assign(bytes, bytes + data.GetSize());
      found = true;
    }
    wxTheClipboard->Close();
  }
  wxTheClipboard->UsePrimarySelection(false);
  return found;
}

// Two rectangles, the second selected, and a selected group of one rectangle.
std::vector<uint8_t> DesignToCopy() {
  CVelnorDoc doc;
  doc.OnNewDocument();
  auto add = [&](CShapeList& list, const char* name, double x) {
    auto* r = new CmyRect;
    r->SetRectXYXY(x, 2000, x + 800, 2600);
    r->SetName(name);
    list.AddTail(r, 0);
    return r;
  };
  add(*doc.m_rootList, "Left", 1000);
  add(*doc.m_rootList, "Knob", 3000)->Select(TRUE);
  CShapeList* group = doc_test::AddGroup(*doc.m_rootList, "Jacks");
  group->SetRectXYXY(6000, 1000, 9000, 4000);
  add(*group, "Jack", 7000);
  group->Select(TRUE);
  return doc.SaveToBytes();
}

// A second program run by the test, with its standard input and output on pipes. Killed if the
// test ends while it still runs.
class PeerProgram {
 public:
  ~PeerProgram() {
    CloseInput();
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) close(m_out);
  }
  bool Start(const std::vector<std::string>& args, const fs::path& home) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> argStrings = {VELNOR_CLIPBOARD_PEER};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its own settings, beside this program's.
    fs::create_directories(home / ".config");
    std::vector<std::string> envStrings = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string()};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) envStrings.push_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    m_in = in[1];
    m_out = out[0];
    fcntl(m_out, F_SETFL, O_NONBLOCK);
    if (rc != 0) m_pid = -1;
    return rc == 0;
  }
  // The first line the program wrote, waiting for it while this program's events run.
  std::string WaitForLine(int timeoutMs) {
    PumpUntil(
        [&] {
          char buf[256];
          ssize_t n;
          while ((n = read(m_out, buf, sizeof buf)) > 0) m_output.append(buf, static_cast<size_t>(n));
          return m_output.find('\n') != std::string::npos || n == 0 || Exited();
        },
        timeoutMs);
    return m_output.substr(0, m_output.find('\n'));
  }
  void CloseInput() {
    if (m_in >= 0) close(m_in);
    m_in = -1;
  }
  // Waits for the program to end; its exit status, or -1 when it did not end in time.
  int WaitForExit(int timeoutMs) {
    if (!PumpUntil([&] { return Exited(); }, timeoutMs)) return -1;
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
  }

 private:
  bool Exited() {
    if (m_pid <= 0) return true;
    if (waitpid(m_pid, &m_status, WNOHANG) != m_pid) return false;
    m_pid = -1;
    return true;
  }
  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
  int m_status = 0;
  std::string m_output;
};

class ClipboardTest : public RealProgramTest {
 protected:
  void TearDown() override { StopProgram(); }
  bool Start(const std::vector<std::string>& args = {}) {
    return StartProgram(args) && PumpUntil([&] { return Frame()->IsShownOnScreen(); });
  }
  CShapeList& Root() { return *Doc().m_rootList; }
  fs::path Design(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path p = Home() / name;
    doc_test::WriteFile(p, bytes);
    return p;
  }
};

TEST_F(ClipboardTest, CopyOffersTheBlockOnTheClipboardSelectionAndPasteBringsItBack) {
  ASSERT_TRUE(Start({Design("copy.vnx", DesignToCopy()).string()}));
  ASSERT_EQ(Root().CountSelected(), 2);
  const std::vector<uint8_t> expected = WriteClipboardBlock(SelectedChildren(Root()));
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_COPY));
  Send(ID_EDIT_COPY);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Doc().m_undo.GetSize(), 0) << "a copy is no edit";

  std::vector<uint8_t> block;
  ASSERT_TRUE(OfferedBlock(false, block));
  EXPECT_TRUE(doc_test::SameBytes(block, expected));
  std::vector<uint8_t> primary;
  EXPECT_FALSE(OfferedBlock(true, primary)) << "the mouse selection is left alone";

  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_PASTE));
  Send(ID_EDIT_PASTE);
  EXPECT_EQ(doc_test::ChildNames(Root()), (std::vector<std::string>{"Left", "Knob", "Jacks", "Knob", "Jacks"}));
  EXPECT_EQ(Root().GetAt(3)->GetRect().left, Root().GetAt(1)->GetRect().left + 500);
  EXPECT_EQ(Doc().m_undo.GetSize(), 1);
  Send(ID_EDIT_UNDO);
  EXPECT_EQ(Root().GetChildCount(), 3);
}

TEST_F(ClipboardTest, CutDeletesWhatItPutOnTheClipboard) {
  ASSERT_TRUE(Start({Design("cut.vnx", DesignToCopy()).string()}));
  Send(ID_EDIT_CUT);
  EXPECT_EQ(doc_test::ChildNames(Root()), std::vector<std::string>{"Left"});
  std::vector<uint8_t> block;
  ASSERT_TRUE(OfferedBlock(false, block));
  EXPECT_EQ(ReadClipboardBlock(block).size(), 2u);
  Send(ID_EDIT_UNDO);
  EXPECT_EQ(Root().GetChildCount(), 3);
}

TEST_F(ClipboardTest, ObjectsCopiedInASecondProgramPasteHereUntilItEnds) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Root().GetChildCount(), 0);
  PeerProgram peer;
  ASSERT_TRUE(peer.Start({Design("peer.vnx", DesignToCopy()).string()}, Home() / "peer"));
  ASSERT_EQ(peer.WaitForLine(60000), "copied");

  // Paste follows the other program's copy without anyone asking.
  ASSERT_TRUE(PumpUntil([&] { return Frame()->IsCommandEnabled(ID_EDIT_PASTE); }));
  Send(ID_EDIT_PASTE);
  ASSERT_EQ(doc_test::ChildNames(Root()), (std::vector<std::string>{"Knob", "Jacks"}));
  EXPECT_EQ(Root().GetAt(0)->GetRect().left, 3000 + 500);
  EXPECT_EQ(Root().GetAt(0)->GetRect().bottom, 2000 - 500);
  auto* group = dynamic_cast<CShapeList*>(Root().GetAt(1));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetChildCount(), 1);
  EXPECT_EQ(group->GetHead()->GetName(), "Jack");
  EXPECT_TRUE(messages.shown.empty());

  peer.CloseInput();
  ASSERT_EQ(peer.WaitForExit(30000), 0);
  // The X clipboard lives in the program that copied: without a clipboard manager it is gone.
  ASSERT_TRUE(PumpUntil([&] { return !Frame()->IsCommandEnabled(ID_EDIT_PASTE); }));
  EXPECT_FALSE(Doc().PasteFromClipboard(FALSE));
  EXPECT_EQ(Root().GetChildCount(), 2);
}

}  // namespace
}  // namespace velnor_test
