// The "Settings" sheet: the Display page's units and checks in mm and inch, what it hands to the
// view and when, the library folder of the Misc. page, and the change flags across runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/settings_pages.h"
#include "fake_controls.h"
#include "platform/settings_store.h"

namespace dialog_test {
namespace {

using P = CDispDlg;
using M = CMiscDlg;
using fixtures::FakeControls;
using fixtures::FakeSheet;

// Stands in for the view. It keeps a copy of each DisplayData it is handed, so a test can both
// count the applies and compare the values.
class ApplySink : public IPageNotifySink {
 public:
  int OnPageNotify(int, CShape*) override { return 0; }
  int OnDisplayApply(const DisplayData& d) override {
    applied.push_back(d);
    return 0;
  }
  // One entry per apply, oldest first. The sink outlives a single run, so the size keeps growing
  // across the runs of one Settings.
  std::vector<DisplayData> applied;
};

// Counts the SetString calls and passes them on to the in-memory store, so a written value can
// still be read back. The count goes up even when the same value is written again, which is how a
// needless write would show.
class CountingStore : public MemorySettingsStore {
 public:
  void SetString(const std::string& section, const std::string& key, const std::string& value) override {
    ++writes;
    MemorySettingsStore::SetString(section, key, value);
  }
  int writes = 0;
};

// Plays the folder dialog with a set answer and notes what it was opened with. The path is filled
// in only for IDOK, so with another answer the caller's string stays as it was.
class ScriptedPicker : public IFolderPicker {
 public:
  int BrowseForFolder(const std::string& title, const std::string& initial, std::string& path) override {
    titles.push_back(title);
    initials.push_back(initial);
    if (answer == IDOK) path = chosen;
    return answer;
  }
  int answer = IDOK;
  std::string chosen;
  std::vector<std::string> titles, initials;
};

// The program's kept pages and one run of the sheet after another on them.
struct Settings {
  // Runs the sheet on display; act plays the user. Returns whether the run changed something.
  bool Run(const DisplayData& display, const std::function<void(CPropertySheetModel&, FakeSheet&)>& act) {
    // The sheet and its fake controls are new for each run, while pages, sink, store and picker
    // belong to the struct. What carries over from one run to the next therefore comes from those
    // members.
    CSettingsSheet sheet(pages, display, &sink, store);
    FakeSheet fake(sheet.Model());
    pages.misc.SetFolderPicker(&picker);
    sheet.Model().Start();
    act(sheet.Model(), fake);
    // The fake ends with this function, so its messages are copied out for the checks that follow.
    // The assignment replaces the list, so it holds the last run's messages only.
    messages = fake.messages.shown;
    return sheet.Changed() != FALSE;
  }
  SettingsPages pages;
  ApplySink sink;
  CountingStore store;
  ScriptedPicker picker;
  std::vector<RecordingMessageBox::Shown> messages;
};

TEST(SettingsSheet, ShowsDisplayFirstAndMiscSecond) {
  Settings s;
  s.Run(DisplayData{}, [](CPropertySheetModel& m, FakeSheet& f) {
    EXPECT_EQ(m.GetCaption(), "Settings");
    EXPECT_EQ(f.Captions(), (std::vector<std::string>{"Display", "Misc."}));
    EXPECT_EQ(m.GetActiveIndex(), 0);
    EXPECT_FALSE(f.Page("Display").Visible(P::IDC_SHOW_TOOL_PATH));
    EXPECT_FALSE(f.Page("Display").Visible(P::IDC_ONLY_SELECTION));
    EXPECT_FALSE(f.Page("Display").Visible(P::IDC_GRID_OVER_ALL));
    m.PressCancel();
  });
}

TEST(SettingsSheet, LengthsShowInThePageUnitAndTypedOnesStoreMillimetres) {
  struct Case {
    int unit;  // 0 mm, 1 inch
    int id;
    const char* typed;
    // A pointer to member, so that one loop can read and overwrite whichever field the row is
    // about.
    double DisplayData::*field;
    double mm;
  };
  // The first row types the 0.5 that the page already shows after the switch to inch, and Apply is
  // expected to be enabled there too.
  const Case cases[] = {
      {1, P::IDC_GRID_X, "0.5", &DisplayData::m_gridPitchX, 12.7},
      {1, P::IDC_GRID_Y, "1", &DisplayData::m_gridPitchY, 25.4},
      {1, P::IDC_ORIGIN_X, "-0.25", &DisplayData::m_gridOriginX, -6.35},
      {0, P::IDC_SNAP_Y, "2.345", &DisplayData::m_snapPitchY, 2.35},
      {0, P::IDC_ORIGIN_Y, "10", &DisplayData::m_gridOriginY, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Settings s;
    const DisplayData before;
    s.Run(before, [&](CPropertySheetModel& m, FakeSheet& f) {
      FakeControls& page = f.Page("Display");
      if (c.unit == 1) {
        // The unit is switched before typing, and the lengths already on the page have to be
        // rewritten with it: the 12.7 of the mm rows reads 0.5 here.
        page.Click(P::IDC_UNIT_INCH);
        EXPECT_EQ(page.Text(P::IDC_GRID_X), "0.5");
        EXPECT_EQ(page.Text(P::IDC_SNAP_X), "0.05");
        EXPECT_EQ(page.Text(P::IDC_SNAP_UNIT), "inch");
      } else {
        EXPECT_EQ(page.Text(P::IDC_GRID_X), "12.7");
        EXPECT_EQ(page.Text(P::IDC_GRID_UNIT), "mm");
      }
      page.Type(c.id, c.typed);
      EXPECT_TRUE(m.IsApplyEnabled());
      EXPECT_TRUE(m.PressOK());
    });
    ASSERT_EQ(s.sink.applied.size(), 1u);
    // The expected data is the starting data with one field replaced. That field is first compared
    // with a tolerance, because the inch conversion may leave a rounding error, and then set to
    // the exact value so that the comparison of the whole struct tests the other fields strictly.
    DisplayData want = before;
    want.*c.field = c.mm;
    EXPECT_NEAR(s.sink.applied[0].*c.field, c.mm, 1e-9);
    s.sink.applied[0].*c.field = c.mm;
    EXPECT_TRUE(s.sink.applied[0] == want) << "each edit writes only its own field";
  }
}

// The limit applies to the stored hundredths of a millimetre, not to the typed text. 0.004 mm is
// above zero but rounds to 0.00, and 0.0001 inch is 0.00254 mm, which rounds to 0.00 as well. Both
// get the same message as a plain 0.
TEST(SettingsSheet, PitchesBelowAHundredthOfAMillimetreAreRefused) {
  struct Case {
    int unit;
    int id;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {0, P::IDC_GRID_X, "0", "Grid Size X must be > 0."},
      {0, P::IDC_GRID_Y, "0.004", "Grid Size Y must be > 0."},  // shown above 0, stored as 0
      {0, P::IDC_SNAP_X, "0", "Snap Size X must be > 0."},
      {1, P::IDC_SNAP_Y, "0.0001", "Snap Size Y must be > 0."},  // 0.002 mm
      {0, P::IDC_SNAP_X, "-1", "Snap Size X must be > 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Settings s;
    s.Run(DisplayData{}, [&](CPropertySheetModel& m, FakeSheet& f) {
      FakeControls& page = f.Page("Display");
      if (c.unit == 1) page.Click(P::IDC_UNIT_INCH);
      page.Type(c.id, c.typed);
      EXPECT_FALSE(m.PressOK()) << "the sheet stays open";
      EXPECT_EQ(m.GetActiveIndex(), 0);
      EXPECT_EQ(page.Focus(), c.id);
      EXPECT_EQ(page.AllSelected(), c.id);
      // A refused OK leaves the sheet open, so the run is ended by Cancel. The single message
      // expected below covers both presses, which means that Cancel must not complain about the
      // bad pitch again.
      m.PressCancel();
    });
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].text, c.message);
    EXPECT_EQ(s.messages[0].caption, "Input not valid !");
    EXPECT_EQ(s.messages[0].style, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(s.sink.applied.empty());
  }
  // 0.01 mm is the least pitch.
  Settings s;
  s.Run(DisplayData{}, [](CPropertySheetModel& m, FakeSheet& f) {
    f.Page("Display").Type(P::IDC_SNAP_X, "0.01");
    EXPECT_TRUE(m.PressOK());
  });
  EXPECT_EQ(s.sink.applied.size(), 1u);
}

// The "grid is snap" check is enabled only while snapping is on, and the snap pitches only while
// snapping is on and the grid is not used as the snap. A zero pitch is refused in the four
// combinations alike, also where its field is disabled.
TEST(SettingsSheet, SnapFieldsFollowTheSnapChecksAndAreValidatedWhenDisabled) {
  struct Case {
    int snapOn, gridIsSnap;
    bool gridIsSnapEnabled, snapEnabled;
  };
  const Case cases[] = {{1, 0, true, true}, {1, 1, true, false}, {0, 0, false, false}, {0, 1, false, false}};
  for (const Case& c : cases) {
    Settings s;
    DisplayData d;
    d.m_snapOn = c.snapOn;
    d.m_gridIsSnap = c.gridIsSnap;
    // The zero comes in with the data instead of being typed, since in three of the four rows the
    // user could not edit the field.
    d.m_snapPitchX = 0;  // from a file
    s.Run(d, [&](CPropertySheetModel& m, FakeSheet& f) {
      FakeControls& page = f.Page("Display");
      EXPECT_EQ(page.Enabled(P::IDC_GRID_IS_SNAP), c.gridIsSnapEnabled) << c.snapOn << c.gridIsSnap;
      EXPECT_EQ(page.Enabled(P::IDC_SNAP_X), c.snapEnabled) << c.snapOn << c.gridIsSnap;
      EXPECT_EQ(page.Enabled(P::IDC_SNAP_Y), c.snapEnabled) << c.snapOn << c.gridIsSnap;
      EXPECT_FALSE(m.PressOK());
      m.PressCancel();
    });
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].text, "Snap Size X must be > 0.");
  }
  // Ticking "Snap to grid" off disables the snap fields at once.
  Settings s;
  // The default data has snapping on, so a single click turns it off. Its snap pitches are valid,
  // so OK goes through although their fields are now disabled.
  s.Run(DisplayData{}, [](CPropertySheetModel& m, FakeSheet& f) {
    FakeControls& page = f.Page("Display");
    page.Click(P::IDC_SNAP_ON);
    EXPECT_FALSE(page.Enabled(P::IDC_SNAP_X));
    EXPECT_FALSE(page.Enabled(P::IDC_GRID_IS_SNAP));
    EXPECT_TRUE(m.PressOK());
  });
  ASSERT_EQ(s.sink.applied.size(), 1u);
  EXPECT_EQ(s.sink.applied[0].m_snapOn, 0);
}

// Follows the apply count and the change flag over four runs on the same pages. The count goes 1,
// 1, 2, 2: OK applies even without a change, Cancel does not. The flag goes true, false, false,
// true, so a change from an earlier run must not leak into the next.
TEST(SettingsSheet, ChangeFlagsStartClearEveryRun) {
  Settings s;
  EXPECT_TRUE(s.Run(DisplayData{}, [](CPropertySheetModel& m, FakeSheet& f) {
    f.Page("Display").Click(P::IDC_SHOW_GRID);
    EXPECT_TRUE(m.PressOK());
  }));
  ASSERT_EQ(s.sink.applied.size(), 1u);
  EXPECT_EQ(s.sink.applied[0].m_showGrid, 0);
  // The next run changes nothing: Cancel marks nothing, OK applies and marks nothing.
  EXPECT_FALSE(s.Run(DisplayData{}, [](CPropertySheetModel& m, FakeSheet&) { m.PressCancel(); }));
  EXPECT_FALSE(s.Run(DisplayData{}, [](CPropertySheetModel& m, FakeSheet&) { EXPECT_TRUE(m.PressOK()); }));
  EXPECT_EQ(s.sink.applied.size(), 2u);
  // Cancel after a change marks the design but applies nothing.
  EXPECT_TRUE(s.Run(DisplayData{}, [](CPropertySheetModel& m, FakeSheet& f) {
    f.Page("Display").Type(P::IDC_GRID_X, "5");
    m.PressCancel();
  }));
  EXPECT_EQ(s.sink.applied.size(), 2u);
}

// The unit belongs to the kept page and not to DisplayData, and it survives a Cancel. The second
// run is given 25.4 mm and opens in inch, so the grid field reads 1.
TEST(SettingsSheet, ThePageUnitStaysBetweenRuns) {
  Settings s;
  s.Run(DisplayData{}, [](CPropertySheetModel& m, FakeSheet& f) {
    f.Page("Display").Click(P::IDC_UNIT_INCH);
    m.PressCancel();
  });
  DisplayData d;
  d.m_gridPitchX = 25.4;
  s.Run(d, [](CPropertySheetModel& m, FakeSheet& f) {
    EXPECT_EQ(f.Page("Display").Check(P::IDC_UNIT_INCH), 1);
    EXPECT_EQ(f.Page("Display").Text(P::IDC_GRID_X), "1");
    m.PressCancel();
  });
}

TEST(SettingsSheet, TheLibraryFolderIsWrittenByTheDisplayApplyOnlyWhenChanged) {
  Settings s;
  // Seeds the store through the base class, past the counter, so that the writes counted later are
  // those of the sheet alone.
  s.store.MemorySettingsStore::SetString(kSettingsSection, kLibraryFolderKey, "/home/u/libs");
  s.picker.chosen = "/data/Bibliothek \xE4";
  s.Run(DisplayData{}, [&](CPropertySheetModel& m, FakeSheet& f) {
    // A failing ASSERT leaves only this lambda, and the checks after Run still execute.
    ASSERT_TRUE(f.Show("Misc."));
    FakeControls& misc = f.Page("Misc.");
    EXPECT_EQ(misc.Text(M::IDC_FOLDER), "/home/u/libs");
    misc.Click(M::IDC_CHANGE);
    EXPECT_EQ(misc.Text(M::IDC_FOLDER), "/data/Bibliothek \xE4");
    EXPECT_TRUE(m.IsApplyEnabled());
    EXPECT_TRUE(m.Apply());
    EXPECT_TRUE(m.IsCancelClose()) << "after an apply Cancel reads Close";
    EXPECT_FALSE(m.IsApplyEnabled());
    m.PressCancel();
  });
  EXPECT_EQ(s.picker.titles, std::vector<std::string>{"Select Library Folder"});
  EXPECT_EQ(s.picker.initials, std::vector<std::string>{"/home/u/libs"});
  // The control holds the letter as the single byte E4, while the store is expected to hold its
  // UTF-8 form, the two bytes C3 A4. The text is converted on its way into the store.
  EXPECT_EQ(s.store.GetString(kSettingsSection, kLibraryFolderKey), "/data/Bibliothek \xC3\xA4");
  // One write for Apply followed by Cancel: closing the sheet must not store the folder a second
  // time.
  EXPECT_EQ(s.store.writes, 1);
  // A cancelled picker and an unchanged run write nothing.
  s.picker.answer = IDCANCEL;
  // The picker still has a chosen path, but with IDCANCEL it does not hand it over. The folder
  // stays unchanged, and OK must leave the write count at 1.
  s.Run(DisplayData{}, [&](CPropertySheetModel& m, FakeSheet& f) {
    ASSERT_TRUE(f.Show("Misc."));
    f.Page("Misc.").Click(M::IDC_CHANGE);
    EXPECT_TRUE(m.PressOK());
  });
  EXPECT_EQ(s.store.writes, 1);
  // A typed folder is written too.
  s.Run(DisplayData{}, [&](CPropertySheetModel& m, FakeSheet& f) {
    ASSERT_TRUE(f.Show("Misc."));
    f.Page("Misc.").Type(M::IDC_FOLDER, "/x");
    EXPECT_TRUE(m.PressOK());
  });
  EXPECT_EQ(s.store.GetString(kSettingsSection, kLibraryFolderKey), "/x");
}

}  // namespace
}  // namespace dialog_test
