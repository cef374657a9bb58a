// The file commands of the single-document layer, answered through the test hosts.
#include <wx/dnd.h>
#include <wx/filefn.h>
#include <wx/menu.h>

#include <memory>

#include "app/app_fixture.h"
#include "app/file_dialogs.h"
#include "app/wx_text.h"
#include "resources/command_ids.h"

namespace velnor_test {
namespace {

namespace fs = std::filesystem;

// Each test scripts the answers in messages and files first, then acts, then checks what doc, view
// and the frame recorded. The helpers work on the running frame, so Send and Caption need a
// successful Start before them. Design needs no frame and can write its file before Start.
class SdiTest : public AppTest {
 protected:
  // ProcessWindowEvent runs the handlers before it returns, so a test can check the result on the
  // very next line. For the same reason any prompt or picker answer has to be set before the call.
  void Send(int id) {
    wxCommandEvent e(wxEVT_MENU, WxCommandId(id));
    e.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(e);
  }
  std::string Caption() { return WxToUtf8(Frame()->GetTitle()); }
  // The VELNOR line is what the test document accepts as a design; doc.text then holds just the
  // part after it, so start.vnx below reads back as "panel A".
  fs::path Design(const std::string& name, const std::string& text) {
    const fs::path p = Home() / name;
    WriteFile(p, "VELNOR\n" + text);
    return p;
  }
};

TEST(FileDialogs, FilterAndAppendedExtension) {
  EXPECT_EQ(DesignFileWildcard(), "Velnor Files (*.vnx)|*.vnx");
  // A trailing dot is completed instead of doubled, and a foreign extension such as .v2 stays. The
  // dot that begins .hidden and the one in the directory d.x do not count as extensions, so both
  // names get .vnx.
  const std::pair<const char*, const char*> rows[] = {
      {"/d/panel", "/d/panel.vnx"},   {"/d/panel.", "/d/panel.vnx"},    {"/d/panel.vnx", "/d/panel.vnx"},
      {"/d/panel.v2", "/d/panel.v2"}, {"/d/.hidden", "/d/.hidden.vnx"}, {"/d.x/panel", "/d.x/panel.vnx"},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(WithDesignExtension(in), fs::path(out)) << in;
}

// The plot picker's first filter lists upper-case names too (GTK's patterns are case-sensitive).
TEST(FileDialogs, TheHpglFilterListsPlotFilesOfEitherCase) {
  const std::string wildcard = HpglFileWildcard();
  EXPECT_EQ(wildcard.rfind("HPGL file (*.plt)|", 0), 0u);
  // A wildcard alternates description and patterns, parted by bars, so this takes the text between
  // the first and the second bar. Without a second bar the computed length is huge and substr
  // stops at the end of the string.
  const std::string first =
      wildcard.substr(wildcard.find('|') + 1, wildcard.find('|', wildcard.find('|') + 1) - wildcard.find('|') - 1);
  // Tries the patterns between the semicolons one after another. For the last one end is npos, the
  // substr length runs past the end and is cut there, and a miss then ends the loop with false.
  const auto listed = [&](const char* name) {
    size_t at = 0;
    for (;;) {
      const size_t end = first.find(';', at);
      if (wxMatchWild(Utf8ToWx(first.substr(at, end - at)), name, false)) return true;
      if (end == std::string::npos) return false;
      at = end + 1;
    }
  };
  EXPECT_TRUE(listed("board.plt"));
  EXPECT_TRUE(listed("BOARD.PLT"));
  EXPECT_FALSE(listed("board.vnx"));
}

// A file on the command line takes the place of the initial new design, hence one open and no new.
TEST_F(SdiTest, StartsWithTheFileOfTheCommandLine) {
  const fs::path file = Design("start.vnx", "panel A");
  ASSERT_TRUE(Start({file.string()}));
  EXPECT_EQ(doc.openCount, 1);
  EXPECT_EQ(doc.newCount, 0);
  EXPECT_EQ(doc.text, "panel A");
  EXPECT_GE(view.updates, 1);
  // Fitted after the window got its size, once for each size it takes until the user acts
  // (a window manager may size it more than once while maximising it).
  EXPECT_TRUE(PumpUntil([&] { return view.zooms >= 1; }));
  ASSERT_TRUE(PumpUntilIdle());
  // The baseline is read only once the window has settled, because the number of fits during
  // start-up varies. From here one resize must add exactly one fit, and the second wait for idle
  // would let a surplus one show up.
  const int fits = view.zooms;
  Frame()->SetSize(0, 0, 800, 600);
  EXPECT_TRUE(PumpUntil([&] { return view.zooms == fits + 1; }));
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(view.zooms, fits + 1);
  // A bare Shift press sent straight to the view counts as the user acting, which ends the
  // refitting.
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_SHIFT;
  key.SetEventObject(Frame()->ViewWindow());
  Frame()->ViewWindow()->ProcessWindowEvent(key);
  // Shared with the handler, which outlives this test with the frame.
  auto sizes = std::make_shared<int>(0);
  // Counts the sizes that really arrive; without it an unchanged zoom count could just mean that
  // the resize had not been delivered yet. A handler bound last runs first, so Skip is needed for
  // the frame's own size handling to follow.
  Frame()->Bind(wxEVT_SIZE, [sizes](wxSizeEvent& e) {
    ++*sizes;
    e.Skip();
  });
  Frame()->SetSize(0, 0, 900, 650);
  ASSERT_TRUE(PumpUntil([&] { return *sizes > 0; }));
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(view.zooms, fits + 1) << "a new size after the user's first key keeps the view";
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - start.vnx");
  EXPECT_EQ(App().Sdi()->GetPathName(), file);
  EXPECT_EQ(App().RecentFiles().Get(0), file.string());
  EXPECT_TRUE(messages.shown.empty());
}

// The refusal must give both the path and the reason, and the program must still end up with a
// visible frame and an unmodified, untitled design.
TEST_F(SdiTest, AWrongFileOnTheCommandLineIsRefusedAndTheProgramGoesOnWithANewDesign) {
  const fs::path file = Home() / "notes.txt";
  WriteFile(file, "just some text");
  ASSERT_TRUE(Start({file.string()}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("could not be opened"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find(file.string()), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("Not a Velnor data file."), std::string::npos);
  // The mask keeps the icon bits of the style, so the check does not depend on which buttons the
  // box has.
  EXPECT_EQ(messages.shown[0].style & 0xF0u, static_cast<unsigned>(MB_ICONERROR));
  EXPECT_GE(doc.newCount, 1);
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - Untitled");
  // A file joins the recent list after a successful open, so a refused one must leave it empty.
  EXPECT_EQ(App().RecentFiles().Count(), 0u);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->IsShown());
}

// A file that does not exist gives one message and one new design, just as if the program had been
// started without a name.
TEST_F(SdiTest, MissingFileOnTheCommandLineStartsANewDesign) {
  ASSERT_TRUE(Start({(Home() / "nowhere.vnx").string()}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(doc.newCount, 1);
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - Untitled");
}

TEST_F(SdiTest, NewOpenSaveAndSaveAsRoundTripWithTheSavePrompt) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(doc.newCount, 1);
  // Modified: New asks; Cancel keeps the design.
  doc.text = "first";
  doc.modified = true;
  // With Cancel the command has to stop before the document is touched: newCount stays 1 and the
  // text stays "first".
  messages.answers = {IDCANCEL};
  Send(ID_FILE_NEW);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Save changes to Untitled?");
  EXPECT_EQ(messages.shown[0].style, static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONWARNING));
  EXPECT_EQ(doc.newCount, 1);
  EXPECT_EQ(doc.text, "first");

  // Yes saves first: an untitled design goes through Save As, the extension appended.
  messages.answers = {IDYES};
  // The answer has no extension, so the file written is panel.vnx. The save must come before the
  // reset, otherwise the file would not hold "first".
  files.saveAnswer = Home() / "panel";
  Send(ID_FILE_NEW);
  ASSERT_EQ(files.suggestions.size(), 1u);
  EXPECT_EQ(files.suggestions[0], "Untitled.vnx");
  EXPECT_EQ(ReadFile(Home() / "panel.vnx"), "VELNOR\nfirst");
  EXPECT_EQ(doc.newCount, 2);
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - Untitled");

  // Open through the picker.
  files.openAnswer = Home() / "panel.vnx";
  Send(ID_FILE_OPEN);
  EXPECT_EQ(doc.text, "first");
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - panel.vnx");
  EXPECT_FALSE(Frame()->IsCommandEnabled(ID_FILE_SAVE)) << "Save needs a modified design";

  // Save writes to the same file without asking.
  doc.text = "second";
  doc.modified = true;
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_FILE_SAVE));
  Send(ID_FILE_SAVE);
  // Each Save As adds a suggestion, so a count that is still 1 shows that this Save opened no
  // picker.
  EXPECT_EQ(files.suggestions.size(), 1u);
  EXPECT_EQ(ReadFile(Home() / "panel.vnx"), "VELNOR\nsecond");
  EXPECT_FALSE(doc.modified);

  // Save As under another name, whose extension stays.
  files.saveAnswer = Home() / "copy.vnx";
  Send(ID_FILE_SAVE_AS);
  // Once the design has a file, its name is suggested in place of Untitled.vnx.
  EXPECT_EQ(files.suggestions.back(), "panel.vnx");
  EXPECT_EQ(ReadFile(Home() / "copy.vnx"), "VELNOR\nsecond");
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - copy.vnx");
  // The newest file comes first, so the name just saved pushes panel.vnx to index 1.
  EXPECT_EQ(App().RecentFiles().Get(0), (Home() / "copy.vnx").string());
  EXPECT_EQ(App().RecentFiles().Get(1), (Home() / "panel.vnx").string());

  // A cancelled Save As leaves everything as it was.
  doc.modified = true;
  // An empty answer stands for Cancel in the picker. The design must stay modified, or its unsaved
  // changes could later be lost without a prompt.
  files.saveAnswer.reset();
  Send(ID_FILE_SAVE_AS);
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - copy.vnx");
}

TEST_F(SdiTest, OpeningTheOpenDesignAgainDoesNotReadIt) {
  const fs::path file = Design("same.vnx", "x");
  ASSERT_TRUE(Start({file.string()}));
  doc.modified = true;
  // Asking for the path that is already open succeeds without a read, so openCount stays 1 and the
  // unsaved changes survive.
  EXPECT_TRUE(App().OpenDocumentFile(file.string()));
  EXPECT_EQ(doc.openCount, 1);
  EXPECT_TRUE(messages.shown.empty()) << "no save prompt for the design that stays";
}

TEST_F(SdiTest, DroppedFilesOpenAndAWrongOneIsRefused) {
  ASSERT_TRUE(Start());
  // The target is called directly, with no real drag, and OnDropFiles belongs to the derived
  // class, hence the cast.
  auto* target = dynamic_cast<wxFileDropTarget*>(Frame()->GetDropTarget());
  ASSERT_NE(target, nullptr);
  const fs::path a = Design("a.vnx", "A"), b = Design("b.vnx", "B");
  wxArrayString files;
  files.Add(Utf8ToWx(a.string()));
  files.Add(Utf8ToWx(b.string()));
  // Both files are read in their order, but there is one document, so the last one, b.vnx, stays
  // open.
  EXPECT_TRUE(target->OnDropFiles(10, 10, files));
  EXPECT_EQ(doc.openCount, 2);
  EXPECT_EQ(doc.text, "B");
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - b.vnx");

  const fs::path wrong = Home() / "image.png";
  // The content lacks the VELNOR line, so the read starts and then fails; by then design B is
  // gone.
  WriteFile(wrong, "\x89PNG");
  wxArrayString one;
  one.Add(Utf8ToWx(wrong.string()));
  target->OnDropFiles(10, 10, one);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("could not be opened"), std::string::npos);
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - Untitled") << "the half-read design became a new one";
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->IsShown());
}

TEST_F(SdiTest, ARecentFileOpensAndAVanishedOneLeavesTheList) {
  const fs::path keep = Design("keep.vnx", "K"), gone = Design("gone.vnx", "G");
  ASSERT_TRUE(Start());
  App().OpenDocumentFile(keep.string());
  App().OpenDocumentFile(gone.string());
  // Opening keep.vnx again moves it to the front instead of listing it twice: two entries, with
  // gone.vnx at index 1.
  App().OpenDocumentFile(keep.string());
  ASSERT_EQ(App().RecentFiles().Count(), 2u);
  EXPECT_EQ(App().RecentFiles().Get(1), gone.string());
  fs::remove(gone);
  // The command ids follow the list, so the first id plus 1 picks index 1, the file just removed.
  // The failed open drops both the entry and its menu item.
  Send(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(messages.shown.size(), 1u);
  ASSERT_EQ(App().RecentFiles().Count(), 1u);
  EXPECT_EQ(App().RecentFiles().Get(0), keep.string());
  wxMenuItem* second = Frame()->GetMenuBar()->FindItem(WxCommandId(ID_FILE_MRU_FILE1 + 1));
  EXPECT_EQ(second, nullptr);
  // The document was untouched by the failed read, so the open design stays.
  EXPECT_EQ(Caption(), "Velnor (Dorvane )V1.4.2.0  - keep.vnx");
}

TEST_F(SdiTest, ClosingAModifiedDesignAsksAndCancelKeepsTheWindow) {
  ASSERT_TRUE(Start());
  doc.modified = true;
  messages.answers = {IDCANCEL};
  // Close(false) lets the frame veto, and the false result reports that the Cancel was obeyed.
  EXPECT_FALSE(Frame()->Close(false));
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(messages.shown.size(), 1u);
  // Exit goes the same way.
  messages.answers = {IDCANCEL};
  Send(ID_APP_EXIT);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(messages.shown.size(), 2u);
  // No: the window closes without saving.
  messages.answers = {IDNO};
  // Kept because MainFrame() is null right after the exit while wx destroys the window later. The
  // pointer is only compared with the list of top-level windows, not used to reach the frame.
  wxWindow* frame = Frame();
  Send(ID_APP_EXIT);
  EXPECT_EQ(App().MainFrame(), nullptr);
  EXPECT_EQ(doc.saveCount, 0);
  EXPECT_TRUE(PumpUntil([&] { return !wxTopLevelWindows.Member(frame); }));
}

}  // namespace
}  // namespace velnor_test
