#include "platform/message_box.h"

int RecordingMessageBox::Show(const std::string& text, unsigned style, const std::string& caption) {
  shown.push_back({text, style, caption});
  if (!answers.empty()) {
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  switch (style & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}
