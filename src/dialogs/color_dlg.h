// CColorDlg, the "Color" page: the copy's line and fill colours, chosen in the system's colour
// dialog, and their transparencies (0 opaque to 255, the opposite of the stored alphas), with a
// preview. The sheet builds it but shows it on no sheet.
#pragma once

#include "dialogs/object_page.h"

// The system's colour dialog: starts at color; true with color set when the user chose one.
class IColorChooser {
 public:
  virtual ~IColorChooser() = default;
  virtual bool ChooseColor(COLORREF& color) = 0;
};

class CColorDlg : public CObjectPage {
 public:
  enum { IDD = 167 };
  enum : int {
    IDC_LINE_COLOR = 1970,
    IDC_FILL_COLOR,
    IDC_LINE_TRANSPARENCY_LABEL,
    IDC_LINE_TRANSPARENCY,
    IDC_FILL_TRANSPARENCY_LABEL,
    IDC_FILL_TRANSPARENCY,
    IDC_PREVIEW,
  };
  enum : uint32_t {
    CHANGED_LINE_COLOR = 0x1,
    CHANGED_FILL_COLOR = 0x2,
    CHANGED_LINE_TRANSPARENCY = 0x4,
    CHANGED_FILL_TRANSPARENCY = 0x8,
  };

  // chooser: the colour dialog (null: the colour buttons do nothing); it must outlive the page.
  CColorDlg(CShape* copy, IColorChooser* chooser) : CObjectPage(kTemplate, copy, nullptr), m_chooser(chooser) {}

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // The preview: the fill inside an outline in the line colour, each as its transparency shows
  // it over white.
  void OnPaintControl(int id, CDC& dc) override;

  COLORREF m_lineColor = 0, m_fillColor = 0;
  int m_lineTransparency = 0, m_fillTransparency = 0;  // 255 minus the alpha

  static const DialogTemplate kTemplate;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
  std::span<const ChangedField> HighlightedFields() const override;

 private:
  void Choose(COLORREF& color, uint32_t bit);
  IColorChooser* m_chooser;
};
