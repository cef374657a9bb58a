#include "document/velnor_doc.h"

#include <optional>

#include "core/shape.h"
#include "platform/cp1252.h"
#include "platform/file_io.h"
#include "platform/type_registry.h"
#include "shapes/shape_kinds.h"

namespace {

// The title while a file is being read, until the open completes and the file names it.
constexpr const char* kReadingTitle = "VelnorDoc";

std::string NotADesignFileText(const std::filesystem::path& path) {
  return "\"" + path.string() + "\" is not a Velnor design file.";
}

}  // namespace

// The reader creates shapes by type tag, so every kind is registered before any read.
CVelnorDoc::CVelnorDoc(IDocumentHost* host) : m_host(host) { RegisterAllShapeKinds(); }

CVelnorDoc::~CVelnorDoc() {
  // The mail client has had the whole run to read the copies.
  RemoveMailCopies();
  if (g_toolTable == &m_tools) g_toolTable = nullptr;
  // The order the document has always released them in: hole macro, root list, D-hole.
  m_protoHoleMacro.reset();
  m_rootList.reset();
  m_protoDHole.reset();
}

BOOL CVelnorDoc::OnNewDocument() {
  m_pathName.clear();
  m_title = kUntitled;
  m_modified = FALSE;
  m_panelShown = 0;
  if (m_firstDesign) {
    m_panelSize = CSize{15239, 10160};
    m_thickness = 0;
    m_firstDesign = false;
  }
  ResetDesign();
  return TRUE;
}

void CVelnorDoc::ResetDesign() {
  ResetData();
  ShapesReplaced();
  m_undo.Clear();
  g_toolTable = &m_tools;
  CreateMissingPrototypes();
}

void CVelnorDoc::CreateMissingPrototypes() {
  const TypeRegistry<CShape>& registry = TypeRegistry<CShape>::Instance();
  if (!m_protoHoleMacro) m_protoHoleMacro = registry.Create(SHAPE_HOLEMACRO);
  if (!m_protoDHole) m_protoDHole = registry.Create(SHAPE_DHOLE);
}

void CVelnorDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    DesignData::Serialize(ar, m_host != nullptr ? &m_host->Messages() : nullptr);
    return;
  }
  // Old files inherit the order and parameter slots of the design open before, so the read
  // starts from a copy of it; the copy replaces the design only once the whole file is read.
  DesignData staged = CopyWithoutShapes();
  staged.Serialize(ar, m_host != nullptr ? &m_host->Messages() : nullptr);
  static_cast<DesignData&>(*this) = std::move(staged);
  ShapesReplaced();
  g_toolTable = &m_tools;
}

BOOL CVelnorDoc::OnOpenDocument(const std::filesystem::path& path) {
  // Read as it is parsed: a large design is never in memory twice, as bytes and as shapes.
  std::optional<CArchive> ar;
  try {
    ar.emplace(CArchive::OpenFile(path));
  } catch (const CFileException& e) {
    ReportFailure(e.what());
    return FALSE;
  }
  return OpenFromArchive(*ar, path);
}

BOOL CVelnorDoc::OpenFromBytes(std::vector<uint8_t> bytes, const std::filesystem::path& path) {
  CArchive ar(std::move(bytes), path.string());
  return OpenFromArchive(ar, path);
}

BOOL CVelnorDoc::OpenFromArchive(CArchive& ar, const std::filesystem::path& path) {
  const std::string previousTitle = m_title;
  m_title = kReadingTitle;
  try {
    Serialize(ar);
  } catch (const CNotDesignFileException&) {
    m_title = previousTitle;
    ReportFailure(NotADesignFileText(path));
    return FALSE;
  } catch (const CArchiveException& e) {
    m_title = previousTitle;
    ReportFailure(e.what());
    return FALSE;
  } catch (const CFileException& e) {
    m_title = previousTitle;
    ReportFailure(e.what());
    return FALSE;
  } catch (...) {
    m_title = previousTitle;
    throw;
  }
  m_panelShown = 1;
  m_undo.Clear();
  g_toolTable = &m_tools;
  m_pathName = path;
  m_title = path.filename().string();
  m_modified = FALSE;
  m_firstDesign = false;
  return TRUE;
}

std::vector<uint8_t> CVelnorDoc::SaveToBytes() {
  CArchive ar;
  Serialize(ar);
  return ar.TakeBytes();
}

BOOL CVelnorDoc::OnSaveDocument(const std::filesystem::path& path) {
  try {
    WriteFileAtomically(path, SaveToBytes());
  } catch (const CFileException& e) {
    ReportFailure(e.what());
    return FALSE;
  }
  m_pathName = path;
  m_title = path.filename().string();
  m_modified = FALSE;
  return TRUE;
}

void CVelnorDoc::ReportFailure(const std::string& utf8Text) {
  if (m_host != nullptr) m_host->Messages().Show(Utf8ToCp1252(utf8Text), MB_OK | MB_ICONWARNING);
}

void CVelnorDoc::SaveUndoSnapshot() {
  m_undo.PushCopyOf(*m_rootList);
  SetModifiedFlag(TRUE);
}

void CVelnorDoc::UndoStep() {
  if (m_undo.IsDirty()) SaveUndoSnapshot();
  const CShapeList* snapshot = nullptr;
  if (m_undo.StepBack(snapshot)) InstallSnapshot(m_undo.CopyShown());
}

void CVelnorDoc::RedoStep() {
  const CShapeList* snapshot = nullptr;
  if (m_undo.StepForward(snapshot)) InstallSnapshot(m_undo.CopyShown());
}

void CVelnorDoc::InstallSnapshot(std::unique_ptr<CShapeList> list) {
  // The root list's own box and description are the panel rectangle and the panel comment,
  // which the panel dialog writes outside the undo history: they stay as they are now.
  const CShapeList& now = *m_rootList;
  list->m_description = now.m_description;
  list->m_width = now.m_width;
  list->m_height = now.m_height;
  list->m_angle = now.m_angle;
  list->m_pinX = now.m_pinX;
  list->m_pinY = now.m_pinY;
  list->m_pinFracX = now.m_pinFracX;
  list->m_pinFracY = now.m_pinFracY;
  list->m_savedWidth = now.m_savedWidth;
  list->m_savedHeight = now.m_savedHeight;
  list->m_savedAngle = now.m_savedAngle;
  list->m_savedPinX = now.m_savedPinX;
  list->m_savedPinY = now.m_savedPinY;
  list->m_savedPinFracX = now.m_savedPinFracX;
  list->m_savedPinFracY = now.m_savedPinFracY;
  m_rootList = std::move(list);
  ShapesReplaced();
}
