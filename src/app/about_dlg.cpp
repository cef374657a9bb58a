#include "app/about_dlg.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/tool_images.h"
#include "app/wx_text.h"
#include "platform/shell.h"

CAboutDlg::CAboutDlg(wxWindow* parent, IShell& shell) : wxDialog(parent, IDD, "About Velnor"), m_shell(shell) {
  m_versionText = wxString::Format("Velnor Quillet V%d.%d", 1, 3);
  m_visitText = "Please visit our Website for new version:";

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(ProgramIcon())), 0, wxALL, 10);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(this, IDC_VERSION, m_versionText), 0, wxBOTTOM, 6);
  texts->Add(new wxStaticText(this, IDC_VISIT, m_visitText), 0, wxBOTTOM, 6);
  // Three columns, so each row of the table must add exactly three controls: country, web link,
  // mail link. One control more or less would shift all that follow.
  auto* links = new wxFlexGridSizer(3, 6, 12);
  const struct {
    const char* country;
    int web, mail;
    const char *webUrl, *mailUrl;
  } rows[] = {{"Germany", IDC_WEB_DE, IDC_MAIL_DE, kMakerWebGermany, kMakerMailGermany},
              {"USA", IDC_WEB_US, IDC_MAIL_US, kMakerWebUsa, kMakerMailUsa}};
  for (const auto& r : rows) {
    links->Add(new wxStaticText(this, wxID_ANY, r.country), 0, wxALIGN_CENTER_VERTICAL);
    const wxString web = r.webUrl, mail = r.mailUrl;
    links->Add(new wxHyperlinkCtrl(this, r.web, web, web), 0, wxALIGN_CENTER_VERTICAL);
    // Mid(7) drops the seven characters of "mailto:" from the label, while the target keeps them;
    // a mail target must therefore start with that prefix.
    links->Add(new wxHyperlinkCtrl(this, r.mail, mail.Mid(7), mail), 0, wxALIGN_CENTER_VERTICAL);
  }
  texts->Add(links);
  head->Add(texts, 1, wxTOP | wxRIGHT, 10);
  top->Add(head);
  top->Add(new wxStaticText(this, wxID_ANY, "Copyright (C) Tellwyn Electronics. All rights reserved."), 0,
           wxLEFT | wxRIGHT | wxTOP, 10);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  // Return closes the box: OK is the default and has the focus, not the first link.
  ok->SetDefault();
  ok->SetFocus();
  // The desktop shell opens the links, so the program has one way out to the browser.
  Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent& e) { m_shell.OpenUrl(WxToUtf8(e.GetURL())); });
}
