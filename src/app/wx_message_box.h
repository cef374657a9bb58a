// Message boxes on screen: IMessageBox over wxMessageDialog, owned by the main window.
#pragma once

#include "platform/message_box.h"

class wxWindow;

class CWxMessageBox : public IMessageBox {
 public:
  // Shows a modal box; an empty caption gives the application's title, as the framework did.
  int Show(const std::string& text, unsigned style, const std::string& caption = {}) override;
};

// The wx dialog style of MB_* buttons and icons.
long WxStyleFromMessageBoxStyle(unsigned style);
// IDOK, IDCANCEL, IDYES or IDNO of a wx dialog result (wxID_OK ...).
int MessageBoxResultFromWx(int wxResult);
