// CPriceDlg: the "Price Calculator" dialog. It shows the price estimate's size line, breakdown
// and two notes as the document worked them out, and closes with OK; it changes nothing.
#pragma once

#include <string>

#include "dialogs/dialog_logic.h"
#include "document/document_host.h"

class CPriceDlg : public CDialogLogic {
 public:
  enum : int { IDD = 198 };
  enum : int {
    IDC_SIZE_TEXT = 1226,  // the size line
    IDC_BREAKDOWN = 1320,  // the items and the total, several lines
    IDC_NOTE_TAX = 1321,
    IDC_NOTE_CHANGE = 1322,
  };
  static constexpr const char* kCaption = "Price Calculator";

  explicit CPriceDlg(const PriceDialogTexts& texts);

  // The texts shown, cp1252; the breakdown keeps its tabs and CR LF line ends.
  std::string m_sizeText;
  std::string m_breakdown;
  std::string m_note1;
  std::string m_note2;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
};
