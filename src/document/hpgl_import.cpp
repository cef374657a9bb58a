// File > Import > HPGL: the plot file chosen, read and added to the design as one new group.
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "core/shape_list.h"
#include "document/document_host.h"
#include "document/hpgl_reader.h"
#include "document/velnor_doc.h"

namespace {

constexpr const char* kHpglPathKey = "VelnorHpglDir";

// The whole file, or false with errno's value in error.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, int& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    error = errno;
    return false;
  }
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  // A directory opens but cannot be read: that is its error too.
  const bool failed = std::ferror(f) != 0;
  error = failed ? errno : 0;
  std::fclose(f);
  return !failed;
}

}  // namespace

BOOL ImportHpglIntoDesign(CVelnorDoc& doc, std::span<const uint8_t> bytes) {
  CHpglReader reader(bytes);
  int skipped = 0;
  std::unique_ptr<CShapeList> plot = reader.ImportHpgl(skipped);
  if (plot->GetChildCount() == 0) return FALSE;
  doc.SaveUndoSnapshot();
  CShapeList& root = *doc.m_rootList;
  root.Select(FALSE);
  // The runs are the reader's own and go nowhere else: they move into the design as they are,
  // which a copy of each would only repeat.
  for (CShape* s = plot->GetHead(); s != nullptr; s = plot->GetHead()) {
    s->Unlink();
    root.AppendPasted(s);
  }
  root.GroupSelected();
  return TRUE;
}

void OnImportHpgl(CVelnorDoc& doc) {
  IDocumentHost* host = doc.GetHost();
  if (host == nullptr) return;
  const std::string initial = host->Settings().GetString(kSettingsSection, kHpglPathKey, "");
  std::string path;
  if (!host->ChooseHpglFile(initial, path)) return;

  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) {
    host->Messages().Show(
        "The file could not be opened because of this error: \n" + std::system_category().message(error),
        MB_OK | MB_ICONWARNING);
  } else {
    ImportHpglIntoDesign(doc, bytes);
    host->UpdateAllViews();
  }
  host->Settings().SetString(kSettingsSection, kHpglPathKey, path);
}
