// How the layer runs its dialogs: modally, or, in the GUI tests, through a driver that acts on the
// shown dialog as a user would and ends it (a modal loop would block the test). And F1: the
// toolkit gives a dialog no help request from the key on this platform, so the layer takes it.
#pragma once

#include <functional>

class wxDialog;
class wxWindow;

// Acts on a shown dialog and ends it with EndDialogWith; empty for the real modal loop.
using DialogDriver = std::function<void(wxDialog& dialog)>;
void SetDialogDriver(DialogDriver driver);
// A driver that stays: offered every shown dialog for which no one-use driver is set, it ends the
// ones it knows and returns true; false leaves the dialog to run modally. Empty for none.
void SetStandingDialogDriver(std::function<bool(wxDialog& dialog)> driver);

// Shows the dialog modally (or hands it to the driver) and returns the code it ended with.
int RunModalDialog(wxDialog& dialog);
// Ends a dialog that RunModalDialog shows.
void EndDialogWith(wxDialog& dialog, int code);

// Where F1 in a dialog goes: the help of the dialog's or shown page's help id.
void SetDialogHelp(std::function<void(int helpId)> help);
// F1 on window asks for the help id that helpId gives at that moment.
void BindDialogHelpKey(wxWindow& window, std::function<int()> helpId);
