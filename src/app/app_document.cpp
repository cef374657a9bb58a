#include "app/app_document.h"

#include "app/velnor_app.h"

CAppDocument::CAppDocument()
    : m_doc(&m_host), m_edit(m_doc), m_sdi(m_doc, [this](int id) { return m_host.CanRunDialog(id); }), m_viewDoc(m_doc) {
  m_sdi.SetEditCommands(&m_edit);
}

void CAppDocument::Install(CVelnorApp& app) { app.SetDocument(&m_sdi, &m_sdi, nullptr, nullptr); }
