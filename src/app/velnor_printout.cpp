/*
 * Works out the printed page, renders the panel for it and draws the picture through the
 * printout's DC. PredictPrinterPage estimates the page from the print settings alone;
 * CPrintJob::Layout fits the panel to a page, and Render turns that layout into a bitmap it keeps.
 * CVelnorPrintout has the shared job prepare for the page the DC really has, then scales the
 * bitmap onto it. Layout must succeed before Render, which refuses an invalid layout.
 */
#include "app/velnor_printout.h"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/paper.h>

#include <new>

#include "app/view/velnor_view.h"

PrinterPage PredictPrinterPage(const wxPrintData& data, bool preview) {
  int dpi = 600;
  switch (data.GetQuality()) {
    case wxPRINT_QUALITY_HIGH:
      dpi = 1200;
      break;
    case wxPRINT_QUALITY_MEDIUM:
      dpi = 600;
      break;
    case wxPRINT_QUALITY_LOW:
      dpi = 300;
      break;
    case wxPRINT_QUALITY_DRAFT:
      dpi = 150;
      break;
    default:
      // The named qualities are negative numbers in wxWidgets; a positive value is itself the dpi,
      // and anything else keeps 600.
      if (data.GetQuality() > 0) dpi = data.GetQuality();
      break;
  }
  const wxPrintPaperType* paper =
      wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()) : nullptr;
  PrinterPage page{CSize{0, 0}, CSize{dpi, dpi}};
  if (preview) {
    // The preview takes the paper of its kind (A4 for a size of its own) in whole points.
    if (!paper && wxThePrintPaperDatabase) paper = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
    wxSize pt = paper ? paper->GetSizeDeviceUnits() : wxSize(595, 841);
    if (data.GetOrientation() == wxLANDSCAPE) std::swap(pt.x, pt.y);
    page.paper =
        CSize{wxRound(pt.x * static_cast<double>(dpi) / 72.0), wxRound(pt.y * static_cast<double>(dpi) / 72.0)};
    return page;
  }
  wxSize mm = data.GetPaperSize();
  if (mm.x <= 0 || mm.y <= 0) mm = paper ? paper->GetSizeMM() : wxSize(210, 297);
  if (data.GetOrientation() == wxLANDSCAPE) std::swap(mm.x, mm.y);
  // Truncates, where the preview rounds: A4 at 600 dpi gives 4960 by 7015 here, but 595 by 841
  // points give 4958 by 7008 there.
  const auto pixels = [dpi](int v) { return static_cast<int32_t>(v * static_cast<double>(dpi) / 25.4); };
  page.paper = CSize{pixels(mm.x), pixels(mm.y)};
  return page;
}

CPrintJob::CPrintJob(CVelnorView& view, const PrintOptions& options, bool preview, const Margins& margins)
    : m_view(view), m_options(options), m_preview(preview), m_margins(margins) {}

bool CPrintJob::Layout(const PrinterPage& page) {
  m_error.clear();
  m_page = page;
  m_printable =
      ComputePrintablePage(page.paper, page.dpi, m_margins.left, m_margins.top, m_margins.right, m_margins.bottom);
  m_layout = ComputePrintLayout(m_view.GetPanelSize(), m_printable.area, page.dpi, m_options);
  if (!m_layout.valid) {
    // The margins are tested first, because an empty printable area would otherwise be blamed on
    // the panel.
    m_error = m_printable.area.cx <= 0 || m_printable.area.cy <= 0 ? "the margins leave nothing of the page"
                                                                   : "the panel has no size that could be printed";
    return false;
  }
  return true;
}

bool CPrintJob::Render() {
  if (!m_layout.valid) return false;
  // The kept picture is matched by page alone, so repeated calls for one page render once.
  if (m_rendered && m_renderedPage == m_page) return true;
  // Dropped before drawing, so a failure leaves no old picture marked as valid and two page
  // bitmaps need not fit in memory together.
  m_rendered = false;
  m_bitmap = wxBitmap();
  PrintBitmap drawn;
  ++m_renderCount;
  if (!m_view.RenderPrintBitmap(m_layout, m_options, m_preview, drawn, m_error)) return false;
  try {
    // GL's rows run bottom-up; the page's top-down. Mirrored on the image: a page takes no
    // negative widths.
    wxImage image(drawn.width, drawn.height, false);
    if (!image.IsOk()) throw std::bad_alloc();
    unsigned char* rgb = image.GetData();
    const bool mirror = m_options.mirror != FALSE;
    for (int y = 0; y < drawn.height; ++y) {
      // With 100 rows, output row 0 reads source row 99. The cast comes first so that the product
      // is not computed in int.
      const uint8_t* row = drawn.rgba.data() + static_cast<size_t>(drawn.height - 1 - y) * drawn.width * 4;
      unsigned char* out = rgb + static_cast<size_t>(y) * drawn.width * 3;
      for (int x = 0; x < drawn.width; ++x) {
        const uint8_t* p = row + static_cast<size_t>(mirror ? drawn.width - 1 - x : x) * 4;
        out[x * 3] = p[0];
        out[x * 3 + 1] = p[1];
        out[x * 3 + 2] = p[2];
      }
    }
    // Frees the RGBA copy before the bitmap is made; at 4960 by 7015 it takes about 139 MB.
    // clear() would keep the memory.
    drawn.rgba = std::vector<uint8_t>();
    m_bitmap = wxBitmap(image);
  } catch (const std::bad_alloc&) {
    m_bitmap = wxBitmap();
  }
  if (!m_bitmap.IsOk()) {
    m_error = "there is not enough memory for the print bitmap";
    return false;
  }
  m_rendered = true;
  m_renderedPage = m_page;
  return true;
}

CVelnorPrintout::CVelnorPrintout(std::shared_ptr<CPrintJob> job) : wxPrintout("Velnor"), m_job(std::move(job)) {}

void CVelnorPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool CVelnorPrintout::HasPage(int page) { return page == 1; }

bool CVelnorPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (page != 1 || !dc) return false;
  int pw = 0, ph = 0, dx = 0, dy = 0;
  GetPageSizePixels(&pw, &ph);
  GetPPIPrinter(&dx, &dy);
  // Drawn for the page the job predicted; a printer that gives another page gets its own.
  if (!m_job->Prepare(PrinterPage{CSize{pw, ph}, CSize{dx, dy}})) return false;
  const wxBitmap& bitmap = m_job->GetBitmap();
  const PrintLayout& l = m_job->GetLayout();
  const PrintablePage& p = m_job->GetPrintable();
  // One logical unit a printer pixel of the paper, on the printer and in the preview alike.
  FitThisSizeToPaper(wxSize(pw, ph));
  double ux = 1, uy = 1;
  // Read after FitThisSizeToPaper, which sets this scale; it is multiplied below and restored
  // after drawing.
  dc->GetUserScale(&ux, &uy);
  // A picture drawn smaller than the layout's bitmap is scaled up to it.
  const double kx = static_cast<double>(l.bw) / bitmap.GetWidth();
  const double ky = static_cast<double>(l.bh) / bitmap.GetHeight();
  dc->SetUserScale(ux * kx, uy * ky);
  // The scale also multiplies positions, so they are divided by it first: with kx 2, an offset of
  // 300 is passed as 150 and lands at 300.
  dc->DrawBitmap(bitmap, wxRound((p.left + l.x0) / kx), wxRound((p.top + l.y0) / ky));
  dc->SetUserScale(ux, uy);
  ++m_pagesPrinted;
  return true;
}
