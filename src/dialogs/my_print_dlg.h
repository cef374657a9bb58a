// CMyPrintDlg, the print options dialog ("Print"; "Print preview" before a preview): fit to page
// keeping the aspect, mirror, the grid, the panel's colour and the X and Y scale factors, with a
// Printer button for the page and printer set-up. Its fields outlive each job, so the choices stay
// for the next print.
#pragma once

#include <functional>

#include "dialogs/dialog_logic.h"

// The message of a scale factor that is a number but not a usable factor.
inline constexpr const char* kEnterScaleFactorText = "Enter a scale factor greater than 0.";

class CMyPrintDlg : public CDialogLogic {
 public:
  enum { IDD = 174 };
  // Control ids.
  enum : int {
    IDC_PRINTER = 1034,
    IDC_FIT_TO_PAGE = 1108,
    IDC_MIRROR = 1109,
    IDC_SCALE_X = 1110,
    IDC_SCALE_Y = 1111,
    IDC_PRINT_GRID = 1112,
    IDC_SCALE_X_LABEL = 1113,
    IDC_SCALE_Y_LABEL = 1114,
    IDC_BACKGROUND = 1324,
  };

  CMyPrintDlg();

  // The scale fields follow the fit check; a preview hides the Printer button.
  BOOL OnInitDialog() override;
  // Cancel keeps the choices the dialog was opened with, also after a refused OK.
  void OnCancel() override;
  // "Print preview" for a preview, else "Print".
  const char* GetCaption() const;

  BOOL m_fitToPage = FALSE;
  BOOL m_mirror = FALSE;
  BOOL m_printGrid = FALSE;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  BOOL m_preview = FALSE;  // set by the view for a print preview
  BOOL m_background = FALSE;
  // The Printer button: the printer and page set-up, run while the dialog stays open.
  std::function<void()> m_onPrinter;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  // Enables the scale fields and their labels unless the fit check is checked.
  void EnableScaleFields();

  struct Choices {
    BOOL fitToPage, mirror, printGrid, background;
    double scaleX, scaleY;
  };
  Choices m_opened{};  // the choices when the dialog was opened
};
