/*
 * Runs a dialog over a folder of library files: it lists the libraries and their members in a
 * tree, adds a design object to one as a new member, hands out a copy of a member for placing or
 * replacing, and renames, creates or deletes entries. A request is taken in before the dialog
 * starts, OnInitDialog loads the folder and sets the controls up by mode, and the result is given
 * back after the dialog ends. The loaded libraries own the shapes, while the tree and the
 * selection hold plain pointers to them. Edits are therefore written to file first, then
 * everything is cleared and loaded again, which ends the life of every pointer taken before. Pins
 * are kept in millimetres beside the rounded values on display. A small text dialog supplies names
 * and comments.
 */
#include "dialogs/lib_dlg.h"

#include <algorithm>
#include <system_error>

#include "core/shape_list.h"
#include "core/sunken_frame.h"
#include "core/units.h"
#include "dialogs/data_exchange.h"
#include "dialogs/settings_pages.h"
#include "platform/archive.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/settings_store.h"

namespace {

// The folder is appended directly to this text, so the trailing space has to stay.
constexpr const char* kNoLibraryText = "There is no library file found in: ";
constexpr const char* kEnterNameText = "Please enter a new name for object and try again.";
constexpr const char* kSelectLibraryText = "Select a library to add new object";
constexpr const char* kSameNameText = "Object with same name found !";
constexpr const char* kDeleteText = "Press yes if you want to delete library item:";
constexpr const char* kAddCaption = "Add new sample to library";
constexpr const char* kPlaceCaption = "Place from library to design";
constexpr const char* kNothingSelectedText = "Nothing selected !";
constexpr const char* kFolderTitle = "Define library folder";

using L = CLibDlg;
using G = CGetStrDlg;

// The order of the two unit radios matters: mm opens the group and inch follows, so DDX_Radio
// yields 0 for mm and 1 for inch, the values m_unitIndex is compared with throughout.
const DialogItem kLibItems[] = {
    {IDC_STATIC, CTL_LABEL, "Libraries", 7, 4, 100, 10},
    {L::IDC_TREE, CTL_PAINTED, "", 7, 16, 150, 190},
    {L::IDC_PREVIEW, CTL_PAINTED, "", 166, 16, 160, 120},
    {L::IDC_DIMENSION, CTL_LABEL, "Dimension:", 166, 140, 160, 10},
    {L::IDC_NAME_LABEL, CTL_LABEL, "Name of new member:", 166, 154, 90, 10},
    {L::IDC_NAME, CTL_EDIT, "", 166, 165, 160, 13},
    {L::IDC_DESCRIPTION, CTL_EDIT, "", 166, 182, 160, 24, CS_MULTILINE},
    {L::IDC_PIN_GROUP, CTL_GROUPBOX, "Pin position", 334, 16, 90, 56},
    {L::IDC_X_LABEL, CTL_LABEL, "X:", 340, 30, 12, 10},
    {L::IDC_PIN_X, CTL_EDIT, "", 354, 28, 64, 13},
    {L::IDC_Y_LABEL, CTL_LABEL, "Y:", 340, 50, 12, 10},
    {L::IDC_PIN_Y, CTL_EDIT, "", 354, 48, 64, 13},
    {IDC_STATIC, CTL_GROUPBOX, "Unit", 334, 78, 90, 44},
    {L::IDC_UNIT_MM, CTL_RADIO, "mm", 340, 90, 60, 10, CS_GROUP},
    {L::IDC_UNIT_INCH, CTL_RADIO, "inch", 340, 104, 60, 10},
    {L::IDC_RENAME, CTL_BUTTON, "Rename selected file", 7, 212, 100, 14},
    {L::IDC_CREATE, CTL_BUTTON, "Create new file", 112, 212, 80, 14},
    {L::IDC_OK, CTL_BUTTON, "OK", 318, 212, 50, 14},
    {L::IDC_CANCEL, CTL_BUTTON, "Cancel", 374, 212, 50, 14},
};

const DialogItem kGetStrItems[] = {
    {G::IDC_PROMPT, CTL_LABEL, "Enter name", 7, 7, 200, 10},
    {G::IDC_NAME, CTL_EDIT, "", 7, 20, 200, 13},
    {IDC_STATIC, CTL_LABEL, "Comment", 7, 40, 200, 10},
    {G::IDC_COMMENT, CTL_EDIT, "", 7, 52, 200, 40, CS_MULTILINE},
    {G::IDC_OK, CTL_BUTTON, "Ok", 100, 100, 50, 14},
    {G::IDC_CANCEL, CTL_BUTTON, "Cancel", 157, 100, 50, 14},
};

// Returns -1, 0 or 1. When one text is the start of the other, the shorter sorts first: "lib"
// against "Lib2" matches for three characters, then gives -1 on length.
int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // The cast keeps characters above 127 from reaching tolower as negative values, for which its
    // behaviour is undefined.
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The tree as the shapes fill it: libraries at their place by name ignoring case, the members
// of each in list order.
class TreeBuilder : public CTreeCtrl {
 public:
  explicit TreeBuilder(std::vector<LibTreeItem>& roots) : m_roots(roots) {}
  // A null parent means a library, anything else must be a pointer this method returned earlier.
  // The pointers point into vectors, so one is good only until the next insertion at its own level
  // or above; a library therefore has to add its members before the next library is inserted.
  HTREEITEM InsertItemSorted(const std::string& text, CShape* data, HTREEITEM parent) override {
    LibTreeItem item;
    item.shape = data;
    item.text = text;
    if (parent == nullptr) {
      // upper_bound places a library after those with an equal name, so names differing only in
      // case stay in the order they were added.
      auto at = std::upper_bound(m_roots.begin(), m_roots.end(), item,
                                 [](const auto& a, const auto& b) { return CompareNoCase(a.text, b.text) < 0; });
      return &*m_roots.insert(at, std::move(item));
    }
    auto* p = static_cast<LibTreeItem*>(parent);
    p->children.push_back(std::move(item));
    return &p->children.back();
  }

 private:
  std::vector<LibTreeItem>& m_roots;
};

// Searches depth first, each item before its children. The result points into the tree's vectors
// and lasts only until the tree is changed or rebuilt.
LibTreeItem* FindItem(std::vector<LibTreeItem>& items, CShape* shape) {
  for (LibTreeItem& item : items) {
    if (item.shape == shape) return &item;
    if (LibTreeItem* found = FindItem(item.children, shape)) return found;
  }
  return nullptr;
}

// Compares the files themselves rather than the spelling of the paths, so two spellings that reach
// one file count as the same. If a path does not exist yet, the error makes the answer false.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

const DialogTemplate kLibTemplate{CLibDlg::IDD, "Library", 432, 234, kLibItems};
const DialogTemplate kGetStrTemplate{CGetStrDlg::IDD, "Text input", 214, 120, kGetStrItems};

// ---- CGetStrDlg -------------------------------------------------------------------------------

CGetStrDlg::CGetStrDlg(std::string prompt, std::string name, std::string comment)
    : CDialogLogic(kGetStrTemplate),
      m_prompt(std::move(prompt)),
      m_name(std::move(name)),
      m_comment(std::move(comment)) {}

// Serves both directions: UpdateData(TRUE) copies the controls into the members, UpdateData(FALSE)
// the members into the controls.
void CGetStrDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_NAME, m_name);
  DDX_Text(dx, IDC_COMMENT, m_comment);
}

// An empty prompt gets a default text. The result is FALSE because the focus is set here, on the
// name with all its text selected, and must not be moved to the default control.
BOOL CGetStrDlg::OnInitDialog() {
  CDialogLogic::OnInitDialog();
  if (m_prompt.empty()) m_prompt = "Please enter new library file name:";
  Controls().SetText(IDC_PROMPT, m_prompt);
  Controls().SetFocus(IDC_NAME);
  Controls().SelectAll(IDC_NAME);
  return FALSE;
}

// OK closes only when the fields could be read. Cancel reads nothing, so edits still in the
// controls do not reach m_name and m_comment.
void CGetStrDlg::OnCommand(int notify, int id) {
  if (notify != BN_CLICKED) return;
  if (id == IDC_OK) {
    if (UpdateData(TRUE)) EndDialog(IDOK);
  } else if (id == IDC_CANCEL) {
    EndDialog(IDCANCEL);
  }
}

// ---- CLibDlg ----------------------------------------------------------------------------------

CLibDlg::CLibDlg() : CDialogLogic(kLibTemplate) {}

CLibDlg::~CLibDlg() { ClearTree(); }

// A stored folder is returned as it is, without asking or checking that it exists. Otherwise the
// user picks one; cancelling returns FALSE with the folder empty and the setting untouched, so the
// next call asks again.
BOOL CLibDlg::EnsureLibraryFolder(ISettingsStore& settings, IFolderPicker& picker, std::string& folder) {
  folder = settings.GetString(kSettingsSection, kLibraryFolderKey);
  if (!folder.empty()) return TRUE;
  std::string chosen;
  if (picker.BrowseForFolder(kFolderTitle, folder, chosen) != IDOK) return FALSE;
  folder = chosen;
  settings.SetString(kSettingsSection, kLibraryFolderKey, folder);
  return folder.empty() ? FALSE : TRUE;
}

// Has to run before OnInitDialog, which chooses its set-up by m_mode. The shown pin starts as the
// millimetre value and is converted once SetUnit runs.
void CLibDlg::TakeRequest(LibraryDialogRequest& request) {
  m_mode = request.m_mode;
  m_pObject = request.m_object;
  m_pinXMm = request.m_pinXMm;
  m_pinYMm = request.m_pinYMm;
  m_pinX = m_pinXMm;
  m_pinY = m_pinYMm;
  m_lastPlacedName = request.m_lastPlacedName;
}

// Moves the new object out to the request, so this can deliver it only once. The pin goes back in
// millimetres whatever unit was displayed.
void CLibDlg::GiveResult(LibraryDialogRequest& request) {
  request.m_newObject = std::move(m_newObject);
  request.m_changedMask = m_changedMask;
  request.m_pinXMm = m_pinXMm;
  request.m_pinYMm = m_pinYMm;
  request.m_unitIndex = m_unitIndex;
}

// With no message box available the answer is IDCANCEL. Callers that ask a question go on only
// with IDYES, so in that case nothing is overwritten or deleted.
int CLibDlg::Show(const std::string& text, unsigned style, const std::string& caption) {
  return Messages() ? Messages()->Show(text, style, caption) : IDCANCEL;
}

// The pin fields exchange the shown values only. The millimetre values follow in OnCommand as the
// user edits.
void CLibDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_NAME, m_memberName);
  DDX_Text(dx, IDC_DESCRIPTION, m_description);
  DDX_Text(dx, IDC_PIN_X, m_pinX);
  DDX_Text(dx, IDC_PIN_Y, m_pinY);
  DDX_Radio(dx, IDC_UNIT_MM, m_unitIndex);
}

// The libraries are loaded before the mode is handled, because finding the last placed or the
// current member searches the tree. SetUnit comes after it, since its UpdateData(FALSE) puts the
// description, name and pin chosen here into the controls.
BOOL CLibDlg::OnInitDialog() {
  CDialogLogic::OnInitDialog();
  if (m_folder.empty()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  LoadLibraries();
  if (m_mode == LIBDLG_ADD) {
    if (m_pObject == nullptr) {
      EndDialog(IDCANCEL);
      return TRUE;
    }
    Controls().Show(IDC_NAME_LABEL, true);
    Controls().Show(IDC_NAME, true);
    for (int id : {IDC_PIN_GROUP, IDC_PIN_X, IDC_PIN_Y, IDC_X_LABEL, IDC_Y_LABEL}) Controls().Enable(id, false);
    m_caption = kAddCaption;
    m_description = m_pObject->GetDescription();
    m_memberName = "NewLibObject";
  } else if (m_mode == LIBDLG_PLACE) {
    Controls().Show(IDC_NAME_LABEL, false);
    Controls().Show(IDC_NAME, false);
    Controls().Enable(IDC_DESCRIPTION, false);
    m_caption = kPlaceCaption;
    // Flag 1 keeps this quiet when the name is empty or its member is gone; the selection made by
    // LoadLibraries then stays.
    FindItemByFullName(m_lastPlacedName, 1);
  } else if (m_mode == LIBDLG_REPLACE) {
    if (m_pObject == nullptr) {
      EndDialog(IDCANCEL);
      return TRUE;
    }
    Controls().Enable(IDC_DESCRIPTION, false);
    Controls().Show(IDC_NAME_LABEL, false);
    Controls().Show(IDC_NAME, false);
    m_description = m_pObject->GetDescription();
    SelectShapeItem(m_pObject);
    // Shape coordinates are hundredths of a millimetre: a pin at 1200 becomes 12 mm. This replaces
    // the pin that came with the request.
    m_pinXMm = m_pObject->GetPinX() / 100;
    m_pinYMm = m_pObject->GetPinY() / 100;
  }
  // An object's own unit wins over the index held by the dialog, and a unit that is neither mm nor
  // inch closes the dialog. Without an object the held index is used.
  int unitIndex = m_unitIndex;
  if (m_pObject != nullptr) {
    const int unit = m_pObject->GetUnit();
    if (unit == UNIT_MM) {
      unitIndex = 0;
    } else if (unit == UNIT_INCH) {
      unitIndex = 1;
    } else {
      EndDialog(IDCANCEL);
      return TRUE;
    }
  }
  SetUnit(unitIndex);
  if (m_mode == LIBDLG_ADD) {
    Controls().SetFocus(IDC_NAME);
    return FALSE;
  }
  return TRUE;
}

// Computes the shown pin from the millimetre values, not from the previous display, so a change of
// unit does not start from an already rounded number. The factor must be set before the pin is
// converted, and the members before UpdateData(FALSE) sends them to the controls.
void CLibDlg::SetUnit(int index) {
  m_unitIndex = index;
  m_factor = GetUnitFactor(index);
  m_decimals = GetUnitIndexDecimals(index);
  m_pinX = RoundDecimals(m_pinXMm * m_factor, m_decimals);
  m_pinY = RoundDecimals(m_pinYMm * m_factor, m_decimals);
  UpdateData(FALSE);
  UpdatePreview();
}

// The :: is needed: an unqualified name would find this one-argument member instead of the free
// function and fail to compile.
double CLibDlg::DisplayToMm(double shown) const { return ::DisplayToMm(shown, m_unitIndex == 1 ? TRUE : FALSE); }

void CLibDlg::OnCommand(int notify, int id) {
  if (notify == BN_CLICKED && id == IDC_OK) {
    OnOK();
  } else if (notify == BN_CLICKED && id == IDC_CANCEL) {
    OnCancel();
  } else if (notify == BN_CLICKED && (id == IDC_UNIT_MM || id == IDC_UNIT_INCH)) {
    SetUnit(id == IDC_UNIT_MM ? 0 : 1);
    // The flag is set here and not in SetUnit, because OnInitDialog calls SetUnit too and that is
    // no change by the user.
    m_changedMask |= LIBCHANGE_UNIT;
  } else if (notify == EN_CHANGE && (id == IDC_PIN_X || id == IDC_PIN_Y)) {
    double shown = 0;
    // Text that does not parse leaves the last good pin and the change mask as they were. For a
    // good number the shown and millimetre values are updated together to stay in step.
    if (!ParseDialogDouble(Controls().GetText(id), shown)) return;
    if (id == IDC_PIN_X) {
      m_pinX = shown;
      m_pinXMm = DisplayToMm(shown);
      m_changedMask |= LIBCHANGE_PIN_X;
    } else {
      m_pinY = shown;
      m_pinYMm = DisplayToMm(shown);
      m_changedMask |= LIBCHANGE_PIN_Y;
    }
  } else if (notify == EN_CHANGE && (id == IDC_NAME || id == IDC_DESCRIPTION)) {
    UpdatePreview();
  } else if (notify == BN_CLICKED && id == IDC_CREATE) {
    OnCreateNewFile();
  } else if (notify == BN_CLICKED && id == IDC_RENAME) {
    OnBnClickedRename();
  }
}

// ---- The tree ---------------------------------------------------------------------------------

void CLibDlg::RebuildTree() {
  // The builder writes straight into m_tree, so old items go first. Their expanded and bold marks
  // are lost with them.
  m_tree.clear();
  TreeBuilder builder(m_tree);
  for (LoadedLibrary& l : m_libraries) l.library->AddToTree(&builder, nullptr);
}

// Null for a null shape and for one that is not in the tree.
LibTreeItem* CLibDlg::ItemOf(CShape* shape) { return shape ? FindItem(m_tree, shape) : nullptr; }

// Accepts a library or a shape at any depth below one, climbing the parents until a loaded library
// is met. A shape outside the loaded libraries, such as the design's own object, gives null. The
// result points into m_libraries and dies with the next reload.
LoadedLibrary* CLibDlg::LibraryOf(CShape* shape) {
  if (shape == nullptr) return nullptr;
  for (LoadedLibrary& l : m_libraries) {
    if (l.library.get() == shape) return &l;
    for (CShape* p = shape->GetParent(); p != nullptr; p = p->GetParent())
      if (p == l.library.get()) return &l;
  }
  return nullptr;
}

void CLibDlg::LoadLibraries() {
  // Problems are reported first, yet the libraries that did load are still taken over. The first
  // root is then selected, so a reload does not bring back the earlier selection. With an empty
  // tree m_pSelected is not touched, which is why callers that reload run ClearTree beforehand.
  LibraryFolderContents contents = LoadLibraryFolder(m_folder);
  if (contents.noFiles) Show(kNoLibraryText + Utf8ToCp1252(m_folder), MB_OK | MB_ICONINFORMATION, "Info");
  for (const std::string& message : contents.messages) Show(message, MB_OK | MB_ICONERROR);
  m_libraries = std::move(contents.libraries);
  RebuildTree();
  if (!m_tree.empty()) OnTreeSelect(m_tree.front().shape);
  TreeChanged();
}

// The selection and the tree go first because they point at shapes that the loop and the clearing
// of m_libraries destroy.
void CLibDlg::ClearTree() {
  m_pSelected = nullptr;
  m_tree.clear();
  for (LoadedLibrary& l : m_libraries) l.library->DeleteChildren();
  m_libraries.clear();
  TreeChanged();
}

// While adding, the description field belongs to the object being added, so picking a target
// library must not replace it.
void CLibDlg::OnTreeSelect(CShape* shape) {
  m_pSelected = shape;
  if (shape != nullptr && m_mode != LIBDLG_ADD) {
    m_description = shape->GetDescription();
    Controls().SetText(IDC_DESCRIPTION, m_description);
  }
  UpdatePreview();
}

// Looks for "member:library", split at the first colon: "R1:Parts" seeks member R1 directly under
// library Parts. The match is exact, case included, and the first hit is selected. Returns 0 when
// found and 2 when not, as for a name without a colon. Flag 1 suppresses the message, flag 2 the
// bold mark.
int CLibDlg::FindItemByFullName(const std::string& fullName, int flags) {
  const size_t colon = fullName.find(':');
  if (colon != std::string::npos) {
    const std::string member = fullName.substr(0, colon);
    const std::string library = fullName.substr(colon + 1);
    for (LibTreeItem& root : m_tree) {
      if (root.text != library || root.children.empty()) continue;
      for (LibTreeItem& child : root.children) {
        if (child.text != member) continue;
        root.expanded = true;
        if ((flags & 2) == 0) child.bold = true;
        OnTreeSelect(child.shape);
        TreeChanged();
        return 0;
      }
    }
  }
  if ((flags & 1) == 0) Show("Item not found !", MB_OK);
  return 2;
}

// Searches by name because the object belongs to the design and its pointer is not in the tree.
// OnOK names the copies it hands out in the form the search splits.
void CLibDlg::SelectShapeItem(CShape* shape) {
  if (shape != nullptr) FindItemByFullName(shape->GetDisplayName(1), 0);
}

// ---- Files ------------------------------------------------------------------------------------

BOOL CLibDlg::WriteLibrary(CShapeList& library, const std::filesystem::path& path, BOOL forced) {
  // With forced set an existing file is replaced without a question. Otherwise any answer but Yes
  // returns FALSE and leaves the file alone. The error code keeps a failed existence test from
  // throwing; it counts as not existing.
  std::error_code ec;
  if (!forced && std::filesystem::exists(path, ec)) {
    const std::string text = "File name: " + library.GetDisplayName() +
                             "\r\n\r\nPress yes to overwrite the existing file\r\nPress No to cancel.";
    if (Show(text, MB_YESNO | MB_ICONQUESTION, "Overright ?") != IDYES) return FALSE;
  }
  try {
    // A CFileException is shown to the user and turned into FALSE, so callers have to look at the
    // result to know whether the file was written.
    WriteLibraryFile(path, library);
  } catch (const CFileException& e) {
    Show(e.what(), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  return TRUE;
}

// LibraryOf also answers for a list nested inside a library, hence the second test below that the
// list found is this very one; without it a nested list would be written over the whole library's
// file.
BOOL CLibDlg::SaveLibrary(CShapeList& library, BOOL forced) {
  // A loaded library goes back to its own file, whatever name its record holds.
  if (LoadedLibrary* loaded = LibraryOf(&library); loaded != nullptr && loaded->library.get() == &library)
    return WriteLibrary(library, loaded->path, forced);
  // Reached by a list that is not loaded, such as a newly created one. Its path comes from its
  // name, and a name that gives no path is refused before anything is written.
  const std::optional<std::filesystem::path> path = LibraryPathForName(m_folder, library.GetDisplayName());
  if (!path) {
    Show(kEnterNameText, MB_OK | MB_ICONQUESTION, "Name?");
    return FALSE;
  }
  return WriteLibrary(library, *path, forced);
}

// ---- Preview ----------------------------------------------------------------------------------

void CLibDlg::UpdatePreview() {
  // Only a shape with a parent is taken as a member; otherwise the dimension text is emptied.
  // OnPaintControl repeats this choice, so a change to one must be made in both or text and
  // picture will disagree.
  CShape* drawn = nullptr;
  if (m_mode == LIBDLG_ADD) {
    if (m_pObject != nullptr && m_pObject->GetParent() != nullptr) drawn = m_pObject;
  } else if (m_pSelected != nullptr && m_pSelected->GetParent() != nullptr) {
    drawn = m_pSelected;
  }
  std::string text;
  if (drawn != nullptr) {
    // Sizes are divided by 100 to get millimetres. With mm chosen, 1200 by 800 reads "Width: 12.00
    // x  Height: 8.00  mm"; inches get three decimals.
    const double w = RoundForUnit(drawn->GetWidth() / 100, m_unitIndex);
    const double h = RoundForUnit(drawn->GetHeight() / 100, m_unitIndex);
    const bool inch = m_unitIndex == 1;
    const int decimals = inch ? 3 : 2;
    text =
        "Width: " + FormatFixed(w, decimals) + "  x  Height: " + FormatFixed(h, decimals) + (inch ? "  inch" : "  mm");
  }
  Controls().SetText(IDC_DIMENSION, text);
  Controls().Invalidate(IDC_PREVIEW);
}

void CLibDlg::OnPaintControl(int id, CDC& dc) {
  if (id != IDC_PREVIEW) return;
  const CSize client = dc.GetClientSize();
  // Background and frame are painted even with nothing to draw, which wipes the previous picture.
  dc.FillSolidRect(0, 0, client.cx, client.cy, RGB(255, 255, 255));
  PaintSunkenFrame(dc, 0, 0, client.cx, client.cy);
  CShape* drawn = nullptr;
  if (m_mode == LIBDLG_ADD) {
    if (m_pObject != nullptr && m_pObject->GetParent() != nullptr) drawn = m_pObject;
  } else if (m_pSelected != nullptr && m_pSelected->GetParent() != nullptr) {
    drawn = m_pSelected;
  }
  if (drawn != nullptr) drawn->Draw(&dc, 100, 0, nullptr);
}

// ---- Commands ---------------------------------------------------------------------------------

void CLibDlg::OnOK() {
  // Adding closes the dialog only when AddToLibrary reports 0; after a refusal or a failed save it
  // stays open.
  if (m_mode == LIBDLG_ADD) {
    if (AddToLibrary() == 0) EndDialog(IDOK);
    return;
  }
  CShape* member = m_pSelected;
  if (member != nullptr && member->GetParent() != nullptr) {
    const LoadedLibrary* library = LibraryOf(member);
    const std::string libraryName = library ? library->library->GetDisplayName() : std::string();
    // A clone is handed out because the member itself belongs to the library and is destroyed with
    // it. The copy goes to the pin, converted back from millimetres to hundredths, and is named
    // like "R1:Parts" so that FindItemByFullName can find its source again.
    std::unique_ptr<CShape> object(member->Clone());
    object->MoveTo(m_pinXMm * 100, m_pinYMm * 100, 1);
    object->SetName(member->GetDisplayName() + ":" + libraryName);
    object->SetUnit(m_unitIndex == 0 ? UNIT_MM : UNIT_INCH);
    m_newObject = std::move(object);
    EndDialog(IDOK);
    return;
  }
  // With no member selected, an existing object is kept: the dialog closes without a new object
  // and the caller gets only the pin, the unit and the change mask. With no object either, a
  // selected library brings the message and an empty selection does nothing.
  if (m_pObject != nullptr) {
    EndDialog(IDOK);
  } else if (member != nullptr) {
    Show("Select an item !", MB_OK);
  }
}

// Returns 0 only when the member has reached the file, otherwise 1. The checks come before the
// clone is made, so a refusal leaves the library unchanged.
int CLibDlg::AddToLibrary() {
  if (!UpdateData(TRUE)) return 1;
  if (m_memberName.empty()) {
    Show(kEnterNameText, MB_OK | MB_ICONQUESTION, "Name?");
    Controls().SetFocus(IDC_NAME);
    return 1;
  }
  if (m_pObject == nullptr) return 1;
  if (m_pSelected == nullptr) {
    Show(kSelectLibraryText, MB_OK | MB_ICONQUESTION);
    return 1;
  }
  // The selection may be the library itself or one of its members; either way the new member goes
  // to that library.
  LoadedLibrary* loaded = LibraryOf(m_pSelected);
  if (loaded == nullptr) return 1;
  CShapeList& library = *loaded->library;
  if (library.FindByName(m_memberName) != nullptr) {
    Show(kSameNameText, MB_OK | MB_ICONWARNING, "Info.");
    Controls().SetFocus(IDC_NAME);
    return 1;
  }
  // The design's object is cloned and stays as it is. AddTail takes ownership of the clone, so
  // member must not be used afterwards.
  std::unique_ptr<CShape> member(m_pObject->Clone());
  member->SetDescription(m_description);
  member->SetName(m_memberName);
  member->SetTreeLeaf(TRUE);
  library.AddTail(std::move(member), ADD_PATH_NAME);
  // A member that did not reach the file is not added: the dialog stays open on what is on disk.
  const BOOL saved = SaveLibrary(library, TRUE);
  // From here on loaded and library dangle; the outcome of the save was stored beforehand for that
  // reason.
  ClearTree();
  LoadLibraries();
  return saved ? 0 : 1;
}

void CLibDlg::OnCreateNewFile() {
  if (!m_runTextInput) return;
  CGetStrDlg input("Enter new library name:", "newLib", "Comment / Description");
  if (m_runTextInput(input) != IDOK) return;
  CShapeList library;
  // If the check rejects the name, the raw text is kept and SaveLibrary decides whether it gives a
  // path.
  library.SetName(CheckedLibraryName(input.m_name).value_or(input.m_name));
  library.SetDescription(input.m_comment);
  // The list is local and is dropped on return; the new library shows up only because the folder
  // is read again. Not forced, so an existing file is overwritten only after a Yes.
  SaveLibrary(library, FALSE);
  ClearTree();
  LoadLibraries();
}

void CLibDlg::OnBnClickedRename() {
  CShape* item = m_pSelected;
  if (item == nullptr) {
    Show(kNothingSelectedText, MB_OK | MB_ICONINFORMATION);
    return;
  }
  LoadedLibrary* loaded = LibraryOf(item);
  if (loaded == nullptr || !m_runTextInput) return;
  CShapeList& library = *loaded->library;
  const std::string oldName = item->GetDisplayName();
  CGetStrDlg input("Enter new name:", oldName, item->GetDescription());
  if (m_runTextInput(input) != IDOK) return;
  const bool isLibrary = item == &library;
  std::string newName = input.m_name;
  // Only a library's name goes through this check, as only that name is turned into a file path.
  if (isLibrary) newName = CheckedLibraryName(newName).value_or(newName);
  if (newName == oldName && input.m_comment == item->GetDescription()) {
    Show("No change !", MB_OK | MB_ICONWARNING, "Info.");
    return;
  }
  // Tested only when the name changes: with just a new comment the member would find itself and be
  // refused as a duplicate.
  if (newName != oldName && library.FindByName(newName) != nullptr) {
    Show(kSameNameText, MB_OK | MB_ICONWARNING, "Info.");
    return;
  }
  if (isLibrary) {
    if (newName == oldName) {
      library.SetDescription(input.m_comment);
      WriteLibrary(library, loaded->path, TRUE);
    } else {
      // The path is worked out before the library is altered, so an unusable name returns with the
      // loaded library unchanged.
      const std::optional<std::filesystem::path> path = LibraryPathForName(m_folder, newName);
      if (!path) {
        Show(kEnterNameText, MB_OK | MB_ICONQUESTION, "Name?");
        return;
      }
      library.SetName(newName);
      library.SetDescription(input.m_comment);
      // The file renamed is the one the library came from; it goes only once the new one is there.
      if (WriteLibrary(library, *path, SameFile(*path, loaded->path) ? TRUE : FALSE) &&
          !SameFile(*path, loaded->path)) {
        // For a rename from A to B, B is written first and A removed after. If both paths reach
        // one file, the write is forced and nothing is removed. A failed removal is ignored, and
        // the old file is then listed again by the reload.
        std::error_code ec;
        std::filesystem::remove(loaded->path, ec);
      }
    }
  } else {
    item->SetName(newName + ":" + library.GetDisplayName());
    item->SetDescription(input.m_comment);
    WriteLibrary(library, loaded->path, TRUE);
  }
  // Also runs when a write failed or was declined, so names changed only in memory give way to
  // what the folder holds.
  ClearTree();
  LoadLibraries();
}

// Deletes a member or a whole library after a Yes. The owning library is looked up while the item
// still exists, because that takes its parent chain.
void CLibDlg::DeleteSelectedItem() {
  CShape* item = m_pSelected;
  if (item == nullptr) return;
  if (Show(std::string(kDeleteText) + " " + item->GetDisplayName(), MB_YESNO | MB_ICONQUESTION, "Are you sure ?") !=
      IDYES)
    return;
  LoadedLibrary* loaded = LibraryOf(item);
  if (loaded == nullptr) return;
  // The dialog's object is the design's and never a tree item: it stays, so that the dialog can
  // still add or keep it after a deletion.
  m_pSelected = nullptr;
  // A library is deleted by removing its file; the list in memory goes with ClearTree. If the
  // removal fails, the reload shows the library again.
  if (item == loaded->library.get()) {
    std::error_code ec;
    std::filesystem::remove(loaded->path, ec);
  } else {
    CShapeList& library = *loaded->library;
    // The item is gone after this call, so only library and loaded are used for writing the file.
    item->DeleteSelf();
    WriteLibrary(library, loaded->path, TRUE);
  }
  ClearTree();
  LoadLibraries();
}
