// The program's file commands on the real design document, answered through the test hosts.
#include <wx/glcanvas.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>

#include "app/app_document.h"
#include "app/app_fixture.h"
#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "app/wx_text.h"
#include "core/shape_list.h"
#include "document/doc_test_support.h"
#include "real_program_fixture.h"
#include "resources/command_ids.h"
#include "shapes/my_rect.h"
#include "window_manager.h"
#include "x_input.h"

extern char** environ;

namespace velnor_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCaption = "Velnor (Dorvane )V1.4.2.0  - ";

std::vector<uint8_t> Bytes(const fs::path& p) { return doc_test::ReadFile(p); }

// A design as a user would have saved it: a thickness, a comment and two groups.
std::vector<uint8_t> SampleDesign() {
  CVelnorDoc doc;
  doc.OnNewDocument();
  doc.m_thickness = 2.5;
  doc.m_rootList->m_description = "front panel";
  doc_test::AddGroup(*doc.m_rootList, "knobs");
  doc_test::AddGroup(*doc.m_rootList, "jacks");
  return doc.SaveToBytes();
}

// A design with one through-cut rectangle on its panel, in 1/100 mm, and no grid.
std::vector<uint8_t> DesignWithRect(CSize panel, CDRect rect) {
  CVelnorDoc doc;
  doc.OnNewDocument();
  doc.m_panelSize = panel;
  doc.ResetDesign();
  DisplayData d = doc.m_display.GetData();
  d.m_showGrid = 0;
  doc.m_display.SetData(d);
  auto* r = new CmyRect;
  r->SetRectFromCDRect(rect);
  doc.m_rootList->AddTail(r, 0);
  return doc.SaveToBytes();
}

class RealDocumentTest : public RealProgramTest {
 protected:
  void TearDown() override { Stop(); }

  bool Start(const std::vector<std::string>& args = {}) {
    return StartProgram(args) && PumpUntil([&] { return Frame()->IsShownOnScreen(); });
  }
  void Stop() { StopProgram(); }
  std::string Caption() { return WxToUtf8(Frame()->GetTitle()); }
  fs::path Design(const std::string& name, const std::vector<uint8_t>& bytes = SampleDesign()) {
    const fs::path p = Home() / name;
    doc_test::WriteFile(p, bytes);
    return p;
  }
};

TEST_F(RealDocumentTest, ADesignOnTheCommandLineIsOpenedAndNamedInTheCaption) {
  const fs::path file = Design("front.vnx");
  ASSERT_TRUE(Start({file.string()}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Caption(), std::string(kCaption) + "front.vnx");
  EXPECT_EQ(Doc().GetPathName(), file);
  EXPECT_EQ(Doc().m_thickness, 2.5);
  EXPECT_EQ(doc_test::ChildNames(*Doc().m_rootList), (std::vector<std::string>{"knobs", "jacks"}));
  EXPECT_EQ(Doc().m_panelShown, 1);
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_FALSE(Frame()->IsCommandEnabled(ID_FILE_SAVE)) << "an unmodified design has nothing to save";
  Doc().SaveUndoSnapshot();
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_FILE_SAVE));
}

TEST_F(RealDocumentTest, ACommandLineFileThatIsNoRegularFileGivesAMessageAndANewDesign) {
  const struct {
    const char* name;
    bool fifo;
    const char* says;
  } cases[] = {{"pipe.vnx", true, "not a regular file"}, {"folder.vnx", false, "folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = Home() / c.name;
    if (c.fifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      fs::create_directory(path);
    }
    messages.shown.clear();
    ASSERT_TRUE(Start({path.string()}));  // a FIFO held start-up for ever
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(c.name), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find(c.says), std::string::npos) << messages.shown[0].text;
    EXPECT_TRUE(Doc().GetPathName().empty());
    Stop();
    fs::remove_all(path);
  }
}

TEST_F(RealDocumentTest, ACommandLineFileNameThatIsNotUtf8Opens) {
  const fs::path file = Design("front-\xE9\xFF.vnx");
  ASSERT_TRUE(Start({file.string()}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Caption(), std::string(kCaption) + "front-\u00e9\u00ff.vnx") << "named, not left out";
  EXPECT_EQ(Doc().GetPathName(), file);
  EXPECT_EQ(doc_test::ChildNames(*Doc().m_rootList), (std::vector<std::string>{"knobs", "jacks"}));
}

// The program itself, started as the system starts it: the toolkit converts its arguments and
// drops a name it cannot decode, so only main's own bytes can reach the open.
TEST(RealProgram, ACommandLineFileNameThatIsNotUtf8OpensInTheStartedProgram) {
  const fs::path home = Home() / "started-program";
  fs::create_directories(home);
  const fs::path file = home / "front-\xE9\xFF.vnx";
  doc_test::WriteFile(file, SampleDesign());
  // A home of its own, so its settings and file types are not the test program's.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_", 4) != 0) env.push_back(*e);
  env.push_back("HOME=" + home.string());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = VELNOR_PROGRAM, name = file.string();
  char* argv[] = {program.data(), name.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  // Shown as its cp1252 characters.
  const std::string caption = std::string(kCaption) + "front-\u00e9\u00ff.vnx";
  bool ended = false;
  const auto shown = [&] {
    if (waitpid(pid, nullptr, WNOHANG) == pid) ended = true;
    for (const std::string& t : TopLevelTitles())
      if (t == caption) return true;
    return ended;
  };
  const bool done = PumpUntil(shown, 30000);
  const std::vector<std::string> titles = TopLevelTitles();
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::string seen;
  for (const std::string& t : titles) seen += "\n  " + t;
  ASSERT_TRUE(done) << "the program shows no window named after the design; windows:" << seen;
  EXPECT_FALSE(ended) << "the program ended at its start";
  bool named = false, untitled = false;
  for (const std::string& t : titles) {
    named = named || t == caption;
    untitled = untitled || t.find("Untitled") != std::string::npos;
  }
  EXPECT_TRUE(named);
  EXPECT_FALSE(untitled) << "the design was not opened";
}

TEST_F(RealDocumentTest, SaveAsWritesAFileThatReopensByteEqual) {
  const fs::path file = Design("front.vnx");
  ASSERT_TRUE(Start({file.string()}));
  files.saveAnswer = Home() / "copy";  // the extension is appended
  Send(ID_FILE_SAVE_AS);
  ASSERT_EQ(files.suggestions.size(), 1u);
  EXPECT_EQ(files.suggestions[0], "front.vnx");
  const fs::path copy = Home() / "copy.vnx";
  EXPECT_TRUE(doc_test::SameBytes(Bytes(copy), Bytes(file)));
  EXPECT_EQ(Caption(), std::string(kCaption) + "copy.vnx");
  EXPECT_EQ(Doc().GetPathName(), copy);

  // Reopened through File > Open after a New, it saves the same bytes again.
  Send(ID_FILE_NEW);
  EXPECT_EQ(Caption(), std::string(kCaption) + "Untitled");
  EXPECT_TRUE(Doc().m_rootList->GetChildCount() == 0);
  files.openAnswer = copy;
  Send(ID_FILE_OPEN);
  EXPECT_EQ(Caption(), std::string(kCaption) + "copy.vnx");
  EXPECT_TRUE(doc_test::SameBytes(Doc().SaveToBytes(), Bytes(copy)));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RealDocumentTest, SaveOfAModifiedDesignPromptsAndWritesWhatIsShown) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Caption(), std::string(kCaption) + "Untitled");
  Doc().SaveUndoSnapshot();
  doc_test::AddGroup(*Doc().m_rootList, "added");
  // File > New asks first; Yes saves through Save As.
  messages.answers = {IDYES};
  files.saveAnswer = Home() / "first.vnx";
  Send(ID_FILE_NEW);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Save changes to Untitled?");
  CVelnorDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(Home() / "first.vnx"));
  EXPECT_EQ(doc_test::ChildNames(*reread.m_rootList), std::vector<std::string>{"added"});
  EXPECT_TRUE(Doc().m_rootList->GetChildCount() == 0);
  EXPECT_FALSE(Doc().IsModified());
}

struct BrokenFile {
  const char* name;
  std::vector<uint8_t> bytes;
};

TEST_F(RealDocumentTest, ABrokenFileOnTheCommandLineIsReportedAndTheProgramGoesOnWithANewDesign) {
  std::vector<uint8_t> truncated = SampleDesign();
  truncated.resize(100);
  const BrokenFile cases[] = {
      {"notes.txt", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'}},
      {"cut.vnx", truncated},
      {"empty.vnx", {}},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Design(c.name, c.bytes);
    messages.shown.clear();
    ASSERT_TRUE(Start({file.string()}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(c.name), std::string::npos) << messages.shown[0].text;
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_EQ(Caption(), std::string(kCaption) + "Untitled");
    EXPECT_TRUE(Doc().GetPathName().empty());
    EXPECT_EQ(panelAnswers, 1) << "a new design, asked for its panel";
    EXPECT_EQ(theApp().RecentFiles().Count(), 0u);
    Stop();
  }
}

TEST_F(RealDocumentTest, AFailedOpenLaterKeepsTheOpenDesign) {
  const fs::path file = Design("front.vnx");
  ASSERT_TRUE(Start({file.string()}));
  Doc().SaveUndoSnapshot();
  doc_test::AddGroup(*Doc().m_rootList, "unsaved");
  const std::vector<uint8_t> shown = Doc().SaveToBytes();
  // The save prompt is answered No; then the read fails.
  messages.answers = {IDNO};
  files.openAnswer = Design("broken.vnx", {0x1A, 'T', 'h'});
  Send(ID_FILE_OPEN);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_NE(messages.shown[1].text.find("broken.vnx"), std::string::npos);
  EXPECT_EQ(Caption(), std::string(kCaption) + "front.vnx");
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(doc_test::SameBytes(Doc().SaveToBytes(), shown));
  EXPECT_TRUE(Doc().IsUndoEnabled());
}

TEST_F(RealDocumentTest, TheRecentFileListSurvivesARestart) {
  const fs::path a = Design("a.vnx"), b = Design("b.vnx");
  ASSERT_TRUE(Start({a.string()}));
  files.openAnswer = b;
  Send(ID_FILE_OPEN);
  ASSERT_EQ(Caption(), std::string(kCaption) + "b.vnx");
  Stop();

  ASSERT_TRUE(Start());
  ASSERT_EQ(theApp().RecentFiles().Count(), 2u);
  EXPECT_EQ(theApp().RecentFiles().Get(0), b.string());
  EXPECT_EQ(theApp().RecentFiles().Get(1), a.string());
  wxMenuItem* second = Frame()->GetMenuBar()->FindItem(WxCommandId(ID_FILE_MRU_FILE1 + 1));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(WxToUtf8(second->GetItemLabelText()).find("a.vnx"), std::string::npos);
  // The entry opens its design.
  Send(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(Caption(), std::string(kCaption) + "a.vnx");
  EXPECT_EQ(Doc().GetPathName(), a);
}

TEST_F(RealDocumentTest, SendAsEmailHandsTheDesignFileToTheShell) {
  const fs::path file = Design("mail.vnx");
  ASSERT_TRUE(Start({file.string()}));
  ASSERT_TRUE(Doc().CanSendMail()) << "the desktop's mail command (xdg-email) is missing";
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_FILE_SEND_MAIL));
  Send(ID_FILE_SEND_MAIL);
  ASSERT_EQ(shell.attachments.size(), 1u);
  EXPECT_EQ(shell.attachments[0], file.string());

  // A modified design goes as a copy of what is shown, under the design's name.
  Doc().SaveUndoSnapshot();
  doc_test::AddGroup(*Doc().m_rootList, "new");
  Send(ID_MAILING_SEND_FILE);
  ASSERT_EQ(shell.attachments.size(), 2u);
  const fs::path copy = shell.attachments[1];
  EXPECT_NE(copy, file);
  EXPECT_EQ(copy.filename(), "mail.vnx");
  EXPECT_TRUE(doc_test::SameBytes(Bytes(copy), Doc().SaveToBytes()));
  fs::remove_all(copy.parent_path());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RealDocumentTest, TheDocumentsEditingCommandsAreRoutedToTheDesign) {
  const fs::path file = Design("front.vnx");
  ASSERT_TRUE(Start({file.string()}));
  // Nothing selected: Delete is greyed and refused, and takes no undo step.
  EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_DELETE));
  Send(ID_EDIT_DELETE);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 2);
  EXPECT_FALSE(Doc().IsModified());
  Send(ID_EDIT_SELECT_ALL);
  EXPECT_EQ(Doc().m_rootList->CountSelected(), 2);
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_DELETE));
  Send(ID_EDIT_DELETE);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 0);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_FILE_SAVE));
  // Saved, the file holds the empty design.
  Send(ID_FILE_SAVE);
  EXPECT_FALSE(Doc().IsModified());
  CVelnorDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(file));
  EXPECT_EQ(reread.m_rootList->GetChildCount(), 0);
}

// The program's own view window shows the open design, fitted, and shows the next one after File > Open.
TEST_F(RealDocumentTest, TheViewShowsTheOpenDesignAndTheNextOneAfterOpen) {
  const std::array<int, 3> thruHoleFill{242, 242, 255};
  const fs::path first = Design("first.vnx", DesignWithRect({15239, 10160}, CDRect(4000, 3000, 8000, 6000)));
  const fs::path second = Design("second.vnx", DesignWithRect({30000, 10000}, CDRect(20000, 2000, 28000, 8000)));
  ASSERT_TRUE(Start({first.string()}));
  auto* canvas = dynamic_cast<CViewCanvas*>(Frame()->ViewWindow());
  ASSERT_NE(canvas, nullptr);
  CVelnorView& view = canvas->View();
  ASSERT_EQ(view.GetDocument(), &document.ViewDocument());
  // Shown on screen at a point of the panel, once the last asked-for paint is done.
  auto shown = [&](double x, double y) {
    const CPoint client = view.PanelToScreenD(CDPoint(x, y)) - CPoint(0, 1);
    const double s = canvas->PixelScale();
    const wxPoint screen =
        canvas->GLCanvas()->ClientToScreen(wxPoint(static_cast<int>(client.x / s), static_cast<int>(client.y / s)));
    return ScreenPixel(screen.x, screen.y);
  };
  auto repainted = [&] {
    const int before = canvas->PaintCount();
    canvas->Invalidate();
    return PumpUntil([&] { return canvas->PaintCount() > before && !view.m_redrawPending; });
  };
  auto panelColour = [&] {
    const COLORREF c = Doc().GetPanelColor();
    return std::array<int, 3>{GetRValue(c), GetGValue(c), GetBValue(c)};
  };
  ASSERT_TRUE(PumpUntil([&] { return view.m_clientSize.cx > 0 && canvas->PaintCount() > 0; }));
  ASSERT_TRUE(repainted());
  // Fitted at the window's first real size (1 pixel a unit would show a corner of the panel).
  EXPECT_LT(view.m_zoom, 0.2);
  EXPECT_EQ(view.m_center, CPoint(15239 / 2, 10160 / 2));
  // The test has changed the window's size since: fit again to its present size.
  view.ZoomAll();
  ASSERT_TRUE(repainted());
  EXPECT_EQ(shown(6000, 4500), thruHoleFill);
  EXPECT_EQ(shown(11000, 8000), panelColour());

  // A wider panel: the view starts again on it, at the zoom it had.
  const double zoom = view.m_zoom;
  files.openAnswer = second;
  Send(ID_FILE_OPEN);
  EXPECT_EQ(Caption(), std::string(kCaption) + "second.vnx");
  EXPECT_EQ(view.GetPanelSize(), (CSize{30000, 10000}));
  EXPECT_EQ(view.m_center, CPoint(15000, 5000));
  EXPECT_DOUBLE_EQ(view.m_zoom, zoom);
  view.ZoomAll();
  ASSERT_TRUE(repainted());
  EXPECT_EQ(shown(24000, 5000), thruHoleFill);
  EXPECT_EQ(shown(6000, 4500), panelColour()) << "the first design's rectangle is gone";
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(RealDocumentTest, TheViewsCommandsActOnTheOpenDesign) {
  const fs::path file = Design("front.vnx");
  ASSERT_TRUE(Start({file.string()}));
  const BOOL grid = Doc().m_display.IsGridShown();
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(WxCommandId(ID_VIEW_GRID));
  ASSERT_NE(item, nullptr);
  // Each toggle changes the design's setting, and the menu entry's check follows it.
  for (int i = 1; i <= 2; ++i) {
    Send(ID_VIEW_GRID);
    EXPECT_EQ(Doc().m_display.IsGridShown() != FALSE, (grid != FALSE) != (i == 1)) << i;
    Frame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    PumpPending();
    EXPECT_EQ(item->IsChecked(), Doc().m_display.IsGridShown() != FALSE) << i;
  }
  // Undo in the view's table follows the document: nothing to undo in a design just opened.
  EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_UNDO));
  Send(ID_EDIT_SELECT_ALL);
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_UNDO));
  Send(ID_EDIT_UNDO);
  EXPECT_EQ(Doc().m_rootList->CountSelected(), 0);
}

// The mouse reaches the view's tools in the program: Insert > Rectangle and a drag on the panel
// add a rectangle to the design, which File > Save writes.
TEST_F(RealDocumentTest, ARectangleDrawnWithTheMouseIsSavedWithTheDesign) {
  const fs::path file = Design("front.vnx");
  ASSERT_TRUE(Start({file.string()}));
  auto* canvas = dynamic_cast<CViewCanvas*>(Frame()->ViewWindow());
  ASSERT_NE(canvas, nullptr);
  CVelnorView& view = canvas->View();
  ASSERT_TRUE(PumpUntil([&] { return view.m_clientSize.cx > 0 && canvas->PaintCount() > 0; }));
  view.ZoomAll();
  canvas->Invalidate();
  ASSERT_TRUE(PumpUntil([&] { return !view.m_redrawPending; }));
  auto screenOf = [&](double x, double y) {
    const CPoint client = view.PanelToScreenD(CDPoint(x, y));
    const double s = canvas->PixelScale();
    return canvas->GLCanvas()->ClientToScreen(wxPoint(static_cast<int>(client.x / s), static_cast<int>(client.y / s)));
  };
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_INSERT_RECTANGLE));
  Send(ID_INSERT_RECTANGLE);

  wxUIActionSimulator sim;
  const wxPoint from = screenOf(3000, 3000), to = screenOf(9000, 7000);
  sim.MouseMove(from);
  ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == from; }));
  sim.MouseDown();
  PumpPending();
  for (int i = 1; i <= 4; ++i) {
    const wxPoint p = from + (to - from) * i / 4;
    sim.MouseMove(p);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == p; }));
  }
  sim.MouseUp();
  ASSERT_TRUE(PumpUntil([&] { return Doc().m_rootList->GetChildCount() == 3; }));

  CShape* rect = Doc().m_rootList->GetTail();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->GetType(), SHAPE_RECT);
  // The drag's corners, give or take the snap to the grid.
  EXPECT_NEAR(rect->m_width, 6000, 1300);
  EXPECT_NEAR(rect->m_height, 4000, 1300);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_UNDO));
  Send(ID_FILE_SAVE);
  CVelnorDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(file));
  ASSERT_EQ(reread.m_rootList->GetChildCount(), 3);
  EXPECT_EQ(reread.m_rootList->GetTail()->GetType(), SHAPE_RECT);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(RealDocumentTest, AddGroupToLibraryStaysGreyedWithoutOneSelectedGroup) {
  ASSERT_TRUE(Start());
  auto* rect = new CmyRect;
  Doc().m_rootList->AddTail(rect, 0);
  for (bool selected : {false, true}) {
    rect->Select(selected ? TRUE : FALSE);
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_SHAPE_ADD_TO_LIBRARY)) << selected;
    Send(ID_SHAPE_ADD_TO_LIBRARY);  // refused, nothing happens
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(Doc().IsModified());
}

// File > Import > HPGL in the running program: the picker's plot becomes one selected group of
// polylines, one Undo takes it away, and the next import starts at that file.
TEST_F(RealDocumentTest, ImportsAPlotFileAsOneGroupAndUndoesItInOneStep) {
  ASSERT_TRUE(Start());
  const fs::path plot = Home() / "drawing.plt";
  std::ofstream(plot, std::ios::binary) << "IN;SP1;PU0,0;PD1000,0,1000,1000;PU2000,0;PD3000,0;SP0;";
  files.hpglAnswer = plot;
  ASSERT_TRUE(Frame()->IsCommandEnabled(ID_FILE_IMPORT_HPGL));
  Send(ID_FILE_IMPORT_HPGL);
  CShapeList* root = Doc().m_rootList.get();
  ASSERT_EQ(root->GetChildCount(), 1);
  ASSERT_TRUE(root->GetHead()->IsGroup());
  EXPECT_EQ(root->GetHead()->GetChildCount(), 2);
  EXPECT_NE(root->GetHead()->GetSelectionState(), 0);
  EXPECT_TRUE(Doc().IsModified());
  Send(ID_EDIT_UNDO);
  EXPECT_EQ(Doc().m_rootList->GetChildCount(), 0);

  files.hpglAnswer.reset();
  Send(ID_FILE_IMPORT_HPGL);
  EXPECT_EQ(files.hpglInitials.back(), plot.string());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace velnor_test
