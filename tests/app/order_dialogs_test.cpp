// The price dialog and the order form on real windows, opened from the real toolbar button and
// the Order menu: what they show for a panel whose price is worked out by hand, the order pages'
// routing (typed quantity, payment groups, a page left with a bad integer), and a complete order
// of a saved design opening the ordering page through the desktop shell with nothing of it.
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/wx_text.h"
#include "dialogs/wx/dialog_runner.h"
#include "document/panel.h"
#include "ordering/order_form.h"
#include "ordering/price.h"
#include "ordering/ui/price_dlg.h"
#include "ordering/ui/wx/order_sheet_dlg.h"
#include "ordering/ui/wx/price_calculator_dlg.h"
#include "real_program_fixture.h"

namespace velnor_test {
namespace {

using Info = COrderPage;
using Pay = CPayPage;

// The price of a 100 x 50 mm anodized panel, 2 mm thick, its outline cut with tool 4 and no
// objects: frame 1.534375, material 1.03125, total 7.765625, times 1.35 as shown.
constexpr const char* kAnchorBreakdown =
    "Price:\t\t$\r\n-----------------------------\r\nFrame\t\t2.07\r\nPreparing\t7.02\r\nMilling\t\t0.00\r\n"
    "Material\t\t1.39\r\nTool change\t0.00\r\nIn Fill\t\t0.00\r\n-----------------------------\r\nTotal:\t\t$10.48";

class OrderDialogsTest : public RealProgramTest {
 protected:
  void TearDown() override {
    SetDialogDriver({});
    StopProgram();
  }
  // Starts the program on the hand-worked panel.
  bool StartOnAnchorPanel() {
    if (!StartProgram() || !PumpUntil([&] { return Frame()->IsShownOnScreen(); })) return false;
    Doc().m_panelSize = CSize{10000, 5000};
    Doc().m_thickness = 2;
    Doc().m_intParams[PanelProperties::kMaterialSlot] = 1;
    Doc().m_intParams[PanelProperties::kFrameToolSlot] = 4;
    for (int i = 0; i < 8; ++i) Doc().m_doubleParams[PanelProperties::kRadiusX1 + i] = 0;
    Doc().m_display.SetUnit(LENGTH_INCH);
    return true;
  }
  static void Press(wxWindow* button) {
    ASSERT_NE(button, nullptr);
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
  }
  // Types into a real edit as a user does: focus, everything selected, the keys.
  static void TypeInto(wxDialog& dialog, wxTextCtrl* edit, const std::string& text) {
    ASSERT_NE(edit, nullptr);
    dialog.Raise();
    edit->SetFocus();
    edit->SelectAll();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == edit; }));
    wxUIActionSimulator sim;
    sim.Text(text.c_str());
    ASSERT_TRUE(PumpUntil([&] { return WxToUtf8(edit->GetValue()) == text; })) << WxToUtf8(edit->GetValue());
  }
  // Picks a row of a real combo and reports it as the user's choice.
  static void Choose(wxComboBox* choice, int row) {
    ASSERT_NE(choice, nullptr);
    choice->SetSelection(row);
    wxCommandEvent e(wxEVT_COMBOBOX, choice->GetId());
    e.SetEventObject(choice);
    e.SetInt(row);
    choice->ProcessWindowEvent(e);
  }
  // Clicks the first page's tab, as a user turns to it (the toolkit lets a veto stop a click,
  // not a change by the program).
  static void ClickFirstTab(wxNotebook* book) {
    // The tabs stand in a row above the pages, the first one at the pages' left edge.
    const wxPoint pageAt = book->GetPage(0)->GetPosition();
    const wxPoint at(pageAt.x + 12, pageAt.y / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(book->ClientToScreen(at));
    sim.MouseClick();
  }
  static std::string Label(wxWindow* w) { return w ? WxToUtf8(w->GetLabel()) : "<none>"; }
  static wxStaticText* LabelWithText(wxWindow* parent, const char* text) {
    for (wxWindow* child : parent->GetChildren())
      if (auto* label = wxDynamicCast(child, wxStaticText))
        if (WxToUtf8(label->GetLabel()) == text) return label;
    return nullptr;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.shown) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(OrderDialogsTest, LastToolbarButtonShowsThePriceCalculator) {
  ASSERT_TRUE(StartOnAnchorPanel());
  wxAuiToolBar* bar = Frame()->ToolBar(CMainFrame::IDR_MAINFRAME);
  wxAuiToolBarItem* last = bar->FindToolByIndex(static_cast<int>(bar->GetToolCount()) - 1);
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->GetId(), WxCommandId(ID_ORDER_PRICE));
  ASSERT_TRUE(PumpUntil([&] { return bar->GetToolEnabled(WxCommandId(ID_ORDER_PRICE)); }));
  const wxRect r = bar->GetToolRect(WxCommandId(ID_ORDER_PRICE));
  ASSERT_FALSE(r.IsEmpty());

  bool driven = false;
  SetDialogDriver([&](wxDialog& dialog) {
    driven = true;
    auto* window = dynamic_cast<CPriceDlgWindow*>(&dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WxToUtf8(window->GetTitle()), "Price Calculator");
    CWxControls& c = window->Controls();
    EXPECT_EQ(Label(c.Window(CPriceDlg::IDC_SIZE_TEXT)), "Panel size: 3.937 x 1.969 inch x 2.00 mm");
    // Tabs kept, each CR LF shown as one line break.
    std::string shown = kAnchorBreakdown;
    for (size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.erase(at, 1);
    EXPECT_EQ(Label(c.Window(CPriceDlg::IDC_BREAKDOWN)), shown);
    // The model's text is still the one with CR LF.
    EXPECT_EQ(c.GetText(CPriceDlg::IDC_BREAKDOWN), kAnchorBreakdown);
    EXPECT_EQ(Label(c.Window(CPriceDlg::IDC_NOTE_TAX)), kPriceNoteTax);
    EXPECT_EQ(Label(c.Window(CPriceDlg::IDC_NOTE_CHANGE)), kPriceNoteChange);
    Press(window->FindWindow(wxID_OK));
    EXPECT_EQ(window->GetReturnCode(), wxID_OK);
  });
  wxUIActionSimulator sim;
  sim.MouseMove(bar->ClientToScreen(r.GetPosition() + wxPoint(r.width / 2, r.height / 2)));
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return driven; }));
  EXPECT_FALSE(Doc().IsModified()) << "the price dialog changes nothing";
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OrderDialogsTest, OrderMenuShowsTheSheetWhosePagesFollowTheUser) {
  ASSERT_TRUE(StartOnAnchorPanel());
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(WxCommandId(ID_ORDER_FORM));
  ASSERT_NE(item, nullptr);
  Frame()->GetMenuBar()->UpdateMenus();
  EXPECT_TRUE(item->IsEnabled());
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_ORDER_FORM));

  bool driven = false;
  SetDialogDriver([&](wxDialog& dialog) {
    driven = true;
    auto* sheet = dynamic_cast<COrderSheetDlg*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(WxToUtf8(sheet->GetTitle()), "Order Panel");
    wxNotebook* book = sheet->Book();
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(WxToUtf8(book->GetPageText(0)), "Order information");
    EXPECT_EQ(WxToUtf8(book->GetPageText(1)), "Payment");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_NE(sheet->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(sheet->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(sheet->FindWindow(wxID_APPLY), nullptr) << "OK and Cancel only";

    // The price with its surcharge, for one piece and then for ten typed.
    CWxControls& info = sheet->PageControls(ORDER_PAGE_INFO);
    auto* quantity = wxDynamicCast(info.Window(Info::IDC_QUANTITY), wxTextCtrl);
    auto* total = wxDynamicCast(info.Window(Info::IDC_TOTAL), wxTextCtrl);
    ASSERT_NE(quantity, nullptr);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(WxToUtf8(quantity->GetValue()), "1");
    EXPECT_EQ(WxToUtf8(total->GetValue()), "10.48");
    EXPECT_FALSE(total->IsEditable());
    EXPECT_EQ(Label(info.Window(Info::IDC_UNIT_PRICE)), "x 10.48 =");
    EXPECT_EQ(Label(info.Window(Info::IDC_DISCOUNT)), "");
    TypeInto(*sheet, quantity, "10");
    EXPECT_EQ(Label(info.Window(Info::IDC_UNIT_PRICE)), "x 9.44 =");
    EXPECT_EQ(WxToUtf8(total->GetValue()), "94.35");
    EXPECT_EQ(Label(info.Window(Info::IDC_DISCOUNT)), "Discount: 10% = 10.48 $");
    EXPECT_EQ(Label(info.Window(Info::IDC_CURRENCY)), "$");
    EXPECT_FALSE(info.Window(Info::IDC_CUSTOMER_NO)->IsShown());

    // The page's colours and its link, which opens through the desktop shell.
    wxWindow* page = info.Window(Info::IDC_QUANTITY)->GetParent();
    ASSERT_NE(LabelWithText(page, "First name"), nullptr);
    EXPECT_EQ(LabelWithText(page, "First name")->GetForegroundColour(), wxColour(35, 120, 220));
    ASSERT_NE(LabelWithText(page, "State"), nullptr);
    EXPECT_EQ(LabelWithText(page, "State")->GetForegroundColour(), wxColour(135, 120, 30));
    EXPECT_EQ(info.Window(Info::IDC_DISCOUNT)->GetForegroundColour(), wxColour(0, 0, 255));
    EXPECT_EQ(info.Window(Info::IDC_WEBSITE_NOTE)->GetForegroundColour(), wxColour(25, 150, 25));
    auto* link = wxDynamicCast(info.Window(Info::IDC_HYPERLINK), wxHyperlinkCtrl);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(WxToUtf8(link->GetURL()), kMakerWebPageUrl);
    wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
    link->ProcessWindowEvent(click);
    EXPECT_EQ(shell.urls, std::vector<std::string>{kMakerWebPageUrl});

    // The payment page: the groups of the chosen method only.
    book->SetSelection(1);
    ASSERT_EQ(book->GetSelection(), 1);
    CWxControls& pay = sheet->PageControls(ORDER_PAGE_PAYMENT);
    auto* methods = wxDynamicCast(pay.Window(Pay::IDC_PAY_METHOD), wxComboBox);
    ASSERT_NE(methods, nullptr);
    ASSERT_EQ(methods->GetCount(), 7u);
    EXPECT_EQ(WxToUtf8(methods->GetString(1)), "Direct Debit");
    EXPECT_EQ(methods->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(pay.Window(Pay::IDC_BANK_CODE)->IsShown());
    EXPECT_FALSE(pay.Window(Pay::IDC_CARD_MONTH)->IsShown());
    Choose(methods, 1);
    EXPECT_TRUE(pay.Window(Pay::IDC_BANK_CODE)->IsShown());
    EXPECT_TRUE(pay.Window(Pay::IDC_DEBIT_GROUP)->IsShown());
    EXPECT_FALSE(pay.Window(Pay::IDC_CARD_MONTH)->IsShown());
    Choose(methods, 5);
    EXPECT_FALSE(pay.Window(Pay::IDC_BANK_CODE)->IsShown());
    EXPECT_TRUE(pay.Window(Pay::IDC_CARD_MONTH)->IsShown());
    EXPECT_TRUE(pay.Window(Pay::IDC_CARD_TYPE)->IsShown());

    // A month that is no integer keeps the page until it is mended.
    TypeInto(*sheet, wxDynamicCast(pay.Window(Pay::IDC_CARD_MONTH), wxTextCtrl), "x");
    EXPECT_TRUE(messages.shown.empty()) << "no message while typing";
    ClickFirstTab(book);
    ASSERT_TRUE(PumpUntil([&] { return !messages.shown.empty(); }));
    PumpUntilIdle();
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Enter an integer."});
    Press(sheet->FindWindow(wxID_CANCEL));
    EXPECT_EQ(sheet->GetReturnCode(), wxID_CANCEL);
  });
  Send(ID_ORDER_FORM);
  EXPECT_TRUE(driven);
  EXPECT_EQ(Doc().m_order.m_quantity, 1) << "Cancel drops the copy";
  EXPECT_EQ(Doc().m_order.m_paymentMethod, PAY_NONE);
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(OrderDialogsTest, CompleteOrderOfASavedDesignOpensTheOrderingPageWithNothingOfIt) {
  ASSERT_TRUE(StartOnAnchorPanel());
  COrder& order = Doc().m_order;
  order.m_firstName = "Ada";
  order.m_lastName = "Quillfeather";
  order.m_address = "12 Lathe Street";
  order.m_city = "Brassford";
  order.m_zipCode = "40417";
  order.m_country = "Norland";
  order.m_email = "ada@example.org";
  order.m_paymentMethod = PAY_PREPAID;
  Doc().SetModifiedFlag();
  files.saveAnswer = Home() / "order.vnx";
  Send(ID_FILE_SAVE);
  ASSERT_FALSE(Doc().IsModified());
  ASSERT_EQ(Doc().GetPathName(), Home() / "order.vnx");

  int sheets = 0;
  SetDialogDriver([&](wxDialog& dialog) {
    ++sheets;
    auto* sheet = dynamic_cast<COrderSheetDlg*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    auto* last = wxDynamicCast(sheet->PageControls(ORDER_PAGE_INFO).Window(Info::IDC_LAST_NAME), wxTextCtrl);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(WxToUtf8(last->GetValue()), "Quillfeather");
    Press(sheet->FindWindow(wxID_OK));
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
  });
  Send(ID_ORDER_FORM);
  EXPECT_EQ(sheets, 1);
  ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.front().text;
  EXPECT_EQ(messages.shown[0].text, kMsgSendOrder);
  EXPECT_EQ(messages.shown[0].caption, "Order");
  // The service's fixed address and nothing else: no field of the order goes with it.
  EXPECT_EQ(shell.urls, std::vector<std::string>{kOrderServiceUrl});
  EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
}  // namespace velnor_test
