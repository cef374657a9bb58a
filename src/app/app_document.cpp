/*
 * Wires one document to its host, command routing and, while attached, a view. Attaching hands the
 * view a pointer to m_viewDoc and gives the host callbacks that capture the view by reference, so
 * both sides must be undone before either object goes.
 */
#include "app/app_document.h"

#include "app/velnor_app.h"
#include "app/view/velnor_view.h"

CAppDocument::CAppDocument()
    : m_doc(&m_host),
      m_edit(m_doc),
      m_sdi(m_doc, [this](int id) { return m_host.CanRunDialog(id); }),
      m_viewDoc(m_doc) {
  m_sdi.SetEditCommands(&m_edit);
}

// Runs before the members are destroyed, so the view drops its pointer while m_viewDoc still
// exists.
CAppDocument::~CAppDocument() { DetachView(); }

void CAppDocument::Install(CVelnorApp& app) { app.SetDocument(&m_sdi, &m_sdi, nullptr, nullptr); }

void CAppDocument::AttachView(CVelnorView& view) {
  DetachView();
  m_view = &view;
  view.SetDocument(&m_viewDoc);
  m_host.SetPageNotifySink(&view);
  m_host.SetViewActions([&view] { view.InvalidateView(); },
                        [&view] {
                          view.ResetView();
                          view.ZoomAll();
                          view.InvalidateView();
                        });
}

void CAppDocument::DetachView() {
  if (!m_view) return;
  m_host.SetViewActions({}, {});
  m_host.SetPageNotifySink(nullptr);
  m_view->SetDocument(nullptr);
  m_view = nullptr;
}
