// The library dialog on a temporary library folder, driven through the control fake: adding,
// placing, replacing, renaming and deleting, the preview, and names and files that must never
// reach outside the folder.
#include "dialogs/lib_dlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "core/shape_list.h"
#include "core/units.h"
#include "dialogs/settings_pages.h"
#include "document/library_file.h"
#include "fake_controls.h"
#include "platform/message_box.h"
#include "platform/recording_painter.h"
#include "platform/settings_store.h"
#include "shapes/my_rect.h"

namespace {

using fixtures::FakeControls;
namespace fs = std::filesystem;

// A fresh folder holding the library folder "libs" and room beside it, removed afterwards.
class TempFolder {
 public:
  // The test name and process id keep tests that run at the same time apart, and remove_all clears
  // what an ended process with the same id may have left. It needs a running test: outside one,
  // current_test_info() returns null.
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::temp_directory_path() / ("velnor-lib-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "libs");
  }
  ~TempFolder() {
    // With an error code remove_all reports failure without throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  fs::path Root() const { return m_root; }
  fs::path Libs() const { return m_root / "libs"; }

 private:
  fs::path m_root;
};

// Reads the raw bytes, so that two states of a file can be compared exactly. A file that cannot be
// opened gives an empty vector.
std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below the root, relative to it.
std::vector<std::string> FilesBelow(const fs::path& root) {
  // Lists regular files and leaves out folders, so an empty result still allows for subfolders.
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), root).string());
  // The order of directory iteration is unspecified; sorting lets tests compare with a fixed list.
  std::sort(files.begin(), files.end());
  return files;
}

// A group of one 20 x 10 mm rectangle at (5, 5) mm.
std::unique_ptr<CShapeList> Part(const std::string& name) {
  // Coordinates are in hundredths of a millimetre: 2500 - 500 = 2000 is 20 mm wide and 1500 - 500
  // = 1000 is 10 mm high.
  auto group = std::make_unique<CShapeList>();
  group->SetName(name);
  auto* rect = new CmyRect;
  rect->SetRectXYXY(500, 500, 2500, 1500);
  // The box first, as grouping sets it, then the member.
  group->SetRectFromCDRect(rect->GetBoundRect(3));
  group->AddTail(rect, 0);
  return group;
}

// Writes a library file with members (named member:library, library objects) and a record name
// that may differ from the file name.
void WriteLibrary(const fs::path& file, const std::string& recordName, const std::vector<std::string>& members,
                  const std::string& comment = "Comment") {
  // The library gets its name before members are added, because ADD_PATH_NAME forms theirs from
  // it: "Knob" in "Parts" becomes "Knob:Parts".
  CShapeList lib;
  lib.SetName(recordName);
  lib.SetDescription(comment);
  for (const std::string& m : members) {
    std::unique_ptr<CShapeList> member = Part(m);
    member->SetTreeLeaf(TRUE);
    member->SetDescription("about " + m);
    // release() gives the member up to the list, which holds it from here on.
    lib.AddTail(member.release(), ADD_PATH_NAME);
  }
  WriteLibraryFile(file, lib);
}

std::unique_ptr<CShapeList> ReadLibrary(const fs::path& file) {
  const std::vector<uint8_t> bytes = Bytes(file);
  LibraryReadResult read = ReadLibraryBytes(bytes, file.filename().string());
  // EXPECT records the failure and carries on, since ASSERT cannot be used in a function that
  // returns a value. After a failed read the result is null.
  EXPECT_TRUE(read.library) << read.error;
  return std::move(read.library);
}

// The tree as texts: "Lib" for a root, "Lib/Member" for its members.
std::vector<std::string> TreeTexts(const CLibDlg& dlg) {
  // A library is followed directly by its members, so one comparison covers the order on both
  // levels.
  std::vector<std::string> out;
  for (const LibTreeItem& root : dlg.Tree()) {
    out.push_back(root.text);
    for (const LibTreeItem& child : root.children) out.push_back(root.text + "/" + child.text);
  }
  return out;
}

// Finds the shape behind a tree text; without child it is the library itself. The pointer belongs
// to the dialog's tree, so tests look it up anew after a rename or deletion instead of keeping it.
CShape* ItemShape(const CLibDlg& dlg, const std::string& root, const std::string& child = {}) {
  for (const LibTreeItem& r : dlg.Tree()) {
    if (r.text != root) continue;
    if (child.empty()) return r.shape;
    for (const LibTreeItem& c : r.children)
      if (c.text == child) return c.shape;
  }
  ADD_FAILURE() << "no tree item " << root << "/" << child;
  return nullptr;
}

// What the user types into the text-input dialog, or Cancel.
struct TextAnswer {
  // ok has a default, so an answer can be written as {"Knob", "new comment"} and means that OK is
  // pressed.
  std::string name;
  std::string comment;
  bool ok = true;
};

// Drives the dialog on a folder of its own. A test writes its libraries and sets m_lastPlaced
// before Open, because both are read while the dialog opens, and sets m_answers or
// m_messages.answers before the action that asks. m_dir is declared first, so the folder is
// removed after the dialog is gone.
class LibDlgTest : public ::testing::Test {
 protected:
  // Opens the dialog in a mode; the text-input dialog answers from m_answers.
  std::unique_ptr<FakeControls> Open(int mode, CShape* object = nullptr) {
    // A second Open destroys the dialog of the first. The controls returned earlier still refer to
    // it and must not be used any more.
    m_dlg = std::make_unique<CLibDlg>();
    m_dlg->m_folder = m_dir.Libs().string();
    LibraryDialogRequest request;
    request.m_mode = mode;
    request.m_object = object;
    // 25.4 and 50.8 mm are exactly 1 and 2 inches, so the pin has a plain text in inches.
    request.m_pinXMm = 25.4;
    request.m_pinYMm = 50.8;
    request.m_lastPlacedName = m_lastPlaced;
    m_dlg->TakeRequest(request);
    // Stands in for showing the text-input dialog: it runs the real dialog on controls and a
    // message box of its own, so that nothing it shows mixes with m_messages, and returns its
    // result as a modal call would.
    m_dlg->SetTextInputRunner([this](CGetStrDlg& input) -> int {
      RecordingMessageBox none;
      FakeControls ui(input, none);
      input.OnInitDialog();
      // Recorded before anything is typed, so m_prompts holds what the dialog offers the user:
      // prompt, name and comment, joined by "|".
      m_prompts.push_back(ui.Text(CGetStrDlg::IDC_PROMPT) + "|" + ui.Text(CGetStrDlg::IDC_NAME) + "|" +
                          ui.Text(CGetStrDlg::IDC_COMMENT));
      // An unexpected question fails the test, and Cancel lets the caller go on without input.
      if (m_answers.empty()) {
        ADD_FAILURE() << "no answer for the text input";
        return IDCANCEL;
      }
      // Copied, not referenced, because the erase that follows removes the entry. Answers are used
      // up in order.
      const TextAnswer a = m_answers.front();
      m_answers.erase(m_answers.begin());
      ui.Type(CGetStrDlg::IDC_NAME, a.name);
      ui.Type(CGetStrDlg::IDC_COMMENT, a.comment);
      ui.Click(a.ok ? CGetStrDlg::IDC_OK : CGetStrDlg::IDC_CANCEL);
      return input.GetResult();
    });
    auto ui = std::make_unique<FakeControls>(*m_dlg, m_messages);
    // Needs the request, the text-input runner and the attached controls to be in place: it reads
    // the folder and can already show messages.
    m_dlg->OnInitDialog();
    return ui;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& s : m_messages.shown) t.push_back(s.text);
    return t;
  }

  TempFolder m_dir;
  RecordingMessageBox m_messages;
  std::unique_ptr<CLibDlg> m_dlg;
  std::vector<TextAnswer> m_answers;
  std::vector<std::string> m_prompts;
  std::string m_lastPlaced;
};

TEST_F(LibDlgTest, ListsLibrariesByNameIgnoringCaseWithMembersInListOrderAndSkipsDamagedFiles) {
  WriteLibrary(m_dir.Libs() / "beta.lib", "beta", {"Zeta", "Alpha"});
  WriteLibrary(m_dir.Libs() / "Alpha.LIB", "Alpha", {});
  WriteLibrary(m_dir.Libs() / "gamma.lib", "gamma", {"One"});
  std::ofstream(m_dir.Libs() / "broken.lib") << "nonsense";
  std::ofstream(m_dir.Libs() / "notes.txt") << "not a library";
  auto ui = Open(LIBDLG_PLACE);
  // "Zeta" stays before "Alpha" because members keep the order of the file. The upper-case
  // extension in "Alpha.LIB" is accepted as well.
  EXPECT_EQ(TreeTexts(*m_dlg),
            (std::vector<std::string>{"Alpha", "beta", "beta/Zeta", "beta/Alpha", "gamma", "gamma/One"}));
  // The damaged library is reported once and the others still load; notes.txt is passed over
  // without a message.
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_NE(m_messages.shown[0].text.find("broken.lib"), std::string::npos) << m_messages.shown[0].text;
  // With no name placed last, the first library is selected.
  EXPECT_EQ(m_dlg->GetSelection(), ItemShape(*m_dlg, "Alpha"));
}

TEST_F(LibDlgTest, AnEmptyFolderSaysSoAndOpensWithAnEmptyTree) {
  auto ui = Open(LIBDLG_PLACE);
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "There is no library file found in: " + m_dir.Libs().string());
  EXPECT_EQ(m_messages.shown[0].caption, "Info");
  EXPECT_TRUE(m_dlg->Tree().empty());
}

TEST_F(LibDlgTest, AddsTheDesignsGroupAsAMemberAndRefusesASecondOfTheSameNameInAnyCase) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {});
  CShapeList design;
  // release() hands the group to design; the plain pointer is kept to pass to the dialog and stays
  // valid as long as design does.
  CShapeList* group = Part("Design group").release();
  design.AddTail(group, 0);
  auto ui = Open(LIBDLG_ADD, group);
  EXPECT_EQ(m_dlg->Caption(), "Add new sample to library");
  EXPECT_EQ(ui->Text(CLibDlg::IDC_NAME), "NewLibObject");
  EXPECT_FALSE(ui->Enabled(CLibDlg::IDC_PIN_X));
  // The tree is not among the fake's user actions, so a selection is made by calling the dialog's
  // handler.
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts"));
  ui->Type(CLibDlg::IDC_NAME, "Knob");
  ui->Type(CLibDlg::IDC_DESCRIPTION, "A knob");
  ui->Click(CLibDlg::IDC_OK);
  EXPECT_EQ(m_dlg->GetResult(), IDOK);
  std::unique_ptr<CShapeList> lib = ReadLibrary(m_dir.Libs() / "Parts.lib");
  ASSERT_EQ(lib->GetChildCount(), 1);
  // Read from the file, not from the dialog, so this shows what was saved. The member's name
  // carries its library after the colon.
  EXPECT_EQ(lib->GetAt(0)->GetDisplayName(1), "Knob:Parts");
  EXPECT_EQ(lib->GetAt(0)->GetDescription(), "A knob");
  EXPECT_TRUE(lib->GetAt(0)->IsTreeLeaf());
  EXPECT_EQ(TreeTexts(*m_dlg), (std::vector<std::string>{"Parts", "Parts/Knob"}));
  EXPECT_EQ(design.GetChildCount(), 1);  // the design is not changed

  const std::vector<uint8_t> before = Bytes(m_dir.Libs() / "Parts.lib");
  auto again = Open(LIBDLG_ADD, group);
  // A selected member stands for the library it belongs to, so the new object would go into
  // "Parts" again.
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Knob"));
  again->Type(CLibDlg::IDC_NAME, "knob");
  again->Click(CLibDlg::IDC_OK);
  // A result of 0 means that the dialog is still open and the user can try another name.
  EXPECT_EQ(m_dlg->GetResult(), 0);
  EXPECT_EQ(m_messages.shown.back().text, "Object with same name found !");
  EXPECT_EQ(m_messages.shown.back().caption, "Info.");
  // Equal bytes show that the file was not even rewritten with the same content.
  EXPECT_EQ(Bytes(m_dir.Libs() / "Parts.lib"), before);
}

TEST_F(LibDlgTest, AMemberThatCannotBeWrittenIsReportedAndTheDialogStays) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {"Dial"});
  CShapeList design;
  CShapeList* group = Part("Design group").release();
  design.AddTail(group, 0);
  auto ui = Open(LIBDLG_ADD, group);
  // The file gives way to a folder of the same name after loading: it cannot be replaced.
  fs::remove(m_dir.Libs() / "Parts.lib");
  // The dialog has the library in memory already, so the failure comes when saving, not when
  // loading.
  fs::create_directory(m_dir.Libs() / "Parts.lib");
  ui->Type(CLibDlg::IDC_NAME, "Knob");
  ui->Click(CLibDlg::IDC_OK);
  EXPECT_EQ(m_dlg->GetResult(), 0);
  ASSERT_FALSE(m_messages.shown.empty());
  EXPECT_NE(m_messages.shown.front().text.find("Parts.lib"), std::string::npos) << m_messages.shown.front().text;
  // The folder called Parts.lib is not a regular file and so is not listed; a temporary file left
  // by the failed save would be.
  EXPECT_EQ(FilesBelow(m_dir.Root()), std::vector<std::string>{}) << "no temporary file stays";
}

TEST_F(LibDlgTest, PlacesACloneOfTheMemberAtTheTypedPinNamedAfterMemberAndLibrary) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {"Knob", "Dial"});
  // Names the member placed last, so the dialog opens on "Dial" and not on the first library.
  m_lastPlaced = "Dial:Parts";
  auto ui = Open(LIBDLG_PLACE);
  EXPECT_EQ(m_dlg->Caption(), "Place from library to design");
  EXPECT_FALSE(ui->Visible(CLibDlg::IDC_NAME));
  EXPECT_EQ(ui->Check(CLibDlg::IDC_UNIT_INCH), 1);
  EXPECT_EQ(ui->Text(CLibDlg::IDC_PIN_X), "1");  // 25.4 mm in inch
  EXPECT_EQ(m_dlg->GetSelection(), ItemShape(*m_dlg, "Parts", "Dial"));
  EXPECT_EQ(ui->Text(CLibDlg::IDC_DESCRIPTION), "about Dial");
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Knob"));
  // The unit is changed before typing, so 40 is read as millimetres and becomes 4000 units, and
  // 30.5 becomes 3050.
  ui->Click(CLibDlg::IDC_UNIT_MM);
  ui->Type(CLibDlg::IDC_PIN_X, "40");
  ui->Type(CLibDlg::IDC_PIN_Y, "30.5");
  ui->Click(CLibDlg::IDC_OK);
  ASSERT_EQ(m_dlg->GetResult(), IDOK);
  LibraryDialogRequest result;
  // The result is fetched from the dialog after it has closed with OK; the new object comes with
  // it.
  m_dlg->GiveResult(result);
  ASSERT_TRUE(result.m_newObject);
  EXPECT_EQ(result.m_newObject->GetDisplayName(1), "Knob:Parts");
  EXPECT_DOUBLE_EQ(result.m_newObject->GetPinX(), 4000);
  EXPECT_DOUBLE_EQ(result.m_newObject->GetPinY(), 3050);
  EXPECT_EQ(result.m_newObject->GetUnit(), UNIT_MM);
  EXPECT_EQ(result.m_newObject->GetChildCount(), 1);
}

TEST_F(LibDlgTest, PlacingWithALibrarySelectedAsksForAnItem) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {"Knob"});
  auto ui = Open(LIBDLG_PLACE);
  // On opening, the library itself is selected. It is no object that could be placed, so OK asks
  // for one and the dialog stays open.
  ui->Click(CLibDlg::IDC_OK);
  EXPECT_EQ(m_dlg->GetResult(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Select an item !"});
}

TEST_F(LibDlgTest, ReplaceShowsTheObjectsMemberAndGivesAnotherOrTheChangedPin) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {"Knob", "Dial"});
  CShapeList design;
  // Carries the name a placed member has, "member:library", from which the dialog finds the tree
  // item to select.
  CShapeList* placed = Part("Knob:Parts").release();
  placed->SetTreeLeaf(TRUE);
  placed->SetUnit(UNIT_MM);
  design.AddTail(placed, 0);
  placed->MoveTo(1000, 2000, 1);
  auto ui = Open(LIBDLG_REPLACE, placed);
  EXPECT_EQ(m_dlg->GetSelection(), ItemShape(*m_dlg, "Parts", "Knob"));
  EXPECT_EQ(ui->Check(CLibDlg::IDC_UNIT_MM), 1);
  EXPECT_EQ(ui->Text(CLibDlg::IDC_PIN_X), "10");
  ui->Type(CLibDlg::IDC_PIN_Y, "12.5");
  // Selecting the library means that no other member is wanted, so OK gives back the changed
  // values and no new object.
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts"));
  ui->Click(CLibDlg::IDC_OK);
  ASSERT_EQ(m_dlg->GetResult(), IDOK);
  LibraryDialogRequest kept;
  m_dlg->GiveResult(kept);
  EXPECT_FALSE(kept.m_newObject);
  // Just the edited field is marked. X and the unit were shown but not touched, so the caller can
  // leave them as they are.
  EXPECT_EQ(kept.m_changedMask, LIBCHANGE_PIN_Y);
  EXPECT_DOUBLE_EQ(kept.m_pinYMm, 12.5);
  EXPECT_EQ(kept.m_unitIndex, 0);

  auto other = Open(LIBDLG_REPLACE, placed);
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Dial"));
  other->Click(CLibDlg::IDC_OK);
  LibraryDialogRequest replaced;
  m_dlg->GiveResult(replaced);
  ASSERT_TRUE(replaced.m_newObject);
  EXPECT_EQ(replaced.m_newObject->GetDisplayName(1), "Dial:Parts");
  // The first run changed only its request, not the design, so the replacement takes the pin of
  // the placed object, 10 and 20 mm, and not the 12.5 typed before.
  EXPECT_DOUBLE_EQ(replaced.m_newObject->GetPinX(), 1000);
  EXPECT_DOUBLE_EQ(replaced.m_newObject->GetPinY(), 2000);
}

TEST_F(LibDlgTest, RenamesMembersAndLibrariesThroughTheFilesTheyCameFrom) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {"Knob", "Dial"});
  WriteLibrary(m_dir.Libs() / "Taken.lib", "Taken", {});
  auto ui = Open(LIBDLG_PLACE);
  // A member keeps its name and takes a new comment.
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Knob"));
  // An unchanged name must not collide with the member itself; only the comment is new.
  m_answers = {{"Knob", "new comment"}};
  ui->Click(CLibDlg::IDC_RENAME);
  EXPECT_EQ(m_prompts.back(), "Enter new name:|Knob|about Knob");
  EXPECT_EQ(ReadLibrary(m_dir.Libs() / "Parts.lib")->GetAt(0)->GetDescription(), "new comment");
  // A member cannot take the name of another.
  const std::vector<uint8_t> parts = Bytes(m_dir.Libs() / "Parts.lib");
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Knob"));
  // Differs from "Dial" in case alone, which is enough to be refused.
  m_answers = {{"DIAL", "x"}};
  ui->Click(CLibDlg::IDC_RENAME);
  EXPECT_EQ(m_messages.shown.back().text, "Object with same name found !");
  EXPECT_EQ(Bytes(m_dir.Libs() / "Parts.lib"), parts);
  // Onto an existing file, answered No: both files stay as they were.
  const std::vector<uint8_t> taken = Bytes(m_dir.Libs() / "Taken.lib");
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts"));
  m_answers = {{"Taken", "Comment"}};
  // Set before the click, because the question is asked while the click is handled.
  m_messages.answers = {IDNO};
  ui->Click(CLibDlg::IDC_RENAME);
  EXPECT_EQ(m_messages.shown.back().caption, "Overright ?");
  EXPECT_EQ(Bytes(m_dir.Libs() / "Parts.lib"), parts);
  EXPECT_EQ(Bytes(m_dir.Libs() / "Taken.lib"), taken);
  // A new name: the new file is written and the old one removed.
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts"));
  m_answers = {{"Knobs", "Comment"}};
  ui->Click(CLibDlg::IDC_RENAME);
  // A library's name is also its file name, so renaming moves it to another file. Finding
  // Parts.lib here would mean that the old copy was left behind.
  EXPECT_EQ(FilesBelow(m_dir.Libs()), (std::vector<std::string>{"Knobs.lib", "Taken.lib"}));
  EXPECT_EQ(ReadLibrary(m_dir.Libs() / "Knobs.lib")->GetChildCount(), 2);
  EXPECT_EQ(TreeTexts(*m_dlg), (std::vector<std::string>{"Knobs", "Knobs/Knob", "Knobs/Dial", "Taken"}));
  // Nothing changed.
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Taken"));
  // Name and comment are both as before, so the user is told so.
  m_answers = {{"Taken", "Comment"}};
  ui->Click(CLibDlg::IDC_RENAME);
  EXPECT_EQ(m_messages.shown.back().text, "No change !");
}

TEST_F(LibDlgTest, CraftedNamesNeverWriteOrRemoveOutsideTheFolder) {
  // A shared file whose record names it "../evil", beside a file its name would reach.
  WriteLibrary(m_dir.Libs() / "Shared.lib", "../evil", {"Knob"});
  // From the folder libs, "../evil" plus the extension leads to this file. Its bytes are compared
  // after each group of actions.
  WriteLibrary(m_dir.Root() / "evil.lib", "evil", {});
  const std::vector<uint8_t> outside = Bytes(m_dir.Root() / "evil.lib");
  CShapeList design;
  CShapeList* group = Part("group").release();
  design.AddTail(group, 0);

  auto ui = Open(LIBDLG_ADD, group);
  // Taken by position, because the tree shows the record's name and not "Shared".
  m_dlg->OnTreeSelect(m_dlg->Tree().front().shape);
  ui->Type(CLibDlg::IDC_NAME, "Dial");
  ui->Click(CLibDlg::IDC_OK);
  // The member went into the file the library was loaded from, which now has two; the name in the
  // record did not decide the path.
  EXPECT_EQ(ReadLibrary(m_dir.Libs() / "Shared.lib")->GetChildCount(), 2);
  EXPECT_EQ(Bytes(m_dir.Root() / "evil.lib"), outside);

  // New libraries with names that could leave the folder are refused.
  const std::string crafted[] = {"../x", m_dir.Root().string() + "/abs", ".hidden", std::string("x\0y", 3), "..", " "};
  // Covers a step upwards, an absolute path, a leading dot, an embedded null, the parent folder
  // and a blank. The null survives because its string is built with an explicit length of 3.
  for (const std::string& name : crafted) {
    m_answers = {{name, "c"}};
    ui->Click(CLibDlg::IDC_CREATE);
    EXPECT_EQ(m_messages.shown.back().text, "Please enter a new name for object and try again.") << name;
  }
  // Renaming to such a name is refused as well; a good new name removes the file it came from.
  m_dlg->OnTreeSelect(m_dlg->Tree().front().shape);
  m_answers = {{"../y", "c"}};
  ui->Click(CLibDlg::IDC_RENAME);
  m_dlg->OnTreeSelect(m_dlg->Tree().front().shape);
  m_answers = {{"Renamed", "c"}};
  ui->Click(CLibDlg::IDC_RENAME);
  // The complete list below the root: Shared.lib gave way to Renamed.lib, and neither "../y" nor a
  // crafted name left a file anywhere.
  EXPECT_EQ(FilesBelow(m_dir.Root()), (std::vector<std::string>{"evil.lib", "libs/Renamed.lib"}));
  EXPECT_EQ(Bytes(m_dir.Root() / "evil.lib"), outside);

  // Deleting a library whose record names a file outside removes its own file only.
  WriteLibrary(m_dir.Libs() / "Other.lib", "../evil", {});
  // A new dialog is opened because Other.lib was written after the first had read the folder.
  ui = Open(LIBDLG_PLACE);
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "../evil"));
  m_messages.answers = {IDYES};
  m_dlg->OnTreeDeleteKey();
  // Other.lib is gone and evil.lib, which its record pointed at, is still there.
  EXPECT_EQ(FilesBelow(m_dir.Root()), (std::vector<std::string>{"evil.lib", "libs/Renamed.lib"}));
  EXPECT_EQ(Bytes(m_dir.Root() / "evil.lib"), outside);
}

TEST_F(LibDlgTest, CreateNewFileWritesAnEmptyLibraryAndAsksBeforeOverwriting) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {"Knob"});
  auto ui = Open(LIBDLG_PLACE);
  // Spaces around the name are dropped, so the file is Panels.lib and the library's name is
  // "Panels".
  m_answers = {{"  Panels ", "Front panels"}};
  ui->Click(CLibDlg::IDC_CREATE);
  EXPECT_EQ(m_prompts.back(), "Enter new library name:|newLib|Comment / Description");
  std::unique_ptr<CShapeList> lib = ReadLibrary(m_dir.Libs() / "Panels.lib");
  EXPECT_EQ(lib->GetDisplayName(), "Panels");
  EXPECT_EQ(lib->GetDescription(), "Front panels");
  EXPECT_EQ(lib->GetChildCount(), 0);
  // The new library appears at its place by name, before "Parts", without opening the dialog
  // again.
  EXPECT_EQ(TreeTexts(*m_dlg), (std::vector<std::string>{"Panels", "Parts", "Parts/Knob"}));
  const std::vector<uint8_t> parts = Bytes(m_dir.Libs() / "Parts.lib");
  m_answers = {{"Parts", "x"}};
  m_messages.answers = {IDNO};
  ui->Click(CLibDlg::IDC_CREATE);
  EXPECT_EQ(m_messages.shown.back().caption, "Overright ?");
  // After No the existing library keeps its member; a new empty one would have replaced it.
  EXPECT_EQ(Bytes(m_dir.Libs() / "Parts.lib"), parts);
}

TEST_F(LibDlgTest, TheDeleteKeyRemovesAMemberOrALibraryAfterAskingAndTheDialogStaysUsable) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {"Knob", "Dial"});
  WriteLibrary(m_dir.Libs() / "Old.lib", "Old", {});
  auto ui = Open(LIBDLG_PLACE);
  const std::vector<uint8_t> parts = Bytes(m_dir.Libs() / "Parts.lib");
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Knob"));
  m_messages.answers = {IDNO};
  m_dlg->OnTreeDeleteKey();
  // The question names the member without its library, "Knob" and not "Knob:Parts".
  EXPECT_EQ(m_messages.shown.back().text, "Press yes if you want to delete library item: Knob");
  EXPECT_EQ(m_messages.shown.back().caption, "Are you sure ?");
  EXPECT_EQ(Bytes(m_dir.Libs() / "Parts.lib"), parts);
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Knob"));
  m_messages.answers = {IDYES};
  m_dlg->OnTreeDeleteKey();
  // Deleting a member rewrites the library without it, while deleting a library, as done next,
  // removes the file.
  EXPECT_EQ(ReadLibrary(m_dir.Libs() / "Parts.lib")->GetChildCount(), 1);
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Old"));
  m_messages.answers = {IDYES};
  m_dlg->OnTreeDeleteKey();
  EXPECT_FALSE(fs::exists(m_dir.Libs() / "Old.lib"));
  EXPECT_EQ(TreeTexts(*m_dlg), (std::vector<std::string>{"Parts", "Parts/Dial"}));
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Dial"));
  // After two deletions the tree must still hold usable shapes: the remaining member can be
  // selected and placed.
  ui->Click(CLibDlg::IDC_OK);
  EXPECT_EQ(m_dlg->GetResult(), IDOK);
}

TEST_F(LibDlgTest, ThePreviewDrawsAMemberWithItsSizeAndALibraryAsABlankFrame) {
  WriteLibrary(m_dir.Libs() / "Parts.lib", "Parts", {"Knob"});
  auto ui = Open(LIBDLG_PLACE);
  CRecordingDC library(160, 120);
  m_dlg->OnPaintControl(CLibDlg::IDC_PREVIEW, library);
  EXPECT_EQ(ui->Text(CLibDlg::IDC_DIMENSION), "");
  // The number of calls for a library, which has nothing to show inside the frame, is the measure
  // for the member's drawing below.
  const size_t blank = library.Calls().size();
  m_dlg->OnTreeSelect(ItemShape(*m_dlg, "Parts", "Knob"));
  // 20 mm / 25.4 = 0.787 and 10 mm / 25.4 = 0.394. Inches are shown with three decimals and
  // millimetres with two, and the text follows the unit at once.
  EXPECT_EQ(ui->Text(CLibDlg::IDC_DIMENSION), "Width: 0.787  x  Height: 0.394  inch");
  ui->Click(CLibDlg::IDC_UNIT_MM);
  EXPECT_EQ(ui->Text(CLibDlg::IDC_DIMENSION), "Width: 20.00  x  Height: 10.00  mm");
  CRecordingDC member(160, 120);
  m_dlg->OnPaintControl(CLibDlg::IDC_PREVIEW, member);
  EXPECT_EQ(member.Calls().front(), "FillSolidRect 0 0 160 120 #ffffff");
  EXPECT_GT(member.Calls().size(), blank);
  // The mapping mode is set to scale a shape into the preview, so it appears for the member and
  // not for the library.
  EXPECT_FALSE(member.CallsNamed("SetMapMode").empty());
  EXPECT_TRUE(library.CallsNamed("SetMapMode").empty());
}

// Answers in place of the folder dialog. It fills path even when the result is IDCANCEL, so a
// caller has to go by the result; the number of titles tells how often it was asked.
class ScriptedPicker : public IFolderPicker {
 public:
  int BrowseForFolder(const std::string& title, const std::string&, std::string& path) override {
    titles.push_back(title);
    path = answer;
    return result;
  }
  std::vector<std::string> titles;
  std::string answer;
  int result = IDCANCEL;
};

TEST(LibraryFolderSetting, TheSettingIsUsedOrAskedForAndStored) {
  MemorySettingsStore settings;
  ScriptedPicker picker;
  std::string folder;
  // Nothing is stored yet and the picker's default is Cancel, so there is no folder to use.
  EXPECT_FALSE(CLibDlg::EnsureLibraryFolder(settings, picker, folder));
  EXPECT_EQ(picker.titles, std::vector<std::string>{"Define library folder"});
  picker.result = IDOK;
  picker.answer = "/data/libs";
  EXPECT_TRUE(CLibDlg::EnsureLibraryFolder(settings, picker, folder));
  EXPECT_EQ(folder, "/data/libs");
  EXPECT_EQ(settings.GetString(kSettingsSection, kLibraryFolderKey), "/data/libs");
  EXPECT_TRUE(CLibDlg::EnsureLibraryFolder(settings, picker, folder));
  // One title from the cancelled call and one from the accepted one: the third call found the
  // stored folder and did not ask.
  EXPECT_EQ(picker.titles.size(), 2u);
}

}  // namespace
