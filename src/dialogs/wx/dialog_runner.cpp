/*
 * Runs a dialog modally, or shows it without a modal loop and lets a stored callback operate it.
 * The one-use driver goes first, then the standing one, then ShowModal.
 */
#include "dialogs/wx/dialog_runner.h"

#include <wx/dialog.h>

namespace {

DialogDriver& Driver() {
  static DialogDriver driver;
  return driver;
}

// Asked only when no one-use driver is set; a false result passes the dialog on to the code after
// it.
std::function<bool(wxDialog&)>& Standing() {
  static std::function<bool(wxDialog&)> driver;
  return driver;
}

std::function<void(int)>& Help() {
  static std::function<void(int)> help;
  return help;
}

}  // namespace

void SetDialogDriver(DialogDriver driver) { Driver() = std::move(driver); }

void SetStandingDialogDriver(std::function<bool(wxDialog&)> driver) { Standing() = std::move(driver); }

int RunModalDialog(wxDialog& dialog) {
  if (!Driver() && Standing()) {
    // A driver that ends the dialog without a code yields 0.
    dialog.SetReturnCode(0);
    dialog.Show();
    // A copy: the driver may replace itself while it acts.
    const std::function<bool(wxDialog&)> standing = Standing();
    if (standing(dialog)) {
      dialog.Hide();
      return dialog.GetReturnCode();
    }
    dialog.Hide();
  }
  if (!Driver()) return dialog.ShowModal();
  dialog.SetReturnCode(0);
  dialog.Show();
  // The driver is one use: a dialog the driven one opens runs modally unless a test sets another.
  DialogDriver driver = std::move(Driver());
  // A moved-from std::function has no specified content, so it is emptied explicitly.
  Driver() = {};
  driver(dialog);
  dialog.Hide();
  return dialog.GetReturnCode();
}

void EndDialogWith(wxDialog& dialog, int code) {
  // EndModal is valid only for a modal dialog; a driven one just stores its code.
  if (dialog.IsModal()) {
    dialog.EndModal(code);
  } else {
    dialog.SetReturnCode(code);
    dialog.Hide();
  }
}

void SetDialogHelp(std::function<void(int)> help) { Help() = std::move(help); }

void BindDialogHelpKey(wxWindow& window, std::function<int()> helpId) {
  window.Bind(wxEVT_CHAR_HOOK, [helpId = std::move(helpId)](wxKeyEvent& e) {
    // Plain F1 is consumed even with no help set; other keys are skipped onward. helpId runs at
    // each press, so the topic can vary.
    if (e.GetKeyCode() == WXK_F1 && !e.HasAnyModifiers()) {
      if (Help()) Help()(helpId());
      return;
    }
    e.Skip();
  });
}
