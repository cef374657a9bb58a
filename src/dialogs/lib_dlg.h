// CLibDlg, "Library": the object libraries of the library folder as a tree of libraries and their
// members, with a preview. It adds the design's group as a new member, chooses a member to place,
// or a member to replace a library object with, and creates, renames and deletes libraries and
// members, writing every change to disk at once. CGetStrDlg, "Text input", asks for a name and a
// comment.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shape_tree.h"
#include "dialogs/dialog_logic.h"
#include "document/document_host.h"
#include "document/library_file.h"

class CShape;
class CShapeList;
class IFolderPicker;
class ISettingsStore;

class CGetStrDlg : public CDialogLogic {
 public:
  enum { IDD = 188 };
  enum : int { IDC_NAME = 104, IDC_OK = 1018, IDC_CANCEL = 1019, IDC_PROMPT = 1240, IDC_COMMENT = 1302 };

  CGetStrDlg(std::string prompt, std::string name, std::string comment);
  BOOL OnInitDialog() override;

  std::string m_prompt;
  std::string m_name;
  std::string m_comment;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;
};

// One item of the library tree: a library (a root) or a member, with the object it stands for.
struct LibTreeItem {
  CShape* shape = nullptr;
  std::string text;
  std::vector<LibTreeItem> children;
  bool bold = false;
  bool expanded = false;
};

class CLibDlg : public CDialogLogic {
 public:
  enum { IDD = 184 };
  enum : int {
    IDC_OK = 1018,
    IDC_CANCEL = 1019,
    IDC_RENAME = 1054,
    IDC_UNIT_INCH = 1120,
    IDC_PREVIEW = 1122,
    IDC_UNIT_MM = 1150,
    IDC_PIN_X = 1161,
    IDC_PIN_Y = 1162,
    IDC_TREE = 1221,
    IDC_CREATE = 1222,
    IDC_DIMENSION = 1226,
    IDC_NAME_LABEL = 1247,
    IDC_NAME = 1248,
    IDC_DESCRIPTION = 1251,
    IDC_PIN_GROUP = 1252,
    IDC_Y_LABEL = 1253,
    IDC_X_LABEL = 1254,
  };

  CLibDlg();
  ~CLibDlg() override;

  // The folder from the settings, or one chosen with the picker (then stored); FALSE when there
  // is none.
  static BOOL EnsureLibraryFolder(ISettingsStore& settings, IFolderPicker& picker, std::string& folder);

  // The opener's fields from a request, and what the dialog gives back after OK.
  void TakeRequest(LibraryDialogRequest& request);
  void GiveResult(LibraryDialogRequest& request);

  // Runs a text-input dialog modally; IDOK or IDCANCEL.
  void SetTextInputRunner(std::function<int(CGetStrDlg&)> run) { m_runTextInput = std::move(run); }
  // Told whenever the tree's items, selection or marks change, so the window shows them.
  void SetTreeChanged(std::function<void()> changed) { m_treeChanged = std::move(changed); }

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The window's caption for the mode ("Library" until the dialog sets its own).
  const std::string& Caption() const { return m_caption; }
  void OnPaintControl(int id, CDC& dc) override;

  // ---- The tree ----------------------------------------------------------------------------
  const std::vector<LibTreeItem>& Tree() const { return m_tree; }
  // The user selected the item of this object (null: none); the window shows that already.
  void OnTreeSelect(CShape* shape);
  // The Delete key in the tree.
  void OnTreeDeleteKey() { DeleteSelectedItem(); }
  CShape* GetSelection() const { return m_pSelected; }

  void LoadLibraries();
  void ClearTree();
  // Writes a library through the file it was loaded from, or a new one under its checked name;
  // not forced, an existing file is overwritten only when the user agrees. TRUE when written.
  BOOL SaveLibrary(CShapeList& library, BOOL forced);
  void UpdatePreview();
  // 0 on success, 1 otherwise.
  int AddToLibrary();
  void OnCreateNewFile();
  void OnBnClickedRename();
  void DeleteSelectedItem();
  // member:library; flag 1 quiet, flag 2 not bold. 0 found, 2 not found.
  int FindItemByFullName(const std::string& fullName, int flags);
  void SelectShapeItem(CShape* shape);
  void SetUnit(int index);
  double DisplayToMm(double shown) const;

  int m_mode = LIBDLG_PLACE;
  CShape* m_pObject = nullptr;          // the design's object (add, replace); not owned
  std::unique_ptr<CShape> m_newObject;  // after OK in place and replace mode
  CShape* m_pSelected = nullptr;
  int m_changedMask = 0;
  std::string m_folder;  // UTF-8
  std::string m_lastPlacedName;
  std::string m_memberName = "NewLibObject";
  std::string m_description;
  double m_pinX = 0, m_pinXMm = 0;
  double m_pinY = 0, m_pinYMm = 0;
  int m_unitIndex = 1;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCommand(int notify, int id) override;

 private:
  // The loaded library the object belongs to (itself or through a member), or null.
  LoadedLibrary* LibraryOf(CShape* shape);
  BOOL WriteLibrary(CShapeList& library, const std::filesystem::path& path, BOOL forced);
  void RebuildTree();
  LibTreeItem* ItemOf(CShape* shape);
  void TreeChanged() {
    if (m_treeChanged) m_treeChanged();
  }
  int Show(const std::string& text, unsigned style, const std::string& caption = {});

  std::vector<LoadedLibrary> m_libraries;
  std::vector<LibTreeItem> m_tree;
  std::function<int(CGetStrDlg&)> m_runTextInput;
  std::function<void()> m_treeChanged;
  std::string m_caption = "Library";
  double m_factor = 1 / 25.4;
  int m_decimals = 3;
};
