// What the order sheet's pages need of their controls, addressed by template id: texts in and
// out, visibility, combo rows, focus. The program implements it over the real controls of one
// page; tests keep each id's state in a fake. Texts are cp1252 with CR LF line ends, as the order
// stores them; the implementation converts for display.
#pragma once

#include <cstdint>
#include <string>

class IMessageBox;

class IOrderControls {
 public:
  virtual ~IOrderControls() = default;
  // Sets the control's text without reporting it as a change by the user.
  virtual void SetText(int id, const std::string& text) = 0;
  virtual std::string GetText(int id) const = 0;
  virtual void Show(int id, bool show) = 0;
  // Combo rows: emptied, appended in order, and the selected row (-1 none).
  virtual void ResetContent(int id) = 0;
  virtual void AddString(int id, const std::string& text) = 0;
  virtual void SetCurSel(int id, int index) = 0;
  virtual int GetCurSel(int id) const = 0;
  // Keyboard focus to the control, its whole text selected.
  virtual void SetFocus(int id) = 0;
  virtual void SelectAll(int id) = 0;
};

// The message of an integer field whose text is no integer.
inline constexpr const char* kMsgEnterInteger = "Enter an integer.";

// The integer a field's text holds: blanks and tabs around it are allowed, anything else, and a
// value beyond 32 bits, is not. False when the text is no integer.
bool ParseFieldInt(const std::string& text, int& out);

// One transfer between a page's values and its controls, in either direction. Reading stops at
// the first integer field that holds no integer: loudly (the message, focus on the field) or,
// while the user is still typing, silently. Fields before it keep what was read.
class OrderDataExchange {
 public:
  OrderDataExchange(IOrderControls& controls, IMessageBox* messages, bool saveAndValidate, bool silent = false)
      : m_controls(controls), m_messages(messages), m_save(saveAndValidate), m_silent(silent) {}

  void Text(int id, std::string& value);
  void Int(int id, int32_t& value);
  // Writes only; reading leaves value as it is (captions, computed texts).
  void Shown(int id, const std::string& value);
  // False once a field failed; later fields are then left alone.
  bool Ok() const { return m_ok; }
  bool IsSaving() const { return m_save; }

 private:
  IOrderControls& m_controls;
  IMessageBox* m_messages;
  bool m_save;
  bool m_silent;
  bool m_ok = true;
};
