// The run's one design document with everything that joins it to the program: its host over the
// application, its place in the single-document layer and the command routing, and what the view
// reads of it.
#pragma once

#include "app/app_document_host.h"
#include "app/view/view_document_adapter.h"
#include "document/edit_command_target.h"
#include "document/sdi_document_adapter.h"
#include "document/velnor_doc.h"

class CVelnorApp;
class CVelnorView;

class CAppDocument {
 public:
  CAppDocument();
  // Lets go of an attached view.
  ~CAppDocument();
  CAppDocument(const CAppDocument&) = delete;
  CAppDocument& operator=(const CAppDocument&) = delete;

  // Gives app the document (file commands and the document's commands); CVelnorApp::SetDocument
  // calls it before start-up.
  void Install(CVelnorApp& app);

  // The view shows this document from now on: it reads the design through ViewDocument, and
  // the document's redraws and view resets reach it. DetachView before the view goes.
  void AttachView(CVelnorView& view);
  void DetachView();

  CVelnorDoc& Document() { return m_doc; }
  CAppDocumentHost& Host() { return m_host; }
  // The document's commands as the routing reaches them.
  ICommandTarget& Commands() { return m_sdi; }
  // The document as the view reads it.
  IViewDocument& ViewDocument() { return m_viewDoc; }

 private:
  // Declared in the order they depend on each other: the document needs its host.
  CAppDocumentHost m_host;
  CVelnorDoc m_doc;
  CEditCommandTarget m_edit;
  CSdiDocumentAdapter m_sdi;
  CViewDocumentAdapter m_viewDoc;
  CVelnorView* m_view = nullptr;
};
