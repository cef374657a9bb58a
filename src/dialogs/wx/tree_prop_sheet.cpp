/*
 * Shows a property sheet model as a window with one treebook page for each model page. The model
 * decides and the window follows: page changes, OK, Apply and Cancel are passed to it, and its
 * state observer refreshes the buttons. The model must outlive the window.
 */
#include "dialogs/wx/tree_prop_sheet.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

#include "dialogs/wx/dialog_runner.h"

CTreePropSheet::CTreePropSheet(wxWindow* parent, CPropertySheetModel& model, int treeWidth, IMessageBox* messages,
                               int firstPage)
    : wxDialog(parent, wxID_ANY, DialogText(model.GetCaption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_model(model) {
  m_book = new wxTreebook(this, wxID_ANY);
  m_book->GetTreeCtrl()->SetMinSize(FromDIP(wxSize(treeWidth, -1)));
  for (int i = 0; i < model.GetPageCount(); ++i) {
    CPropertyPageLogic& page = *model.GetPage(i);
    auto* panel = new wxPanel(m_book);
    auto* caption = new wxStaticText(panel, wxID_ANY, DialogText(page.GetCaption()));
    caption->SetFont(caption->GetFont().Bold());
    auto* controls = new wxPanel(panel);
    // Filled in page order, so one index means the same page here, in the book and in the model.
    m_controls.push_back(std::make_unique<CWxControls>(controls, page, messages));
    // The template's size is the minimum, so that the final fit leaves room for the controls.
    controls->SetMinSize(m_controls.back()->TemplateSize());
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(caption, 0, wxALL, FromDIP(4));
    column->Add(controls, 1, wxEXPAND);
    panel->SetSizer(column);
    m_book->AddPage(panel, DialogText(page.GetCaption()));
  }

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  m_cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  m_apply = new wxButton(this, wxID_APPLY, "&Apply");
  buttons->AddStretchSpacer();
  for (wxButton* b : {ok, m_cancel, m_apply}) buttons->Add(b, 0, wxLEFT, FromDIP(6));
  ok->SetDefault();
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(m_book, 1, wxEXPAND | wxALL, FromDIP(7));
  all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(7));
  SetSizerAndFit(all);

  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
  m_cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
  m_apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_model.Apply();
    UpdateButtons();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  m_book->Bind(wxEVT_TREEBOOK_PAGE_CHANGING, &CTreePropSheet::OnPageChanging, this);
  BindDialogHelpKey(*this, [this] {
    CPropertyPageLogic* page = m_model.GetActivePage();
    return page ? page->GetHelpId() : 0;
  });

  // Set after the buttons exist, since UpdateButtons uses them, and before Start, so that a state
  // change made there is seen.
  m_model.SetStateObserver([this] { UpdateButtons(); });
  if (model.GetPageCount() > 0) {
    m_model.Start(firstPage);
    // ChangeSelection sends no page events, so OnPageChanging does not ask the model to switch a
    // second time.
    m_book->ChangeSelection(static_cast<size_t>(m_model.GetActiveIndex()));
  }
  UpdateButtons();
}

// The observer captures this window, so the model must let go of it before the window is gone.
CTreePropSheet::~CTreePropSheet() { m_model.SetStateObserver({}); }

int CTreePropSheet::Run() { return RunModalDialog(*this); }

void CTreePropSheet::OnPageChanging(wxBookCtrlEvent& event) {
  // The shown page may refuse to be left (a field that does not parse).
  if (!m_model.SetActivePage(event.GetSelection())) event.Veto();
}

void CTreePropSheet::OnOK() {
  // When PressOK returns false the sheet stays open.
  if (m_model.PressOK()) EndDialogWith(*this, wxID_OK);
}

// Unlike OK, this ends the window whatever the model does; the close box comes here too.
void CTreePropSheet::OnCancel() {
  m_model.PressCancel();
  EndDialogWith(*this, wxID_CANCEL);
}

// Reads both states afresh from the model, so it may be called at any time once the buttons are
// built.
void CTreePropSheet::UpdateButtons() {
  m_apply->Enable(m_model.IsApplyEnabled());
  m_cancel->SetLabel(m_model.IsCancelClose() ? "Close" : "Cancel");
}
