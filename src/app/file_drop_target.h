// Files dropped on the main window are opened, one after the other (the last one stays open).
#pragma once

#include <wx/dnd.h>

#include <functional>
#include <string>

class CFileDropTarget : public wxFileDropTarget {
 public:
  // open gets each dropped path (UTF-8).
  explicit CFileDropTarget(std::function<void(const std::string&)> open) : m_open(std::move(open)) {}
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

 private:
  std::function<void(const std::string&)> m_open;
};
