/*
 * Converts each dropped name to UTF-8 and runs the callback on it.
 */
#include "app/file_drop_target.h"

#include "app/wx_text.h"

bool CFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
  for (const wxString& f : files) m_open(WxToUtf8(f));
  return !files.empty();
}
