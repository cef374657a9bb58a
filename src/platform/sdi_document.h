// The one document of the single-document layer, as that layer sees it: new, open, save and the
// modified flag. The design document implements it; the application's file commands drive it.
#pragma once

#include <filesystem>

class ISdiDocument {
 public:
  virtual ~ISdiDocument() = default;
  // Makes the design a new one; false when that failed.
  virtual bool OnNewDocument() = 0;
  // Reads the design file at path. Fails by returning false or throwing (std::exception, whose
  // text the user is shown); once the design's contents were touched it must report itself
  // modified, so that the layer replaces the half-read design by a new one.
  virtual bool OnOpenDocument(const std::filesystem::path& path) = 0;
  // Writes the design file; fails like OnOpenDocument.
  virtual bool OnSaveDocument(const std::filesystem::path& path) = 0;
  virtual bool IsModified() const = 0;
  virtual void SetModifiedFlag(bool modified = true) = 0;
};

// The one view, told when a new or opened design is to be shown.
class ISdiView {
 public:
  virtual ~ISdiView() = default;
  virtual void OnInitialUpdate() = 0;
  // Fits the panel into the window; called once the window has its real size at start-up.
  virtual void ZoomAll() = 0;
};
