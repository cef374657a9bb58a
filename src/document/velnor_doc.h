// CVelnorDoc: the program's one document for the whole run. It holds the open design (as its
// DesignData base), the undo history, the prototypes of the hole tools, what the dialogs keep
// between uses, and the document's life: path, title, modified flag, new, open and save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/array_settings.h"
#include "document/design_data.h"
#include "document/document_host.h"
#include "document/undo_stack.h"

// Copy, cut and paste when the clipboard cannot be had.
inline constexpr const char* kMsgClipboardBusy = "Clipboard can not be open !";

class CVelnorDoc : public DesignData {
 public:
  // The title of a document that has no file.
  static constexpr const char* kUntitled = "Untitled";

  // An empty document; its first design comes from OnNewDocument or OnOpenDocument. The host
  // (may be null: no dialogs, messages dropped) must outlive the document.
  explicit CVelnorDoc(IDocumentHost* host = nullptr);
  CVelnorDoc(const CVelnorDoc&) = delete;
  CVelnorDoc& operator=(const CVelnorDoc&) = delete;
  ~CVelnorDoc();

  // ---- Life of the document ----------------------------------------------------------------
  // File > New: an empty design. The first design of a run gets the 152.39 x 101.60 mm panel
  // without thickness; a later one keeps the panel properties, display settings, spare strings
  // and the root list's own attributes. Clears path and modified flag. Returns TRUE.
  BOOL OnNewDocument();
  // File > Open: reads the design file. On failure a message naming the file, FALSE, and the
  // open design with its path, title and undo history is left exactly as it was.
  BOOL OnOpenDocument(const std::filesystem::path& path);
  // The same from bytes already read; path names the file in messages and becomes the path.
  BOOL OpenFromBytes(std::vector<uint8_t> bytes, const std::filesystem::path& path);
  // File > Save: writes the design file through a temporary file renamed over the target.
  // On failure a message, FALSE, and the document keeps its path and modified flag.
  BOOL OnSaveDocument(const std::filesystem::path& path);
  // The bytes of the design file of the open design.
  std::vector<uint8_t> SaveToBytes();

  // Makes the design empty: the data reset (version, order quantity, root list, panel box,
  // default tools, frame tool), undo history cleared, g_toolTable set, missing prototypes made.
  void ResetDesign();
  // Writes the design file, or reads one: the read goes into a copy of the design and replaces
  // it only when the whole file was read. Archive exceptions propagate with nothing changed.
  void Serialize(CArchive& ar);

  // ---- Undo ---------------------------------------------------------------------------------
  // Pushes a copy of the root list on the undo stack and marks the document modified. Every
  // edit calls it before it changes anything.
  void SaveUndoSnapshot();
  // Edit > Undo: the root list becomes a copy of the previous snapshot (the current state is
  // pushed first when it is not on the stack yet). Nothing changes when there is none.
  void UndoStep();
  // Edit > Redo: the root list becomes a copy of the next snapshot; nothing changes without one.
  void RedoStep();
  // Enable tests of Edit > Undo and Edit > Redo.
  BOOL IsUndoEnabled() const { return m_undo.CanUndo() || m_undo.IsDirty(); }
  BOOL IsRedoEnabled() const { return m_undo.CanRedo(); }

  // ---- Object properties (object_properties.cpp) -------------------------------------------
  // Shape > Properties: EditObjectProperties(TRUE).
  void OnShapeProperties();
  // Opens the sheet or dialog of the primary selected object's kind on a copy of it; with nothing
  // selected the panel properties when panelIfNothingSelected, else nothing.
  void EditObjectProperties(BOOL panelIfNothingSelected);
  // Every selected object takes each attribute in which edited differs from the primary
  // selection; nothing without a primary selection or without a copy.
  void ApplyEditToSelection(const CShape* edited);
  // The pages of the "Object properties" sheet for a kind of object, in order; empty for kinds
  // that open a dialog of their own or nothing.
  static std::vector<ObjectPage> ObjectPagesFor(const CShape& object);

  // ---- Object libraries (library_commands.cpp) ----------------------------------------------
  // Shape > Grouping > Add group to library: the one selected group into a library; the design
  // is not changed.
  void AddGroupToLibrary();
  // Its enable test: exactly one selected object, and it is a group.
  BOOL OnUpdateAddGroupToLibrary() const;
  // The library tool's click: the member chosen in the library dialog, cloned and moved to the
  // pin (mm), or null. The member placed last is offered again next time.
  std::unique_ptr<CShape> ChooseLibraryObject(double pinXMm, double pinYMm);

  // ---- Clipboard ----------------------------------------------------------------------------
  // Edit > Copy: the selected objects of the root list go to the clipboard; the design and its
  // undo history stay as they are. Nothing happens with nothing selected; when the clipboard
  // cannot be had, kMsgClipboardBusy. TRUE when the objects are on the clipboard.
  BOOL CopyToClipboard();
  // Edit > Cut: copies the selection and, only once it is on the clipboard, deletes it as one
  // undo step; a refused copy leaves the design alone. With nothing selected an undo step that
  // changes nothing.
  void CutToClipboard();
  // Edit > Paste: the clipboard's objects join the root list as one undo step, selected, 5 mm
  // right and 5 mm down of where they were copied; the old selection is cleared unless
  // keepSelection. A clipboard without our objects, or with a malformed block, changes nothing.
  // TRUE when objects were pasted.
  BOOL PasteFromClipboard(BOOL keepSelection);
  // The host's clipboard; null without one (no host, or a host without a clipboard).
  IClipboard* GetClipboard() const { return m_host ? m_host->Clipboard() : nullptr; }

  // ---- Panel properties and array placement (panel_commands.cpp) ---------------------------
  // Edit > Panel preference: EditPanelProperties.
  void OnPanelPreference() { EditPanelProperties(); }
  // The panel properties dialog on the design's panel, shown again as long as the design has no
  // thickness: OK stores the panel (not an undo step; the design is modified) and fits the view
  // to it; "Open an existing drawing" runs File > Open; ending the program leaves through File >
  // Exit. The flag has no effect.
  void EditPanelProperties(BOOL flag = TRUE);
  // Tools > Array placement: the array dialog on the values kept in m_arrayDlg, then the copies
  // of the selected objects as one undo step.
  void PlaceArray();
  // TRUE while some object of the root list is selected.
  BOOL OnUpdateArrayPlacement() const;

  // ---- Document state -----------------------------------------------------------------------
  BOOL IsModified() const { return m_modified; }
  void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified ? TRUE : FALSE; }
  // The file of the design; empty for a design never saved or opened.
  const std::filesystem::path& GetPathName() const { return m_pathName; }
  // The title shown in the main window: the file's name, or "Untitled".
  const std::string& GetTitle() const { return m_title; }
  IDocumentHost* GetHost() const { return m_host; }

  // ---- Shape pointers -----------------------------------------------------------------------
  // Changes whenever shapes of the design may have been freed or replaced: undo, redo, a new
  // or opened design, and every editing command. A pointer into the design kept from before
  // (the view's hovered or edited shape) is stale once this differs from its value then.
  uint64_t GetShapeGeneration() const { return m_shapeGeneration; }
  // Called after an operation that may have freed shapes of the design.
  void ShapesReplaced() { ++m_shapeGeneration; }

  // ---- Mail ---------------------------------------------------------------------------------
  // TRUE when the desktop offers a mail client that takes attachments (the host's shell says).
  BOOL CanSendMail() const;
  // Mailing > Send file and File > Send as Email: hands the design file to the mail client as an
  // attachment. A design that is unsaved or modified goes as a copy written to a private
  // temporary folder, so what the user sees is what is sent; so does one whose path holds other
  // characters than letters, digits, blanks, '.', '_', '-' and '/', under a name of those. The folders go
  // with the document (or RemoveMailCopies). FALSE (after a message) on failure.
  BOOL OnSendFile();
  // Removes the folders of the copies mailed so far.
  void RemoveMailCopies();

  // ---- G-code (velnor_doc_gcode.cpp) -----------------------------------------------------------
  // Appends the panel outline's blocks, cut with the frame tool around the outline (its
  // coordinates in mm whatever the unit, or in inches with the inch unit), and the final M30
  // unless GC_NO_M30; thickness 0 takes the design's. 1 without a frame tool, else 0.
  int WriteOutlineGCode(std::string& out, int* blockNo, int flags, double thickness, int* currentTool);
  // The closed outline (mm, its last point not repeated) moved outward by the frame tool's radius
  // times factor, closed by its first point; out untouched for fewer than two points.
  void OffsetClosedPath(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double factor) const;
  // File > Export > G-code, shown disabled: ExportGCode, which does nothing yet.
  void OnExportGCode() { ExportGCode(); }
  void ExportGCode() {}

  // ---- Price and order (document_price.cpp, document_order.cpp) --------------------------------
  // The panel's price in dollars without the surcharge; each item (pointers may be null) too.
  double ComputePrice(double* milling = nullptr, double* material = nullptr, double* frame = nullptr,
                      double* infill = nullptr, double* toolChange = nullptr);
  // Minutes for cutting the panel outline with the frame tool, before its rate; 0 when the
  // frame tool is NO Tool, outside the tool table or without an estimate row.
  double ComputeFramePrice() const;
  // The material item in dollars; 0 for a material without a factor.
  double ComputeMaterialPrice() const;
  // Order > Price Calculator: the price dialog with the items and the total, surcharge included.
  void ShowPriceCalculator();
  // Order > Order Form: the order sheet on a copy of the order, its checks, and the ordering
  // service's page in the browser once the order is complete and the design saved.
  void ShowOrderForm();
  // Checks what sending the saved design to the ordering service needs (saved design, network,
  // address) and tells the user the transfer is not available: FALSE in every case, as nothing
  // is sent. No command calls it.
  BOOL UploadDesignFtp();
  // Shows the system's text for the last error (errno) in a box captioned "Error".
  void ReportLastError();

  CUndoStack m_undo;
  ArrayDlgSettings m_arrayDlg;  // the array-placement dialog's values, kept between uses
  // The objects that Insert > DIN Screw Hole and Insert > D-Hole copy and edit. Made by the
  // first reset from the registered kinds (tags 11 and 8); null while those kinds do not exist.
  std::unique_ptr<CShape> m_protoHoleMacro;
  std::unique_ptr<CShape> m_protoDHole;
  std::string m_lastLibraryItem;  // member:library of the library object placed last
  // 0 after a new design (the view's next paint opens the panel dialog and sets 1), 1 after open.
  int32_t m_panelShown = 0;

 private:
  // Creates the prototypes that do not exist yet; existing ones are kept as they are.
  void CreateMissingPrototypes();
  // The root list becomes list, the copy of the snapshot shown; the panel's own attributes stay.
  void InstallSnapshot(std::unique_ptr<CShapeList> list);
  // OnOpenDocument and OpenFromBytes once the input is there.
  BOOL OpenFromArchive(CArchive& ar, const std::filesystem::path& path);
  // Shows a failure to the user (text in UTF-8, as file names are).
  void ReportFailure(const std::string& utf8Text);

  IDocumentHost* m_host;
  BOOL m_modified = FALSE;
  std::filesystem::path m_pathName;
  std::string m_title = kUntitled;
  bool m_firstDesign = true;  // no design has been made or opened in this run yet
  uint64_t m_shapeGeneration = 0;
  std::vector<std::filesystem::path> m_mailFolders;  // private folders of mailed copies
};
