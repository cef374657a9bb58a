/*
 * Runs the library dialog with a tree widget laid over the template's tree place. The logic holds
 * the items and the selection: when its tree changes, the widget is emptied and filled from it,
 * and the user's selections and Delete presses go back to it. The request is taken in before the
 * run and receives a result only on IDOK.
 */
#include "dialogs/wx/lib_dialog.h"

#include <wx/treectrl.h>

#include "dialogs/lib_dlg.h"
#include "dialogs/wx/folder_dialog.h"
#include "dialogs/wx/logic_dialog.h"
#include "platform/cp1252.h"

namespace {

// Leads from a tree item back to its shape. The tree control deletes this object with the item;
// the shape is only pointed at and is not deleted.
class ShapeItemData : public wxTreeItemData {
 public:
  explicit ShapeItemData(CShape* shape) : m_shape(shape) {}
  CShape* m_shape;
};

// The dialog with its caption set once the mode has chosen it.
class CaptionedLibDlg : public CLibDlg {
 public:
  std::function<void()> m_onInit;
  BOOL OnInitDialog() override {
    const BOOL result = CLibDlg::OnInitDialog();
    if (m_onInit) m_onInit();
    return result;
  }
};

wxString ToWx(const std::string& cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }

// Shows the dialog's tree on the widget; selection events it causes itself are not the user's.
void ShowTree(wxTreeCtrl& tree, const CLibDlg& dlg, bool& filling) {
  filling = true;
  tree.DeleteAllItems();
  const wxTreeItemId root = tree.AddRoot("");
  wxTreeItemId selected;
  // A std::function rather than a plain lambda, because it calls itself for the children.
  std::function<void(const wxTreeItemId&, const LibTreeItem&)> add = [&](const wxTreeItemId& parent,
                                                                         const LibTreeItem& item) {
    const wxTreeItemId id = tree.AppendItem(parent, ToWx(item.text), -1, -1, new ShapeItemData(item.shape));
    if (item.bold) tree.SetItemBold(id, true);
    // Items are matched by shape pointer; if several match, the last one added gets the selection.
    if (item.shape == dlg.GetSelection()) selected = id;
    for (const LibTreeItem& child : item.children) add(id, child);
    // Expanded only after the children are in, since an item without children has nothing to open.
    if (item.expanded) tree.Expand(id);
  };
  for (const LibTreeItem& item : dlg.Tree()) add(root, item);
  if (selected.IsOk()) {
    tree.SelectItem(selected);
    tree.EnsureVisible(selected);
  }
  filling = false;
}

}  // namespace

BOOL EnsureLibraryFolderWithPicker(wxWindow* parent, ISettingsStore& settings, std::string& folder) {
  CWxFolderPicker picker(parent);
  return CLibDlg::EnsureLibraryFolder(settings, picker, folder);
}

int RunLibraryDialogWindow(wxWindow* parent, IMessageBox* messages, const std::string& folder,
                           LibraryDialogRequest& request) {
  CaptionedLibDlg dlg;
  dlg.m_folder = folder;
  dlg.TakeRequest(request);
  CWxLogicDialog window(parent, dlg, messages, CLibDlg::IDC_OK, CLibDlg::IDC_CANCEL);
  window.SetName("library_dialog");
  wxWindow* place = window.Controls().Window(CLibDlg::IDC_TREE);
  auto* tree = new wxTreeCtrl(&window, wxID_ANY, place ? place->GetPosition() : wxDefaultPosition,
                              place ? place->GetSize() : wxDefaultSize,
                              wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT);
  tree->SetName(kLibraryTreeName);
  if (place) place->Hide();
  bool filling = false;
  // Set before Run, so that a tree filled during initialisation already reaches the widget.
  dlg.SetTreeChanged([&] { ShowTree(*tree, dlg, filling); });
  dlg.m_onInit = [&] { window.SetTitle(ToWx(dlg.Caption())); };
  dlg.SetTextInputRunner([&](CGetStrDlg& input) {
    CWxLogicDialog ask(&window, input, messages, CGetStrDlg::IDC_OK, CGetStrDlg::IDC_CANCEL);
    ask.SetName("text_input_dialog");
    return ask.Run();
  });
  tree->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& e) {
    if (filling) return;
    auto* data = dynamic_cast<ShapeItemData*>(tree->GetItemData(e.GetItem()));
    dlg.OnTreeSelect(data ? data->m_shape : nullptr);
  });
  tree->Bind(wxEVT_TREE_KEY_DOWN, [&](wxTreeEvent& e) {
    if (e.GetKeyCode() != WXK_DELETE) {
      e.Skip();
      return;
    }
    // The tree is rebuilt by the deletion: not inside its own event.
    window.CallAfter([&dlg] { dlg.OnTreeDeleteKey(); });
  });
  const int result = window.Run();
  // dlg is declared before the window and so outlives it and the tree; the callback that refers to
  // them is dropped first.
  dlg.SetTreeChanged({});
  if (result == IDOK) dlg.GiveResult(request);
  return result == IDOK ? IDOK : IDCANCEL;
}
