// The view window's print commands: the print options dialog once per job, before the job, then
// the picture drawn for the page and printed, or shown in a print preview window. The dialog's
// choices stay with the view for the next job.
#pragma once

#include <functional>
#include <memory>

#include "dialogs/my_print_dlg.h"

class CVelnorView;
class IMessageBox;
class wxPrintout;
class wxPrintPreview;
class wxWindow;

// The text of the box when the scaled panel does not fit the page (its wording as it always was).
inline constexpr const char* kPrintAreaLargerText =
    "Print area is larger than paper size \nScale factors will be adjusted to feet page";
inline constexpr const char* kPrintSizeCaption = "Print size information";
// The start of every message of a job that failed.
inline constexpr const char* kPrintingFailedText = "Printing failed: ";

// Prints a printout in place of the printer; true when it was printed. Tests put a memory page
// here: no test may start a real print job.
using PrintRunner = std::function<bool(wxPrintout& printout)>;
void SetPrintRunner(PrintRunner runner);

class CViewPrinting {
 public:
  // Messages go through messages, which must outlive this object, as must view.
  CViewPrinting(CVelnorView& view, IMessageBox& messages);

  // ID_FILE_PRINT, ID_FILE_PRINT_DIRECT or ID_FILE_PRINT_PREVIEW.
  void Run(int commandId);
  // True when the last job that was run went to the printer (a preview prints nothing).
  bool LastJobPrinted() const { return m_lastJobPrinted; }
  // The print options, kept from one job to the next.
  CMyPrintDlg& Dialog() { return m_printDlg; }
  // The preview window of the last preview and its preview, while it is open.
  wxWindow* PreviewFrame() const { return m_preview->frame; }
  wxPrintPreview* Preview() const { return m_preview->preview; }

 private:
  void Fail(const std::string& reason);

  CVelnorView& m_view;
  IMessageBox& m_messages;
  CMyPrintDlg m_printDlg;
  bool m_lastJobPrinted = false;
  // Tracks the preview window, which destroys itself (and its preview).
  struct Shown {
    wxWindow* frame = nullptr;
    wxPrintPreview* preview = nullptr;
  };
  std::shared_ptr<Shown> m_preview = std::make_shared<Shown>();
};
