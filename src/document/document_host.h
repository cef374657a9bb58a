// Everything the document reaches that is not headless: the dialogs it opens, the file dialog of
// the HPGL import, the views, the shell (browser and mail), the settings and the message boxes.
// The program implements it over its windows; tests use a recording stub.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/tool.h"
#include "core/units.h"
#include "document/array_settings.h"
#include "ordering/order_sheet.h"
#include "platform/clipboard.h"
#include "platform/compat.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "platform/shell.h"

class CShape;
class COrder;

// How one run of the panel properties dialog ended.
enum PanelDialogResult : int {
  PANEL_DLG_OK = 1,
  PANEL_DLG_CANCEL = 2,
  PANEL_DLG_OPEN_EXISTING = 3,  // "Open an existing drawing"
  PANEL_DLG_EXIT = 4,           // the user chose to end the program
};

// The values the panel properties dialog shows and returns. Lengths in mm.
struct PanelDialogValues {
  double m_widthMm = 160;
  double m_heightMm = 100;
  double m_thicknessMm = 0;           // 0: none chosen yet
  std::array<double, 8> m_radiiMm{};  // X1, Y1, X2, Y2, X3, Y3, X4, Y4
  int m_materialId = 1;               // id in g_materialTable
  int m_colorId = 5;                  // id in the material's colour list
  std::string m_comment;              // cp1252, the panel comment
  BOOL m_symmetricXY = 1;
  BOOL m_identicalCorners = 1;
  int m_unitIndex = 1;  // 0 mm, 1 inch
};

// The pages of the "Object properties" sheet, in the order the sheet is to show them.
enum ObjectPage : int {
  PAGE_TEXT,        // "Enter text"
  PAGE_LINE_SIZE,   // "Size" of a line
  PAGE_RECT_SIZE,   // "Size" of a box: rectangle, ellipse, arc, group
  PAGE_TYPE,        // "Type"
  PAGE_TOOL,        // "Tool"
  PAGE_PROTECTION,  // "Protection"
};

// Modes of the library dialog.
constexpr int LIBDLG_ADD = 1;
constexpr int LIBDLG_PLACE = 2;
constexpr int LIBDLG_REPLACE = 4;

// Fields of LibraryDialogRequest::m_changedMask the user changed.
constexpr int LIBCHANGE_PIN_X = 0x1;
constexpr int LIBCHANGE_PIN_Y = 0x2;
constexpr int LIBCHANGE_UNIT = 0x4;

// One run of the library dialog: what the opener gives, and what OK gives back.
struct LibraryDialogRequest {
  int m_mode = LIBDLG_PLACE;
  // Add: the design's group to add. Replace: the design's library object. Place: null.
  CShape* m_object = nullptr;
  double m_pinXMm = 0;  // place: the clicked point; replace: filled by the dialog
  double m_pinYMm = 0;
  std::string m_lastPlacedName;  // place: the member to preselect (member:library)
  // After OK in place or replace mode: the new object made from the chosen member, or null when
  // the replace dialog kept the object it was given.
  std::unique_ptr<CShape> m_newObject;
  int m_changedMask = 0;  // LIBCHANGE_* bits
  int m_unitIndex = 1;    // 0 mm, 1 inch
};

// The texts of the price dialog (cp1252).
struct PriceDialogTexts {
  std::string m_sizeText;
  std::string m_breakdown;
  std::string m_note1;
  std::string m_note2;
};

class IDocumentHost {
 public:
  virtual ~IDocumentHost() = default;

  // ---- Services ---------------------------------------------------------------------------
  // The message boxes, the shell (browser, mail client) and the user's settings.
  virtual IMessageBox& Messages() = 0;
  virtual IShell& Shell() = 0;
  virtual ISettingsStore& Settings() = 0;
  // Redraws every view of the document.
  virtual void UpdateAllViews() = 0;
  // The system clipboard; null where there is none.
  virtual IClipboard* Clipboard() { return nullptr; }

  // ---- Panel properties ---------------------------------------------------------------------
  // Runs the panel properties dialog once on values; returns how it ended.
  virtual PanelDialogResult RunPanelDialog(PanelDialogValues& values) = 0;
  // The view resets its projection and zooms to the whole panel (after the panel dialog's OK).
  virtual void ResetViewAndZoomAll() = 0;
  // Runs File > Open (prompt, file dialog and open) and returns when it is done.
  virtual void RunFileOpen() = 0;
  // Runs File > Save (Save As for a design without a file); TRUE when the design was saved.
  virtual BOOL RunFileSave() = 0;
  // Ends the program the way File > Exit does, with its save prompt, once the running command
  // has returned.
  virtual void ExitProgram() = 0;

  // ---- Object properties --------------------------------------------------------------------
  // Runs the "Object properties" sheet with these pages on a copy of the primary selection.
  // The pages reach the view through its page notifications while the sheet runs.
  virtual void RunObjectPropertiesSheet(CShape& copy, const std::vector<ObjectPage>& pages, CArray<CTool>& tools,
                                        LengthUnit unit) = 0;
  // Runs the D-hole dialog in editing mode on a copy.
  virtual void RunDHoleDialog(CShape& copy, CArray<CTool>& tools) = 0;
  // Runs the view's hole dialog in editing mode on a copy of a hole macro; thickness and pin in mm.
  virtual void RunHoleDialog(CShape& copy, double thicknessMm, const CDPoint& pinMm) = 0;

  // ---- Library ------------------------------------------------------------------------------
  // TRUE when a library folder is set, after asking for one when none is.
  virtual BOOL EnsureLibraryFolder() = 0;
  // Runs the library dialog; returns IDOK or IDCANCEL.
  virtual int RunLibraryDialog(LibraryDialogRequest& request) = 0;

  // ---- Array placement, price, order --------------------------------------------------------
  // Runs the array-placement dialog on the document's settings; TRUE on OK.
  virtual BOOL RunArrayDialog(ArrayDlgSettings& settings) = 0;
  // Shows the price dialog with its texts until the user closes it.
  virtual void ShowPriceDialog(const PriceDialogTexts& texts) = 0;
  // Runs the order sheet on a copy of the order, showing the price (dollars, without the
  // surcharge) and starting on firstPage; TRUE on OK.
  virtual BOOL RunOrderSheet(COrder& order, double price, OrderSheetPage firstPage) = 0;

  // ---- HPGL import --------------------------------------------------------------------------
  // The open-file dialog for "*.plt" starting at initialPath (UTF-8); TRUE with chosenPath set
  // when the user chose a file.
  virtual BOOL ChooseHpglFile(const std::string& initialPath, std::string& chosenPath) = 0;
};
