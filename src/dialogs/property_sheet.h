// Property pages and the sheet that holds them, without windows. A page is initialised when it is
// first shown; leaving it checks its fields and may refuse; OK and Apply apply every page that
// was initialised, in page order, and a page never shown applies nothing; Apply is enabled
// exactly while some page is marked modified; Cancel, Esc and the close box reset the initialised
// pages. The tree sheet's window (and the tests' sheet fake) drive the model.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"

class CPropertySheetModel;

class CPropertyPageLogic : public CDialogLogic {
 public:
  using CDialogLogic::CDialogLogic;

  // The page's tree text.
  std::string GetCaption() const { return Template().caption; }

  // The page becomes the shown one: nothing the first time (OnInitDialog has just filled the
  // controls), the fields into the controls on later visits; TRUE.
  virtual BOOL OnSetActive();
  // The page is about to be left or the sheet to close: the controls into the fields; FALSE keeps
  // the page shown.
  virtual BOOL OnKillActive();
  // OK or Apply: OnOK; FALSE keeps the sheet open.
  virtual BOOL OnApply();
  // Cancel: OnCancel.
  virtual void OnReset();
  // A page's own OK and Cancel do nothing: the sheet ends.
  void OnOK() override {}
  void OnCancel() override {}

  // Marks the page changed or not; the sheet's Apply button follows.
  void SetModified(BOOL changed = TRUE);
  // The sheet's Cancel button becomes "Close".
  void CancelToClose();
  CPropertySheetModel* GetSheet() const { return m_sheet; }

 private:
  friend class CPropertySheetModel;
  CPropertySheetModel* m_sheet = nullptr;
  bool m_firstSetActive = true;
};

class CPropertySheetModel {
 public:
  explicit CPropertySheetModel(std::string caption) : m_caption(std::move(caption)) {}

  const std::string& GetCaption() const { return m_caption; }
  // Adds a page (not owned; it must outlive the sheet's run) after the others.
  void AddPage(CPropertyPageLogic* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPageLogic* GetPage(int index) const { return m_pages[static_cast<size_t>(index)].page; }
  // The shown page's index; -1 before Start.
  int GetActiveIndex() const { return m_active; }
  CPropertyPageLogic* GetActivePage() const { return m_active < 0 ? nullptr : GetPage(m_active); }
  bool IsInitialised(int index) const { return m_pages[static_cast<size_t>(index)].initialised; }

  // Shows the first page (each page's controls attached before).
  void Start(int firstPage = 0);
  // The user turns to another page: false when the shown page refused to be left.
  bool SetActivePage(int index);
  // The Apply button: applies without closing; true when every page applied.
  bool Apply();
  // OK: applies and closes with IDOK; false (the sheet stays open) when a page refused.
  bool PressOK();
  // Cancel, Esc or the close box: closes with IDCANCEL.
  void PressCancel();
  // IDOK or IDCANCEL once closed; 0 while open.
  int GetResult() const { return m_result; }

  bool IsApplyEnabled() const;
  bool IsCancelClose() const { return m_cancelIsClose; }
  // Called whenever the Apply button's state or the Cancel button's text may have changed.
  void SetStateObserver(std::function<void()> observer) { m_observer = std::move(observer); }

 private:
  friend class CPropertyPageLogic;
  struct Entry {
    CPropertyPageLogic* page;
    bool initialised = false;
    bool modified = false;
  };
  void Activate(int index);
  bool ApplyAll();
  void SetPageModified(const CPropertyPageLogic* page, bool modified);
  void Changed() {
    if (m_observer) m_observer();
  }

  std::string m_caption;
  std::vector<Entry> m_pages;
  int m_active = -1;
  int m_result = 0;
  bool m_cancelIsClose = false;
  std::function<void()> m_observer;
};
