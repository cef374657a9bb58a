// Message boxes reach the user through this interface: wxMessageBox in the program, a recorder
// in tests. Texts are cp1252 like all model text.
#pragma once

#include <deque>
#include <string>
#include <vector>

// Buttons and icons, with the values the records of the framework used.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The text as a message box can show it on any screen: a run without blanks (a long path) longer
// than kMessageRunLimit keeps its start and end around "...", and runs longer than
// kMessageLineLength are broken into lines of that length. Other text is unchanged.
inline constexpr size_t kMessageLineLength = 80;
inline constexpr size_t kMessageRunLimit = 400;
std::string FitMessageText(const std::string& text);

class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  // Shows text (cp1252) with the caption and style; returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int Show(const std::string& text, unsigned style, const std::string& caption = {}) = 0;
};

// Records every message and answers from a script (IDOK, or the style's first button, when the
// script is empty).
class RecordingMessageBox : public IMessageBox {
 public:
  struct Shown {
    std::string text;
    unsigned style;
    std::string caption;
  };
  int Show(const std::string& text, unsigned style, const std::string& caption = {}) override;
  std::vector<Shown> shown;
  std::deque<int> answers;
};
