// One print job of the view: the options it was asked for, the page it was laid out for and the
// picture drawn for it, which a preview shows again on every repaint; and the printout that puts
// that picture on the page, one page per job.
#pragma once

#include <wx/bitmap.h>
#include <wx/prntbase.h>

#include <memory>
#include <string>

#include "app/view/print_layout.h"

class CVelnorView;
class wxPrintData;

// A page as the printer gives it: the paper in printer pixels and the printer's resolution.
struct PrinterPage {
  CSize paper;
  CSize dpi;
  friend bool operator==(const PrinterPage&, const PrinterPage&) = default;
};

// The page that a print (or a preview) with this print data gets on this platform: the paper by
// its size and orientation, at the resolution of its quality. A printer that gives another page
// has the picture drawn again for it.
PrinterPage PredictPrinterPage(const wxPrintData& data, bool preview);

class CPrintJob {
 public:
  // Margins in millimetres: left, top, right, bottom.
  struct Margins {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  CPrintJob(CVelnorView& view, const PrintOptions& options, bool preview, const Margins& margins);

  // Lays the panel out on page; false (with Error) when there is nothing to print on it.
  bool Layout(const PrinterPage& page);
  // Draws the picture for the page laid out, unless it was drawn for that page already; false
  // with Error when it could not be drawn.
  bool Render();
  // Layout and Render for page.
  bool Prepare(const PrinterPage& page) { return Layout(page) && Render(); }

  const PrintLayout& GetLayout() const { return m_layout; }
  const PrintablePage& GetPrintable() const { return m_printable; }
  // The picture, mirrored when asked; its size may be below the layout's bitmap (the page scales
  // it up).
  const wxBitmap& GetBitmap() const { return m_bitmap; }
  bool IsPreview() const { return m_preview; }
  const std::string& Error() const { return m_error; }
  // How often the picture was drawn (a preview's repaints draw none).
  int RenderCount() const { return m_renderCount; }

 private:
  CVelnorView& m_view;
  PrintOptions m_options;
  bool m_preview;
  Margins m_margins;
  PrinterPage m_page{};
  PrintablePage m_printable;
  PrintLayout m_layout;
  bool m_rendered = false;
  PrinterPage m_renderedPage{};
  wxBitmap m_bitmap;
  std::string m_error;
  int m_renderCount = 0;
};

class CVelnorPrintout : public wxPrintout {
 public:
  explicit CVelnorPrintout(std::shared_ptr<CPrintJob> job);

  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool HasPage(int page) override;
  // The job's picture, centred in the printable area, one printer pixel to a pixel; false (the
  // job ends) when there is no picture.
  bool OnPrintPage(int page) override;

  CPrintJob& Job() { return *m_job; }
  // Pages put on a page so far.
  int PagesPrinted() const { return m_pagesPrinted; }

 private:
  std::shared_ptr<CPrintJob> m_job;
  int m_pagesPrinted = 0;
};
