// The about box: version, the maker's web pages and mail addresses as links.
#pragma once

#include <wx/dialog.h>

class IShell;
class wxHyperlinkCtrl;

class CAboutDlg : public wxDialog {
 public:
  enum {
    IDD = 100,
    IDC_VERSION = 1301,
    IDC_VISIT = 1369,
    IDC_WEB_DE = 1386,
    IDC_MAIL_DE = 1387,
    IDC_WEB_US = 1388,
    IDC_MAIL_US = 1389
  };
  // Links open through shell (the desktop's browser and mail client).
  CAboutDlg(wxWindow* parent, IShell& shell);

  wxString m_versionText;
  wxString m_visitText;

 private:
  IShell& m_shell;
};

// The links' targets.
inline constexpr const char* kMakerWebGermany = "https://www.tellwyn-electronics.example/de/";
inline constexpr const char* kMakerMailGermany = "mailto:info@tellwyn-electronics.example";
inline constexpr const char* kMakerWebUsa = "https://www.tellwyn-electronics.example/us/";
inline constexpr const char* kMakerMailUsa = "mailto:sales-us@tellwyn-electronics.example";
