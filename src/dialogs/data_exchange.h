// The data exchange between a dialog's fields and its controls. Numbers are shown and read
// without the locale: a double is shown as "%.15g" would show it in the C locale, and a typed one
// is read after skipping blanks and tabs, with nothing but blanks and tabs allowed after it.
#pragma once

#include <string>
#include <string_view>

#include "platform/compat.h"

class CDialogLogic;
class IControls;

// The messages of fields that do not parse or lie outside their range.
inline constexpr const char* kEnterNumberText = "Enter a number.";
inline constexpr const char* kEnterIntegerText = "Enter an integer.";

class CDataExchange {
 public:
  CDataExchange(CDialogLogic& dialog, BOOL saveAndValidate) : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CDialogLogic& Dialog() const { return m_dialog; }
  IControls& Controls() const;
  // Shows text, gives control id the focus with its whole text selected and stops the exchange
  // (the exchange's caller gets FALSE).
  [[noreturn]] void Fail(int id, const std::string& text);

 private:
  CDialogLogic& m_dialog;

 public:
  const BOOL m_bSaveAndValidate;  // TRUE: from the controls into the fields
};

// The exchange stops by this exception; UpdateData catches it.
struct CDataExchangeStop {};

// The text of a double as the dialogs show it ("%.15g": 0.787, 6.299, 3, 1e+20).
std::string FormatDialogDouble(double value);
// A typed double: blanks and tabs around it, a decimal number with an optional exponent, and
// nothing else. A result of 0 counts only when the text starts with '0' ("", "-0" and ".0" fail);
// infinite and NaN results fail.
bool ParseDialogDouble(std::string_view text, double& value);
// A typed int with the same rules, within the int range.
bool ParseDialogInt(std::string_view text, int& value);

void DDX_Text(CDataExchange& dx, int id, std::string& value);
void DDX_Text(CDataExchange& dx, int id, double& value);
void DDX_Text(CDataExchange& dx, int id, int& value);
// A check box as 0 or 1.
void DDX_Check(CDataExchange& dx, int id, int& value);
// A radio group by its first button: the index of the checked button, -1 when none is; loading
// an index outside the group clears every button.
void DDX_Radio(CDataExchange& dx, int firstId, int& value);
// A combo box's selection, -1 for none.
void DDX_CBIndex(CDataExchange& dx, int id, int& value);
// Range checks right after the field's exchange; outside [min, max] the field fails.
void DDV_MinMaxDouble(CDataExchange& dx, int id, double value, double min, double max);
void DDV_MinMaxInt(CDataExchange& dx, int id, int value, int min, int max);
