// Printing on real windows, never on a real printer: the printout put on a memory page at 150
// dpi and read back by its pixels (the panel in its colour where the layout puts it, a rectangle
// at its true size, the mirrored picture), File > Print with its options dialog once per job,
// the too-large message, every failure told, the print preview window, and the command line's
// print switches that print and end without showing the main window.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <array>
#include <filesystem>

#include "app/velnor_printout.h"
#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "app/view_printing.h"
#include "app/wx_text.h"
#include "core/shape_list.h"
#include "dialogs/my_print_dlg.h"
#include "dialogs/wx/dialog_runner.h"
#include "dialogs/wx/print_options_dlg.h"
#include "real_program_fixture.h"
#include "shapes/my_rect.h"

namespace velnor_test {
namespace {

using Rgb = std::array<int, 3>;
using D = CMyPrintDlg;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// An A4 page at 150 dpi: 1240 x 1754 pixels.
constexpr int kPageW = 1240, kPageH = 1754, kDpi = 150;

// The printout's page on a memory page, as the printer would take it: begin, page 1, end.
struct MemoryPage {
  wxImage image;
  bool printed = false;
};
MemoryPage PrintToMemory(wxPrintout& printout) {
  wxBitmap bitmap(kPageW, kPageH, 24);
  MemoryPage page;
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPPIPrinter(kDpi, kDpi);
    printout.SetPPIScreen(kDpi, kDpi);
    printout.SetPageSizePixels(kPageW, kPageH);
    printout.SetPaperRectPixels(wxRect(0, 0, kPageW, kPageH));
    printout.SetPageSizeMM(210, 297);
    printout.OnPreparePrinting();
    printout.OnBeginPrinting();
    page.printed = printout.OnPrintPage(1);
    printout.OnEndPrinting();
    printout.SetDC(nullptr);
  }
  page.image = bitmap.ConvertToImage();
  return page;
}

Rgb At(const wxImage& image, int x, int y) { return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}; }

Rgb RgbOf(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

// From the first to the last pixel other than colour along a row or a column.
int Extent(const wxImage& image, bool row, int at, int from, int to, Rgb colour) {
  int first = -1, last = -1;
  for (int i = from; i < to; ++i)
    if ((row ? At(image, i, at) : At(image, at, i)) != colour) {
      if (first < 0) first = i;
      last = i;
    }
  return first < 0 ? 0 : last - first;
}

class PrintTest : public RealProgramTest {
 protected:
  void TearDown() override {
    SetDialogDriver({});
    SetPrintRunner({});
    StopProgram();
  }
  // The program with a 100 x 50 mm panel and a 20 x 10 mm rectangle at (20, 10) mm.
  bool Start(const std::vector<std::string>& args = {}) {
    if (!StartProgram(args) || !PumpUntil([&] { return Frame()->IsShownOnScreen(); })) return false;
    Prepare(Doc());
    View().ResetView();
    return true;
  }
  static void Prepare(CVelnorDoc& doc) {
    doc.m_panelSize = CSize{10000, 5000};
    auto* r = new CmyRect;
    r->SetRectXYXY(2000, 1000, 4000, 2000);
    doc.m_rootList->AddTail(r, 0);
  }
  CViewCanvas& Canvas() { return *dynamic_cast<CViewCanvas*>(Frame()->ViewWindow()); }
  CVelnorView& View() { return Canvas().View(); }
  Rgb Panel() { return RgbOf(View().GetDocument()->GetPanelColor()); }

  static void Press(wxWindow* button) {
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
  }
  static void Tick(wxWindow& dialog, int id) {
    auto* check = wxDynamicCast(dialog.FindWindow(id), wxCheckBox);
    ASSERT_NE(check, nullptr);
    check->SetValue(!check->GetValue());
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetEventObject(check);
    e.SetInt(check->GetValue() ? 1 : 0);
    check->ProcessWindowEvent(e);
  }
  // The options dialog answered: act on it, then OK.
  void AnswerOptions(std::function<void(CPrintOptionsWindow&)> act) {
    SetDialogDriver([this, act = std::move(act)](wxDialog& dialog) {
      auto* window = dynamic_cast<CPrintOptionsWindow*>(&dialog);
      ASSERT_NE(window, nullptr);
      ++optionDialogs;
      act(*window);
      Press(window->FindWindow(wxID_OK));
    });
  }
  // Print jobs go to a memory page.
  void PrintToMemoryPages(bool answer = true) {
    SetPrintRunner([this, answer](wxPrintout& printout) {
      pages.push_back(PrintToMemory(printout));
      return answer && pages.back().printed;
    });
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& m : messages.shown) out.push_back(m.text);
    return out;
  }

  int optionDialogs = 0;
  std::vector<MemoryPage> pages;
};

TEST_F(PrintTest, PrintoutPutsThePanelAtItsSizeAndPlaceOnThePage) {
  ASSERT_TRUE(Start());
  PrintOptions options;
  options.background = TRUE;
  auto job = std::make_shared<CPrintJob>(View(), options, false, CPrintJob::Margins{});
  CVelnorPrintout printout(job);
  const MemoryPage page = PrintToMemory(printout);
  ASSERT_TRUE(page.printed) << job->Error();
  // 100 x 50 mm at 150 dpi: 591 x 295 pixels in a 592 x 296 bitmap, centred in the 1220 x 1734
  // printable area at (314, 719). The panel takes the bitmap's bottom-left: columns 314 to 904,
  // rows 720 to 1014.
  const PrintLayout& l = job->GetLayout();
  EXPECT_EQ((std::array<int, 6>{l.w, l.h, l.bw, l.bh, l.x0, l.y0}), (std::array<int, 6>{591, 295, 592, 296, 314, 719}));
  const Rgb panel = Panel();
  EXPECT_EQ(At(page.image, 800, 760), panel);
  EXPECT_EQ(At(page.image, 330, 1000), panel);
  EXPECT_EQ(At(page.image, 890, 730), panel);
  // The paper around it.
  for (auto [x, y] : {std::pair{300, 860}, {920, 860}, {600, 700}, {600, 1030}, {10, 10}})
    EXPECT_EQ(At(page.image, x, y), kWhite) << x << ", " << y;
  // The rectangle: 20 x 10 mm is 118.1 x 59.1 pixels, its left edge 118 pixels into the panel,
  // its bottom edge 59 pixels above the panel's.
  // Its black outline is 3 pixels wide, on the edges: 118 + 2 and 59 + 2 from outside to outside.
  EXPECT_NEAR(Extent(page.image, true, 926, 330, 890, panel), 120, 1);
  EXPECT_NEAR(Extent(page.image, false, 491, 730, 1005, panel), 61, 1);
  EXPECT_EQ(At(page.image, 432, 926), kBlack);
  EXPECT_EQ(At(page.image, 550, 926), kBlack);
  EXPECT_EQ(At(page.image, 420, 926), panel);
  EXPECT_NE(At(page.image, 433, 926), panel);
}

TEST_F(PrintTest, MirroredPrintIsThePlainOneFlippedInPlace) {
  ASSERT_TRUE(Start());
  PrintOptions options;
  options.background = TRUE;
  CVelnorPrintout plainPrintout(std::make_shared<CPrintJob>(View(), options, false, CPrintJob::Margins{}));
  const MemoryPage plain = PrintToMemory(plainPrintout);
  options.mirror = TRUE;
  CVelnorPrintout mirroredPrintout(std::make_shared<CPrintJob>(View(), options, false, CPrintJob::Margins{}));
  const MemoryPage mirrored = PrintToMemory(mirroredPrintout);
  ASSERT_TRUE(plain.printed && mirrored.printed);
  // The bitmap spans columns 314 to 905: column 314 + x of one is 905 - x of the other.
  int differing = 0;
  for (int y : {720, 800, 926, 1000, 1014})
    for (int x = 0; x < 592; ++x) differing += At(mirrored.image, 314 + x, y) != At(plain.image, 905 - x, y);
  EXPECT_EQ(differing, 0);
  // The rectangle moved to the right half, which the plain print leaves empty.
  EXPECT_NE(At(mirrored.image, 905 - 180, 926), Panel());
  EXPECT_EQ(At(plain.image, 905 - 180, 926), Panel());
  EXPECT_EQ(At(mirrored.image, 300, 860), kWhite);
}

TEST_F(PrintTest, PrintCommandAsksOnceThenPrintsWithTheOptions) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_FILE_PRINT));
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_FILE_PRINT_PREVIEW));
  AnswerOptions([](CPrintOptionsWindow& w) {
    EXPECT_EQ(WxToUtf8(w.GetTitle()), "Print");
    EXPECT_TRUE(w.FindWindow(D::IDC_PRINTER)->IsShown());
    Tick(w, D::IDC_FIT_TO_PAGE);
    EXPECT_FALSE(w.FindWindow(D::IDC_SCALE_X)->IsEnabled());
    Tick(w, D::IDC_BACKGROUND);
  });
  PrintToMemoryPages();
  Send(ID_FILE_PRINT);
  EXPECT_EQ(optionDialogs, 1);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(messages.shown.empty()) << Texts()[0];
  // Fitted into the page less the 6 mm margins (35 pixels at 150 dpi): 1150 pixels wide.
  const wxImage& image = pages[0].image;
  const Rgb panel = Panel();
  EXPECT_EQ(At(image, 60, 880), panel);
  EXPECT_EQ(At(image, 1180, 880), panel);
  EXPECT_EQ(At(image, 20, 880), kWhite);
  // The choices stay for the next job.
  const CMyPrintDlg& kept = Canvas().Printing().Dialog();
  EXPECT_TRUE(kept.m_fitToPage);
  EXPECT_TRUE(kept.m_background);
}

TEST_F(PrintTest, TooLargeScaleIsToldOnceAndThePageIsFilled) {
  ASSERT_TRUE(Start());
  AnswerOptions([](CPrintOptionsWindow& w) {
    auto* x = wxDynamicCast(w.FindWindow(D::IDC_SCALE_X), wxTextCtrl);
    ASSERT_NE(x, nullptr);
    x->SetValue("100");
  });
  PrintToMemoryPages();
  Send(ID_FILE_PRINT);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kPrintAreaLargerText);
  EXPECT_EQ(messages.shown[0].caption, kPrintSizeCaption);
  EXPECT_EQ(messages.shown[0].style, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
  // The width limited to the printable area, 1150 pixels between the 6 mm margins, the height at
  // its scale: the panel's outline runs from 35 to 1185.
  EXPECT_NEAR(Extent(pages[0].image, true, 860, 0, kPageW, kWhite), 1150, 2);
  EXPECT_EQ(At(pages[0].image, 35, 860), kBlack);
  EXPECT_EQ(At(pages[0].image, 600, 700), kWhite) << "the height keeps its scale";
}

TEST_F(PrintTest, CancelledOptionsStartNoJob) {
  ASSERT_TRUE(Start());
  SetDialogDriver([](wxDialog& dialog) { Press(dialog.FindWindow(wxID_CANCEL)); });
  PrintToMemoryPages();
  Send(ID_FILE_PRINT);
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintTest, EveryFailureIsToldNeverAPageReportedPrinted) {
  ASSERT_TRUE(Start());
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string message;
    size_t pages;
  } cases[] = {
      {"the printer refuses the job", [&] { PrintToMemoryPages(false); },
       std::string(kPrintingFailedText) + "the printer did not take the job", 1},
      {"paper that the margins use up",
       [&] {
         PrintToMemoryPages();
         theApp().PrintData().SetPaperId(wxPAPER_NONE);
         theApp().PrintData().SetPaperSize(wxSize(10, 10));
       },
       std::string(kPrintingFailedText) + "the margins leave nothing of the page", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    pages.clear();
    c.arrange();
    AnswerOptions([](CPrintOptionsWindow&) {});
    Send(ID_FILE_PRINT);
    EXPECT_EQ(pages.size(), c.pages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.message);
  }
  theApp().PrintData().SetPaperId(wxPAPER_A4);
  theApp().PrintData().SetPaperSize(wxSize(210, 297));
}

TEST_F(PrintTest, PreviewOpensItsWindowOnThePage) {
  ASSERT_TRUE(Start());
  AnswerOptions([](CPrintOptionsWindow& w) {
    EXPECT_EQ(WxToUtf8(w.GetTitle()), "Print preview");
    EXPECT_FALSE(w.FindWindow(D::IDC_PRINTER)->IsShown());
    Tick(w, D::IDC_BACKGROUND);
  });
  PrintToMemoryPages();
  Send(ID_FILE_PRINT_PREVIEW);
  EXPECT_EQ(optionDialogs, 1);
  auto* frame = dynamic_cast<wxPreviewFrame*>(Canvas().Printing().PreviewFrame());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
  EXPECT_EQ(WxToUtf8(frame->GetTitle()), "Print preview");
  wxPrintPreview* preview = Canvas().Printing().Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetCurrentPage(), 1);
  EXPECT_EQ(preview->GetPrintoutForPrinting(), nullptr);
  auto* printout = dynamic_cast<CVelnorPrintout*>(preview->GetPrintout());
  ASSERT_NE(printout, nullptr);
  // The window puts the page on its canvas, from the picture drawn once before it opened.
  ASSERT_TRUE(PumpUntil([&] { return printout->PagesPrinted() > 0; }));
  EXPECT_EQ(printout->Job().RenderCount(), 1);
  EXPECT_TRUE(printout->Job().IsPreview());
  // Another zoom puts the page there again, without drawing the picture again.
  const int shown = printout->PagesPrinted();
  preview->SetZoom(preview->GetZoom() == 100 ? 50 : 100);
  ASSERT_TRUE(PumpUntil([&] { return printout->PagesPrinted() > shown; }));
  EXPECT_EQ(printout->Job().RenderCount(), 1);
  EXPECT_TRUE(pages.empty()) << "a preview prints nothing";
  EXPECT_TRUE(messages.shown.empty());
  frame->Close(true);
  ASSERT_TRUE(PumpUntil([&] { return Canvas().Printing().PreviewFrame() == nullptr; }));
}

TEST_F(PrintTest, CommandLinePrintsTheDesignAndEndsWithoutItsWindow) {
  ASSERT_TRUE(Start());
  const std::filesystem::path file = std::filesystem::path(getenv("HOME")) / "printed.vnx";
  ASSERT_TRUE(Doc().OnSaveDocument(file));
  StopProgram();
  Doc().m_panelSize = CSize{1000, 1000};

  struct Case {
    std::vector<std::string> args;
    std::string printer;
  } cases[] = {
      {{"-p", file.string()}, ""},
      {{"-pt", file.string(), "Office", "driver", "port"}, "Office"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    pages.clear();
    optionDialogs = 0;
    bool hidden = false;
    std::string printer;
    CSize panel;
    Rgb colour{};
    AnswerOptions([](CPrintOptionsWindow& w) { Tick(w, D::IDC_BACKGROUND); });
    SetPrintRunner([&](wxPrintout& printout) {
      hidden = theApp().MainFrame() && !theApp().MainFrame()->IsShown();
      printer = WxToUtf8(theApp().PrintData().GetPrinterName());
      panel = Doc().m_panelSize;
      colour = Panel();
      pages.push_back(PrintToMemory(printout));
      return pages.back().printed;
    });
    EXPECT_FALSE(StartProgram(c.args)) << "the program ends after printing";
    EXPECT_EQ(theApp().CommandLineStatus(), std::optional<int>(0)) << "and says it succeeded";
    EXPECT_EQ(theApp().MainFrame(), nullptr);
    EXPECT_EQ(optionDialogs, 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(hidden) << "the main window never shows";
    EXPECT_EQ(printer, c.printer);
    EXPECT_EQ(panel, (CSize{10000, 5000})) << "the design of the file was printed";
    EXPECT_EQ(At(pages[0].image, 800, 760), colour);
    EXPECT_TRUE(messages.shown.empty());
    theApp().PrintData().SetPrinterName(wxString());
  }
  // A job the printer refuses ends the program with a failure status.
  AnswerOptions([](CPrintOptionsWindow&) {});
  SetPrintRunner([](wxPrintout&) { return false; });
  EXPECT_FALSE(StartProgram({"-p", file.string()}));
  EXPECT_EQ(theApp().CommandLineStatus(), std::optional<int>(1));
  EXPECT_FALSE(messages.shown.empty()) << "the failure is told";
  messages.shown.clear();
  // A design that does not open prints nothing.
  pages.clear();
  SetPrintRunner([&](wxPrintout&) {
    pages.push_back({});
    return true;
  });
  EXPECT_FALSE(StartProgram({"-p", (file.parent_path() / "missing.vnx").string()}));
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(messages.shown.empty()) << "the open failure is told";
}

}  // namespace
}  // namespace velnor_test
