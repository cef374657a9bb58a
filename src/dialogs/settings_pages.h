// The "Settings" sheet: the "Display" page (grid, snap and the page's own unit) and the "Misc."
// page (the object-library folder). The pages live as long as the program, so the page unit
// stays between openings; the sheet clears their change flags each time it opens, so a run in
// which nothing changed marks nothing. The "Edit" and "Tools" pages, which no sheet shows, are not
// built.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/property_sheet.h"
#include "document/display_settings.h"
#include "document/page_notify.h"

class ISettingsStore;

// The folder picker, over the desktop's folder dialog in the program.
class IFolderPicker {
 public:
  virtual ~IFolderPicker() = default;
  // Asks for a folder starting at initial (cp1252); IDOK with path set, IDCANCEL, or -1 for a
  // choice that names no folder.
  virtual int BrowseForFolder(const std::string& title, const std::string& initial, std::string& path) = 0;
};

// The settings value of the library folder (section "Settings").
inline constexpr const char* kLibraryFolderKey = "Library Folder";

class CDispDlg : public CPropertyPageLogic {
 public:
  enum { IDD = 107 };
  enum : int {
    IDC_SHOW_GRID = 1020,
    IDC_GRID_X = 1022,
    IDC_SNAP_ON = 1023,
    IDC_SNAP_X = 1024,
    IDC_GRID_IS_SNAP = 1025,
    IDC_ORIGIN_X = 1026,
    IDC_ORIGIN_Y = 1027,
    IDC_GRID_Y = 1028,
    IDC_SNAP_Y = 1029,
    IDC_ONLY_SELECTION = 1092,
    IDC_UNIT_INCH = 1120,
    IDC_UNIT_MM = 1150,
    IDC_GRID_OVER_ALL = 1167,
    IDC_SHOW_TOOL_PATH = 1168,
    IDC_GRID_UNIT = 1199,
    IDC_ORIGIN_UNIT = 1200,
    IDC_SNAP_UNIT = 1201,
  };
  static constexpr double kMinPitchMm = 0.01;

  CDispDlg();

  // The block shown (in mm) and handed back; the view reads GetSettings when the page applies.
  void SetSettings(const DisplayData& data);
  const DisplayData* GetSettings() const { return &m_data; }
  // What applying the page does with its block: the view takes it.
  void SetApplyHandler(std::function<void()> apply) { m_apply = std::move(apply); }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // Unit 0 mm, 1 inch: the lengths shown anew, the snap fields enabled as snapping allows.
  void SetUnit(int unit);
  // FALSE, after the message with the focus on the field, for a grid or snap pitch below a
  // hundredth of a millimetre (as stored, not as shown).
  BOOL Validate();
  // A double click on the page counts as a change.
  void OnLButtonDblClk();

  DisplayData m_shown;  // lengths in the page's unit
  DisplayData m_data;   // lengths in mm
  BOOL m_changed = FALSE;
  int m_unit = 0;
  int m_showToolPath = 0;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  void MarkChanged();
  std::function<void()> m_apply;
};

class CMiscDlg : public CPropertyPageLogic {
 public:
  enum { IDD = 162 };
  enum : int { IDC_CHANGE = 1034, IDC_FOLDER = 1249 };
  static constexpr int kFolderChanged = 0x1;

  CMiscDlg();
  // The picker "Change" opens; must outlive the page's runs (null: the button does nothing).
  void SetFolderPicker(IFolderPicker* picker) { m_picker = picker; }

  BOOL OnApply() override;
  void OnBnClickedChange();

  int m_changeFlags = 0;
  std::string m_libraryFolder;  // cp1252

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  IFolderPicker* m_picker = nullptr;
};

// The pages the program keeps between runs of the sheet.
struct SettingsPages {
  CDispDlg display;
  CMiscDlg misc;
};

// One run of the sheet on the kept pages: the Display page loaded with the design's block, the
// Misc page with the settings' folder. Applying the Display page hands its block to sink and
// writes a changed folder to the settings.
class CSettingsSheet {
 public:
  static constexpr const char* kCaption = "Settings";
  static constexpr int kTreeWidth = 100;

  // All must outlive the sheet; sink may be null (nothing takes the block).
  CSettingsSheet(SettingsPages& pages, const DisplayData& display, IPageNotifySink* sink, ISettingsStore& settings);
  ~CSettingsSheet();

  CPropertySheetModel& Model() { return m_model; }
  // TRUE once the Display page changed something in this run, whatever button ended it.
  BOOL Changed() const { return m_pages.display.m_changed; }

 private:
  void ApplyDisplay();

  SettingsPages& m_pages;
  IPageNotifySink* m_sink;
  ISettingsStore& m_settings;
  CPropertySheetModel m_model{kCaption};
};

extern const DialogTemplate kDispTemplate;
extern const DialogTemplate kMiscTemplate;
