// The library dialog on a real window: the dialog's controls with a tree widget in the place of
// the tree, and the text-input dialog on a window of its own.
#pragma once

#include <string>

#include "document/document_host.h"

class wxWindow;
class IMessageBox;
class ISettingsStore;

// The name of the library tree widget, for finding it in a shown dialog.
inline constexpr const char* kLibraryTreeName = "library_tree";

// The library folder from the settings, or one chosen with the folder picker; FALSE when none.
BOOL EnsureLibraryFolderWithPicker(wxWindow* parent, ISettingsStore& settings, std::string& folder);
// One run of the library dialog on the folder (UTF-8); IDOK or IDCANCEL.
int RunLibraryDialogWindow(wxWindow* parent, IMessageBox* messages, const std::string& folder,
                           LibraryDialogRequest& request);
