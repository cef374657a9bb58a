/*
 * Answers whether the private format is on offer from a kept flag. SetBlock and GetBlock set it at
 * once, while Refresh starts a background ask whose reply OnFormats stores. The activation, menu
 * and idle handlers only lead to Refresh, and m_asking holds it to one ask at a time.
 */
#include "app/wx_clipboard.h"

#include <wx/app.h>
#include <wx/time.h>

#include <utility>

namespace {

// Least time between two background asks from idle time.
constexpr int kIdleAskIntervalMs = 1000;

// Every operation works on the CLIPBOARD selection: the primary one is the mouse selection.
wxClipboard& Board() {
  wxTheClipboard->UsePrimarySelection(false);
  return *wxTheClipboard;
}

}  // namespace

CWxClipboard::CWxClipboard(const wxDataFormat& format) : m_format(format) {
  Bind(wxEVT_CLIPBOARD_CHANGED, &CWxClipboard::OnFormats, this);
  if (wxTheApp) {
    wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CWxClipboard::OnActivateApp, this);
    wxTheApp->Bind(wxEVT_MENU_OPEN, &CWxClipboard::OnMenuOpen, this);
    wxTheApp->Bind(wxEVT_IDLE, &CWxClipboard::OnIdle, this);
  }
}

CWxClipboard::~CWxClipboard() {
  if (wxTheApp) {
    wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CWxClipboard::OnActivateApp, this);
    wxTheApp->Unbind(wxEVT_MENU_OPEN, &CWxClipboard::OnMenuOpen, this);
    wxTheApp->Unbind(wxEVT_IDLE, &CWxClipboard::OnIdle, this);
  }
}

bool CWxClipboard::Open() { return Board().Open(); }

void CWxClipboard::Close() { Board().Close(); }

bool CWxClipboard::SetBlock(std::vector<uint8_t> block) {
  auto* data = new wxCustomDataObject(m_format);
  data->SetData(block.size(), block.data());
  // The clipboard owns the object from here on, also when it refuses it; whatever it held
  // before in any format is dropped.
  if (!Board().SetData(data)) return false;
  m_available = true;
  m_owned = true;
  return true;
}

// On false, block is left untouched; the kept answer can still be true when the format is on offer
// but reading it fails.
bool CWxClipboard::GetBlock(std::vector<uint8_t>& block) {
  wxClipboard& board = Board();
  m_available = board.IsSupported(m_format);
  if (!m_available) return false;
  wxCustomDataObject data(m_format);
  if (!board.GetData(data)) return false;
  const auto* bytes = static_cast<const uint8_t*>(data.GetData());
  block.assign(bytes, bytes + data.GetSize());
  return true;
}

void CWxClipboard::Refresh() {
  if (m_asking) return;
  // Stamped even when the ask cannot start, so that idle time retries only after the full
  // interval.
  m_lastAsk = wxGetLocalTimeMillis();
  m_asking = Board().IsSupportedAsync(this);
}

void CWxClipboard::KeepAfterExit() {
  if (m_owned) Board().Flush();
}

void CWxClipboard::OnFormats(wxClipboardEvent& event) {
  m_asking = false;
  m_available = event.SupportsFormat(m_format);
  // Our block was in this format, so its absence means the clipboard no longer holds that block.
  if (!m_available) m_owned = false;
  ++m_answers;
}

void CWxClipboard::OnActivateApp(wxActivateEvent& event) {
  if (event.GetActive()) Refresh();
  event.Skip();
}

void CWxClipboard::OnMenuOpen(wxMenuEvent& event) {
  Refresh();
  event.Skip();
}

void CWxClipboard::OnIdle(wxIdleEvent& event) {
  // After an ask at 5000 ms, idle time asks again from 6000 ms, unless a reply is still due;
  // activation and menus ignore the interval.
  if (!m_asking && wxGetLocalTimeMillis() - m_lastAsk >= kIdleAskIntervalMs) Refresh();
  event.Skip();
}
