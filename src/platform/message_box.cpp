/*
 * Answers message boxes from a queue, or with a default once it is empty, and shortens and wraps
 * long unbroken runs of text for display.
 */
#include "platform/message_box.h"

#include <algorithm>

int RecordingMessageBox::Show(const std::string& text, unsigned style, const std::string& caption) {
  shown.push_back({text, style, caption});
  if (!answers.empty()) {
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // The low four bits hold the buttons; masking removes the icon.
  switch (style & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

std::string FitMessageText(const std::string& text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
    if (end == at) {
      out.push_back(text[at++]);
      continue;
    }
    std::string run = text.substr(at, end - at);
    if (run.size() > kMessageRunLimit) {
      // Keeps 198 characters from each end, so a cut run has 399 and fills five lines.
      const size_t keep = (kMessageRunLimit - 3) / 2;
      run = run.substr(0, keep) + "..." + run.substr(run.size() - keep);
    }
    for (size_t i = 0; i < run.size(); i += kMessageLineLength) {
      if (i > 0) out.push_back('\n');
      out.append(run, i, kMessageLineLength);
    }
    at = end;
  }
  return out;
}
