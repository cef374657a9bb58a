// CTextPrPage, the "Enter text" page: a text object's text, height, letter and line spacing,
// alignments, fill colour, tool and font. In "Object properties" it edits the sheet's copy and
// tells the view; alone in the "Text properties" sheet of a newly placed text it edits the new
// object itself and tells nobody. It keeps no change mask: every apply writes all its fields.
//
// The text is typed in a multi-line edit shown in the chosen face at a fixed height and aligned
// as the text will be placed.
#pragma once

#include <string>

#include "dialogs/object_page.h"

// The system's font dialog: starts at font; true with font set to the user's choice (face,
// weight, italic; the other fields kept) when the user chose one.
class IFontChooser {
 public:
  virtual ~IFontChooser() = default;
  virtual bool ChooseFont(LOGFONT& font) = 0;
};

class CTextPrPage : public CObjectPage {
 public:
  enum { IDD = 181 };
  enum : int {
    IDC_TEXT = 104,
    IDC_HALIGN = 1030,
    IDC_TOOL = 1044,
    IDC_SELECT_FONT = 1054,
    IDC_VALIGN = 1202,
    IDC_COLOR = 1203,
    IDC_HEIGHT = 1206,
    IDC_LETTER_SPACING = 1207,
    IDC_LINE_SPACING = 1208,
    IDC_FONT_NAME = 1209,
  };
  // The height the edit shows the text at, kept in every font the page stores.
  static constexpr int kEditFontHeight = 25;
  // Lower heights cannot be engraved and give no usable font: the page refuses them.
  static constexpr double kMinTextHeight = 0.01;
  static constexpr const char* kHeightTooSmallText = "Enter a text height of at least 0.01 mm.";

  // text: a CmyText; tools may be null. notify: 1 tells the view at every apply, 0 nobody.
  CTextPrPage(CShape* text, CArray<CTool>* tools, int notify = 0)
      : CObjectPage(kTemplate, text, tools), m_notify(notify) {}

  // The font dialog behind "Select Font" (null: the button does nothing); it must outlive the page.
  void SetFontChooser(IFontChooser* chooser) { m_fontChooser = chooser; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // The text edit again, aligned as the horizontal alignment combo says, with the typed text and
  // the page's font at the edit's height.
  void RecreateTextEdit();
  // "Font: <face>".
  void ShowFontName();
  // The fill colour's entry, "No Fill" for a colour outside the table.
  void SelectColorEntry();

  int m_notify;
  std::string m_text;  // lines ended by CR LF
  LOGFONT m_font{};
  double m_height = 0;
  double m_letterSpacing = 0;
  double m_lineSpacing = 0;
  int m_hAlign = 0, m_vAlign = 0, m_color = 0, m_tool = 0;

  static const DialogTemplate kTemplate;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  void OnSelectFont();
  IFontChooser* m_fontChooser = nullptr;
  bool m_editMade = false;
};

// The "Text properties" sheet of a newly placed text: the text page alone on the object itself,
// telling nobody; whether the text joins the design is the view's choice after it closes.
class CTextPropertiesSheet {
 public:
  static constexpr const char* kCaption = "Text properties";
  static constexpr int kTreeWidth = 100;

  CTextPropertiesSheet(CShape& text, CArray<CTool>* tools, IFontChooser* fonts) : m_page(&text, tools, 0) {
    m_page.SetFontChooser(fonts);
    m_model.AddPage(&m_page);
  }
  CPropertySheetModel& Model() { return m_model; }
  CTextPrPage& Page() { return m_page; }

 private:
  CTextPrPage m_page;
  CPropertySheetModel m_model{kCaption};
};
