// The HPGL import: the tokens of the reader, the moves and pen runs that become polylines, the
// numbers beyond 32 bits, plot files written by a real plotting program, and the File command
// with its group, its undo step, its message and its remembered path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/shape_list.h"
#include "document/hpgl_reader.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "shapes/my_polyline.h"

namespace {

using Token = std::pair<HpglToken, int32_t>;
using Chain = std::vector<std::pair<double, double>>;

// The test program's private home folder.
std::filesystem::path Home() { return std::filesystem::path(std::getenv("HOME")); }

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Every token up to the end, with the value of commands and numbers (0 for the others).
std::vector<Token> Tokens(const std::string& text) {
  // The bytes sit in a local declared before the reader, so they outlive it even if the reader
  // only refers to them.
  const std::vector<uint8_t> bytes = Bytes(text);
  CHpglReader reader(bytes);
  std::vector<Token> out;
  // The loop leaves only at HPGL_END and adds that token first, so every expected list has to
  // finish with it. A reader that never reported the end would hang the test instead of failing
  // it.
  for (;;) {
    int32_t v = 0;
    const HpglToken t = reader.NextHpglToken(v);
    // For other tokens the value is replaced by 0, so the tables do not depend on whatever the
    // reader leaves in v for a separator, an error or an unknown command.
    const bool valued = t == HPGL_COMMAND || t == HPGL_NUMBER || t == HPGL_NUMBER_END;
    out.emplace_back(t, valued ? v : 0);
    if (t == HPGL_END) return out;
  }
}

// The rows also fix who uses up a semicolon. One that ends a number turns it into HPGL_NUMBER_END,
// and one that ends a malformed number or an unknown command disappears with it; only a semicolon
// standing alone gives HPGL_SEMICOLON. So "12 34,-5;" gives 12 and 34 as HPGL_NUMBER and -5 as
// HPGL_NUMBER_END, with no further token before the end.
TEST(HpglTokens, NumbersSignsSeparatorsAndCommands) {
  const Token end{HPGL_END, 0};
  // Many inputs end in a comma because a number counts only once something ends it: "PA1,2" yields
  // the 1 and loses the 2. After an error the reader resumes behind the next semicolon, so in the
  // long digit run the 5 is lost too and 6 is the next token.
  struct Case {
    const char* what;
    std::string input;
    std::vector<Token> tokens;
  } cases[] = {
      {"numbers end by blank, comma or semicolon",
       "12 34,-5;",
       {{HPGL_NUMBER, 12}, {HPGL_NUMBER, 34}, {HPGL_NUMBER_END, -5}, end}},
      {"separators and line ends are skipped between tokens", " ,\r\n;", {{HPGL_SEMICOLON, 0}, end}},
      {"blank after the sign", "- 7,", {{HPGL_NUMBER, -7}, end}},
      {"a sign without digits is malformed up to the semicolon",
       "-x1,2;3,",
       {{HPGL_SYNTAX_ERROR, 0}, {HPGL_NUMBER, 3}, end}},
      {"every command, blanks and commas inside the pair",
       "PA PD,PR PU S P I N D F",
       {{HPGL_COMMAND, HPGL_PA},
        {HPGL_COMMAND, HPGL_PD},
        {HPGL_COMMAND, HPGL_PR},
        {HPGL_COMMAND, HPGL_PU},
        {HPGL_COMMAND, HPGL_SP},
        {HPGL_COMMAND, HPGL_IN},
        {HPGL_COMMAND, HPGL_DF},
        end}},
      {"lower case reads as upper case",
       "pa1,2;",
       {{HPGL_COMMAND, HPGL_PA}, {HPGL_NUMBER, 1}, {HPGL_NUMBER_END, 2}, end}},
      {"unknown commands skip to the semicolon",
       "LT8,0.4910;PW0.1;SC0,1;IP0;DX;PA",
       {{HPGL_UNKNOWN, 0},
        {HPGL_UNKNOWN, 0},
        {HPGL_UNKNOWN, 0},
        {HPGL_UNKNOWN, 0},
        {HPGL_UNKNOWN, 0},
        {HPGL_COMMAND, HPGL_PA},
        end}},
      {"a tab is no separator", "\t1;2,", {{HPGL_UNKNOWN, 0}, {HPGL_NUMBER, 2}, end}},
      {"a number ended by a letter or a line end is malformed",
       "10X;20\n;30,",
       {{HPGL_SYNTAX_ERROR, 0}, {HPGL_SYNTAX_ERROR, 0}, {HPGL_NUMBER, 30}, end}},
      {"an unfinished number or command at the end is dropped",
       "PA1,2",
       {{HPGL_COMMAND, HPGL_PA}, {HPGL_NUMBER, 1}, end}},
      {"an unfinished command pair at the end", "P", {end}},
      {"the 32-bit limits are numbers",
       "2147483647,-2147483648;",
       {{HPGL_NUMBER, 2147483647}, {HPGL_NUMBER_END, INT32_MIN}, end}},
      // The reader's choice: a digit run beyond the range is malformed, never wrapped.
      {"one beyond them is malformed",
       "2147483648;-2147483649;7,",
       {{HPGL_SYNTAX_ERROR, 0}, {HPGL_SYNTAX_ERROR, 0}, {HPGL_NUMBER, 7}, end}},
      {"a long digit run is malformed",
       "99999999999999999999999999,5;6,",
       {{HPGL_SYNTAX_ERROR, 0}, {HPGL_NUMBER, 6}, end}},
      {"leading zeros are no digits of the range", "0000000000002147483647,", {{HPGL_NUMBER, 2147483647}, end}},
  };
  for (const Case& c : cases) {
    // The trace adds the row's description to a failure, which would otherwise show only the two
    // token lists.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Tokens(c.input), c.tokens);
  }
}

// The world vertices of every polyline the reader makes, and the skipped count.
std::vector<Chain> Import(const std::string& text, int* skippedOut = nullptr) {
  const std::vector<uint8_t> bytes = Bytes(text);
  CHpglReader reader(bytes);
  int skipped = 0;
  // The reader hands back a list of its own here, which lives until this function returns; the
  // vertices are therefore copied out into plain pairs before that.
  std::unique_ptr<CShapeList> list = reader.ImportHpgl(skipped);
  if (skippedOut) *skippedOut = skipped;
  std::vector<Chain> runs;
  for (CShape* s = list->GetHead(); s != nullptr; s = s->NextSibling()) {
    // The checks in this loop are EXPECT because gtest's ASSERT macros need a function returning
    // void. That is why a shape of another type has to be passed over by hand before p is used.
    auto* p = dynamic_cast<CmyPolyline*>(s);
    EXPECT_NE(p, nullptr);
    if (p == nullptr) continue;
    // Each run must leave the reader already selected, whatever the plot contains.
    EXPECT_NE(p->GetSelectionState(), 0);
    EXPECT_EQ(p->GetParent(), nullptr);  // no parent links in the reader's own list
    Chain chain;
    for (int i = 0; i < p->GetPointCount(); ++i) {
      CDPoint q;
      p->GetWorldPoint(i, q, 1);
      chain.emplace_back(q.x, q.y);
    }
    runs.push_back(chain);
  }
  return runs;
}

// The size checks are ASSERT so that no index runs past the shorter list. They leave only this
// helper, not the calling test, so the checks after the call still run.
void ExpectRuns(const std::vector<Chain>& got, const std::vector<Chain>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t r = 0; r < got.size(); ++r) {
    ASSERT_EQ(got[r].size(), want[r].size()) << "run " << r;
    for (size_t i = 0; i < got[r].size(); ++i) {
      EXPECT_NEAR(got[r][i].first, want[r][i].first, 1e-6) << "run " << r << " point " << i;
      EXPECT_NEAR(got[r][i].second, want[r][i].second, 1e-6) << "run " << r << " point " << i;
    }
  }
}

// A run starts at the point where the pen was when it went down, so "PU0,0;PD100,0;" has two
// vertices. IN and DF bring back absolute moves but do not break a run. PU alone does not break it
// either; the pen has to move while up. Two equal points still make a run of two vertices.
TEST(HpglImport, PenDownRunsBecomePolylines) {
  // Half pairs are the subtle rows. In "PU0,0;PA10;PD20;" the 10 waits as X across the command and
  // 20 completes it; the pen is down by then, so a line to (10,20) is drawn. With LT1 in between
  // the 10 is dropped, but pen down still holds, so 30,40 draws. The malformed number and the
  // unknown command each count as one skipped.
  struct Case {
    const char* what;
    std::string input;
    std::vector<Chain> runs;
    int skipped;
  } cases[] = {
      {"a square", "PU0,0;PD100,0,100,100,0,100,0,0;", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}}, 0},
      {"two runs", "PU0,0;PD100,0;PU200,0;PD300,0;", {{{0, 0}, {100, 0}}, {{200, 0}, {300, 0}}}, 0},
      {"relative moves", "PU100,100;PR;PD50,0,0,50;", {{{100, 100}, {150, 100}, {150, 150}}}, 0},
      {"absolute again after IN and DF",
       "PR;PU10,10;PD5,5;IN;PD40,40;DF;PD50,50;",
       {{{10, 10}, {15, 15}, {40, 40}, {50, 50}}},
       0},
      {"a pen number moves nothing", "PU0,0;SP1;PD10,10;", {{{0, 0}, {10, 10}}}, 0},
      {"the pen numbers last until the next command", "PU0,0;SP1,2,3,4;PD10,10;", {{{0, 0}, {10, 10}}}, 0},
      {"lower case", "pu0,0;pd10,10;", {{{0, 0}, {10, 10}}}, 0},
      {"nothing drawn", "IN;SP1;", {}, 0},
      {"a pair cut by a command is completed by the next number", "PU0,0;PA10;PD20;", {{{0, 0}, {10, 20}}}, 0},
      {"a malformed number drops its pair", "PU5,5;PD10,20X;PD30,40;", {{{5, 5}, {30, 40}}}, 1},
      {"an unknown command drops a half pair", "PU5,5;PD10;LT1;30,40;", {{{5, 5}, {30, 40}}}, 1},
      {"pen up without a move keeps the run", "PU0,0;PD10,0;PU;PD10,10;", {{{0, 0}, {10, 0}, {10, 10}}}, 0},
      {"a vertical run and one back on itself",
       "PU0,0;PD0,100,0,200;PU;PA5,5;PD5,5;",
       {{{0, 0}, {0, 100}, {0, 200}}, {{5, 5}, {5, 5}}},
       0},
      {"an unfinished pair at the end is dropped", "PU0,0;PD10,10,20", {{{0, 0}, {10, 10}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No row expects -1, so a count that Import failed to hand back would show up as a failure.
    int skipped = -1;
    ExpectRuns(Import(c.input, &skipped), c.runs);
    EXPECT_EQ(skipped, c.skipped);
  }
}

// Relative moves sum beyond 32 bits without wrapping: the point is kept in a wide type.
TEST(HpglImport, RelativeMovesSumBeyondThirtyTwoBits) {
  // Each single number fits 32 bits; only the sums do not. X goes 2147483647, 4294967294,
  // 6442450941 and Y goes 0, -2147483648, -4294967296. At that size neighbouring doubles lie about
  // 1e-6 apart, so the tolerance in ExpectRuns still demands a practically exact result.
  ExpectRuns(Import("PU;PR2147483647,0;PD2147483647,-2147483648,2147483647,-2147483648;"),
             {{{2147483647.0, 0}, {4294967294.0, -2147483648.0}, {6442450941.0, -4294967296.0}}});
}

TEST(HpglImport, ReadsIntoAGivenListWithParents) {
  const std::vector<uint8_t> bytes = Bytes("PU0,0;PD10,0;");
  CShapeList root;
  CHpglReader reader(bytes);
  int skipped = 0;
  // This overload appends to the caller's list instead of returning one, and here the run must
  // have that list as its parent, unlike the runs checked in Import.
  reader.ImportHpgl(skipped, root);
  ASSERT_EQ(root.GetChildCount(), 1);
  EXPECT_EQ(root.GetHead()->GetParent(), &root);
}

std::vector<uint8_t> Fixture(const std::string& name) {
  // Binary mode keeps the line ends of the plot as they are on disk, which matters because the
  // reader treats them differently inside and outside a number.
  std::ifstream in(std::filesystem::path(VELNOR_TEST_HPGL_DIR) / name, std::ios::binary);
  // A missing file is reported by name and gives an empty vector, so the caller then fails on the
  // number of runs as well.
  EXPECT_TRUE(in.good()) << name;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Files written by GNU plotutils' graph (README.md beside them): the pen-down moves come in as
// drawn, the many other commands of a real plotter file are skipped.
TEST(HpglImport, PlotFilesOfARealPlottingProgram) {
  // Only the runs are compared. The number of skipped commands is left open, as Import is called
  // without the second argument.
  struct Case {
    const char* file;
    std::vector<Chain> runs;
  } cases[] = {
      {"square.plt", {{{2500, 2500}, {7500, 2500}, {7500, 7500}, {2500, 7500}, {2500, 2500}}}},
      {"two_runs.plt", {{{2000, 2000}, {5000, 6800}, {8000, 2000}}, {{3200, 3200}, {6800, 3200}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> bytes = Fixture(c.file);
    ExpectRuns(Import(std::string(bytes.begin(), bytes.end())), c.runs);
  }
}

// ---- File > Import > HPGL -----------------------------------------------------------------------

struct HpglCommand : ::testing::Test {
  HpglCommand() : doc(&host) { doc.OnNewDocument(); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path p = Home() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is used. An existing file of that name is overwritten.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string Remembered() { return host.settings.GetString(kSettingsSection, "VelnorHpglDir", "<none>"); }
  // The host has to be declared before the document, which receives its address: members are built
  // in this order and destroyed in the reverse one.
  fixtures::RecordingDocumentHost host;
  CVelnorDoc doc;
};

TEST_F(HpglCommand, AddsTheRunsAsOneSelectedGroupMovedByFiveMillimetres) {
  auto* before = new CmyPolyline;
  before->SetRectPts(CDPoint(0.0, 0.0), CDPoint(10.0, 10.0));
  doc.m_rootList->AddTail(before, 0);
  // The earlier shape is selected on purpose: the import must deselect it and keep it out of the
  // new group.
  before->Select(TRUE);
  host.hpglChoice = Write("two.plt", "PU0,0;PD100,0,100,100;PU1000,1000;PD1000,2000;");
  OnImportHpgl(doc);

  CShapeList& root = *doc.m_rootList;
  ASSERT_EQ(root.GetChildCount(), 2);
  EXPECT_EQ(before->GetSelectionState(), 0);
  auto* group = dynamic_cast<CShapeList*>(root.GetAt(1));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetSelectionState(), 1);
  ASSERT_EQ(group->GetChildCount(), 2);
  // The boxes of the runs, 5 mm right and 5 mm down.
  const CDRect first = group->GetAt(0)->GetBoundRect(0), second = group->GetAt(1)->GetBoundRect(0);
  // One millimetre is 100 units and Y grows upwards, so the move is +500 in X and -500 in Y. The
  // first run spans 0 to 100 both ways and lands at 500 to 600 and -500 to -400. The second,
  // vertical at X 1000 from Y 1000 to 2000, lands at X 1500 from 500 to 1500, with a box of no
  // width.
  EXPECT_NEAR(first.left, 500, 1e-6);
  EXPECT_NEAR(first.right, 600, 1e-6);
  EXPECT_NEAR(first.bottom, -500, 1e-6);
  EXPECT_NEAR(first.top, -400, 1e-6);
  EXPECT_NEAR(second.left, 1500, 1e-6);
  EXPECT_NEAR(second.right, 1500, 1e-6);
  EXPECT_NEAR(second.bottom, 500, 1e-6);
  EXPECT_NEAR(second.top, 1500, 1e-6);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(Remembered(), host.hpglChoice);
  // At least one view update is required; the exact number is left open.
  EXPECT_GE(host.viewUpdates, 1);

  // One undo step takes the whole import back.
  doc.UndoStep();
  EXPECT_EQ(doc.m_rootList->GetChildCount(), 1);
}

TEST_F(HpglCommand, StartsAtTheLastFileAndAddsNothingForAPlotWithoutPenDownMoves) {
  host.settings.SetString(kSettingsSection, "VelnorHpglDir", "/plots/last.plt");
  host.hpglChoice = Write("empty.plt", "IN;SP1;");
  OnImportHpgl(doc);
  // The dialog gets the full path of the last file, not just its folder.
  EXPECT_EQ(host.hpglInitialPaths, std::vector<std::string>{"/plots/last.plt"});
  EXPECT_EQ(doc.m_rootList->GetChildCount(), 0);
  EXPECT_FALSE(doc.IsUndoEnabled());
  EXPECT_FALSE(doc.IsModified());
  // The chosen path is remembered even though the plot added nothing and left no undo step.
  EXPECT_EQ(Remembered(), host.hpglChoice);
}

TEST_F(HpglCommand, CancelChangesNothingAndAFileThatCannotBeOpenedSaysWhy) {
  // No choice has been set in the host yet, which the stub answers as a cancelled dialog.
  OnImportHpgl(doc);  // cancelled
  EXPECT_EQ(Remembered(), "<none>");
  EXPECT_TRUE(host.messages.shown.empty());

  const std::string missing = (Home() / "gone.plt").string();
  host.hpglChoice = missing;
  OnImportHpgl(doc);
  ASSERT_EQ(host.messages.shown.size(), 1u);
  EXPECT_EQ(host.messages.shown[0].text,
            "The file could not be opened because of this error: \nNo such file or directory");
  EXPECT_EQ(host.messages.shown[0].style, MB_OK | MB_ICONWARNING);
  EXPECT_EQ(doc.m_rootList->GetChildCount(), 0);
  EXPECT_EQ(Remembered(), missing);  // remembered after a failed open too

  // This reaches the read failure instead of the open failure, and both must use the same message
  // text with the system's own reason after the line break.
  host.hpglChoice = Home().string();  // a folder opens but cannot be read
  OnImportHpgl(doc);
  ASSERT_EQ(host.messages.shown.size(), 2u);
  EXPECT_EQ(host.messages.shown[1].text, "The file could not be opened because of this error: \nIs a directory");
}

}  // namespace

namespace {

// The runs move into the design rather than being copied there: the saved design, and what undo
// brings back, are byte for byte what copies of the reader's runs pasted and grouped give, also
// beside a group and a selection that were there before.
TEST(HpglIntoDesign, SavesTheSameBytesAsPastingCopiesOfTheReadersRuns) {
  // The plot gives four runs: an open three-sided figure, a vertical line, a relative run and one
  // at negative coordinates. The relative one starts at 1000,2000 plus 50,50, so its vertices are
  // (1050,2050), (1030,2080) and (1070,2070).
  const std::vector<uint8_t> plot = Bytes(
      "IN;SP1;PA;PU0,0;PD100,0,100,100,0,100;PU1000,1000;PD1000,2000;PR;PU50,50;PD-20,30,40,-10;"
      "PA;PU-300,-300;PD-200,-250,-100,-300;SP0;");
  // Both documents get the same start: two polylines joined into one group, which is then
  // selected. A difference in the saved bytes can therefore only come from the import.
  const auto prepare = [](CVelnorDoc& doc) {
    CShapeList& root = *doc.m_rootList;
    auto* before = new CmyPolyline;
    before->SetRectPts(CDPoint(0.0, 0.0), CDPoint(10.0, 10.0));
    root.AddTail(before, 0);
    auto* other = new CmyPolyline;
    other->SetRectPts(CDPoint(40.0, 0.0), CDPoint(60.0, 30.0));
    root.AddTail(other, 0);
    root.Select(TRUE);
    root.GroupSelected();
    root.GetAt(0)->Select(TRUE);
  };

  fixtures::RecordingDocumentHost movedHost, copiedHost;
  CVelnorDoc moved(&movedHost), copied(&copiedHost);
  moved.OnNewDocument();
  copied.OnNewDocument();
  prepare(moved);
  prepare(copied);
  const std::vector<uint8_t> original = moved.SaveToBytes();

  ASSERT_TRUE(ImportHpglIntoDesign(moved, plot));
  {
    // The reader and its list end with this block, so the copied design is saved after the shapes
    // it was pasted from are gone.
    CHpglReader reader(plot);
    int skipped = 0;
    std::unique_ptr<CShapeList> runs = reader.ImportHpgl(skipped);
    copied.SaveUndoSnapshot();
    CShapeList& root = *copied.m_rootList;
    // Deselecting has to come before pasting, or GroupSelected would also take in the group that
    // prepare left selected.
    root.Select(FALSE);
    root.PasteChain(runs->GetHead());
    root.GroupSelected();
  }
  ASSERT_EQ(moved.m_rootList->GetChildCount(), 2);
  EXPECT_EQ(moved.SaveToBytes(), copied.SaveToBytes());

  moved.UndoStep();
  EXPECT_EQ(moved.SaveToBytes(), original);
  // A plot without pen-down runs leaves the design and its undo alone.
  EXPECT_FALSE(ImportHpglIntoDesign(moved, Bytes("IN;PU100,100;SP0;")));
  EXPECT_EQ(moved.SaveToBytes(), original);
  // The step of the first import was used up by UndoStep above, so a disabled undo shows that the
  // refused plot did not add one of its own.
  EXPECT_FALSE(moved.IsUndoEnabled());
}

}  // namespace
