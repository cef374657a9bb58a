// The document's order commands: the order form over the document's order and state, and the
// upload of the saved design.
#include <cerrno>
#include <string>

#include "document/velnor_doc.h"
#include "ordering/order_form.h"
#include "ordering/order_upload.h"

namespace {

// Lets the order form work without knowing the document or its windows: the sheet, message boxes
// and shell come from the host, the modified flag and the path from the document. It holds
// references only, so it must not outlive either.
class DocumentOrderSite : public IOrderFormSite {
 public:
  DocumentOrderSite(CVelnorDoc& doc, IDocumentHost& host) : m_doc(doc), m_host(host) {}
  BOOL RunOrderSheet(COrder& copy, double price, OrderSheetPage firstPage) override {
    return m_host.RunOrderSheet(copy, price, firstPage);
  }
  IMessageBox& Messages() override { return m_host.Messages(); }
  IShell& Shell() override { return m_host.Shell(); }
  BOOL IsModified() const override { return m_doc.IsModified(); }
  void SetModified() override { m_doc.SetModifiedFlag(); }
  bool HasFile() const override { return !m_doc.GetPathName().empty(); }

 private:
  CVelnorDoc& m_doc;
  IDocumentHost& m_host;
};

}  // namespace

void CVelnorDoc::ShowOrderForm() {
  if (m_host == nullptr) return;
  DocumentOrderSite site(*this, *m_host);
  // The price is computed once, before the form runs, and stays the same while it is open.
  RunOrderForm(m_order, ComputePrice(), site);
}

namespace {

// The same kind of adapter for the upload. SaveDesign may end in Save As, so a path copied from
// PathName before it can be out of date afterwards.
class DocumentUploadSite : public IUploadSite {
 public:
  DocumentUploadSite(CVelnorDoc& doc, IDocumentHost& host) : m_doc(doc), m_host(host) {}
  BOOL IsModified() const override { return m_doc.IsModified(); }
  BOOL SaveDesign() override { return m_host.RunFileSave(); }
  std::string PathName() const override { return m_doc.GetPathName().string(); }
  IMessageBox& Messages() override { return m_host.Messages(); }
  bool HasNetworkRoute() override { return SystemHasNetworkRoute(); }
  std::string ServiceUrl() const override { return kOrderServiceUrl; }

 private:
  CVelnorDoc& m_doc;
  IDocumentHost& m_host;
};

}  // namespace

BOOL CVelnorDoc::UploadDesignFtp() {
  // Without a host nothing is sent, and the caller sees FALSE.
  if (m_host == nullptr) return FALSE;
  DocumentUploadSite site(*this, *m_host);
  return UploadDesign(site);
}

void CVelnorDoc::ReportLastError() {
  // Copied first, because a later call may overwrite errno.
  const int code = errno;
  if (m_host != nullptr) ReportSystemError(m_host->Messages(), code);
}
