#include "app/view_printing.h"

#include <wx/print.h>

#include "app/app_dialogs.h"
#include "app/main_frame.h"
#include "app/velnor_app.h"
#include "app/velnor_printout.h"
#include "app/view/velnor_view.h"
#include "platform/message_box.h"
#include "resources/command_ids.h"

namespace {

PrintRunner& Runner() {
  static PrintRunner runner;
  return runner;
}

}  // namespace

void SetPrintRunner(PrintRunner runner) { Runner() = std::move(runner); }

CViewPrinting::CViewPrinting(CVelnorView& view, IMessageBox& messages) : m_view(view), m_messages(messages) {}

void CViewPrinting::Fail(const std::string& reason) {
  m_messages.Show(std::string(kPrintingFailedText) + reason, MB_OK | MB_ICONERROR, std::string());
}

void CViewPrinting::Run(int commandId) {
  m_lastJobPrinted = false;
  if (!m_view.GetDocument()) return;
  const bool preview = commandId == ID_FILE_PRINT_PREVIEW;
  CVelnorApp& app = theApp();

  // The options, once per job and before it: inside the toolkit's print operation a dialog
  // would run within its callbacks, and a preview draws its page again on every zoom.
  m_printDlg.m_preview = preview ? TRUE : FALSE;
  m_printDlg.m_onPrinter = [&app] { app.OnFilePrintSetup(wxGetActiveWindow()); };
  if (RunPrintOptionsDialog(m_printDlg) != IDOK) return;
  if (m_printDlg.m_scaleX == 0 || m_printDlg.m_scaleY == 0) return;
  PrintOptions options;
  options.fitToPage = m_printDlg.m_fitToPage;
  options.mirror = m_printDlg.m_mirror;
  options.printGrid = m_printDlg.m_printGrid;
  options.background = m_printDlg.m_background;
  options.scaleX = m_printDlg.m_scaleX;
  options.scaleY = m_printDlg.m_scaleY;

  const wxPageSetupDialogData& setup = app.PageSetupData();
  const CPrintJob::Margins margins{
      static_cast<double>(setup.GetMarginTopLeft().x), static_cast<double>(setup.GetMarginTopLeft().y),
      static_cast<double>(setup.GetMarginBottomRight().x), static_cast<double>(setup.GetMarginBottomRight().y)};
  auto job = std::make_shared<CPrintJob>(m_view, options, preview, margins);
  if (!job->Layout(PredictPrinterPage(app.PrintData(), preview))) {
    Fail(job->Error());
    return;
  }
  if (job->GetLayout().tooLarge) m_messages.Show(kPrintAreaLargerText, MB_OK | MB_ICONINFORMATION, kPrintSizeCaption);
  // Drawn before the job starts: a failure is told now, never a blank page reported printed.
  if (!job->Render()) {
    Fail(job->Error());
    return;
  }

  wxPrintDialogData printData(app.PrintData());
  if (preview) {
    // No second printout: the preview prints nothing itself (a print is its own job, with its
    // own options).
    auto* pv = new wxPrintPreview(new CVelnorPrintout(job), nullptr, &printData);
    if (!pv->IsOk()) {
      delete pv;
      Fail("the print preview is not available");
      return;
    }
    auto* frame = new wxPreviewFrame(pv, app.MainFrame(), "Print preview", wxDefaultPosition, wxSize(900, 700));
    *m_preview = Shown{frame, pv};
    frame->Bind(wxEVT_DESTROY, [tracked = m_preview, frame](wxWindowDestroyEvent& e) {
      if (e.GetEventObject() == frame && tracked->frame == frame) *tracked = Shown{};
      e.Skip();
    });
    frame->Centre();
    frame->Initialize();
    frame->Show();
    return;
  }

  CVelnorPrintout printout(job);
  bool printed = false;
  if (Runner()) {
    printed = Runner()(printout);
  } else {
    wxPrinter printer(&printData);
    // No print dialog was shown, so nobody cancelled: a cancelled job is the printing system's
    // refusal (no printer to print on), and is told as one.
    printed = printer.Print(app.MainFrame(), &printout, false);
    if (!printed && wxPrinter::GetLastError() == wxPRINTER_CANCELLED && job->Error().empty()) {
      Fail("no printer took the job");
      return;
    }
  }
  if (!printed) Fail(job->Error().empty() ? "the printer did not take the job" : job->Error());
  m_lastJobPrinted = printed;
}
