// The system clipboard of the document: wxTheClipboard on the CLIPBOARD selection (never the
// primary one), the block as one wxCustomDataObject of the registered private format.
//
// On X11 asking whether the format is on offer is a round trip to the program that owns the
// clipboard, and a synchronous ask runs a nested event loop. The paste rule asks at every idle
// update, so the answer is kept: set by our own copy and by every read, and asked again in the
// background when the program becomes active, when a menu opens, and at most once a second at
// idle (another program may have taken the clipboard meanwhile).
#pragma once

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>

#include <cstdint>
#include <vector>

#include "platform/clipboard.h"

class wxActivateEvent;
class wxIdleEvent;
class wxMenuEvent;

class CWxClipboard : public wxEvtHandler, public IClipboard {
 public:
  // Made once wx runs; listens to the application's activation, menus and idle time.
  explicit CWxClipboard(const wxDataFormat& format);
  ~CWxClipboard() override;
  CWxClipboard(const CWxClipboard&) = delete;
  CWxClipboard& operator=(const CWxClipboard&) = delete;

  bool Open() override;
  void Close() override;
  bool SetBlock(std::vector<uint8_t> block) override;
  bool GetBlock(std::vector<uint8_t>& block) override;
  // The kept answer; never waits.
  bool IsFormatAvailable() override { return m_available; }

  // Asks again in the background; the answer replaces the kept one when it arrives. Nothing
  // when an ask is on its way already.
  void Refresh();
  // Background asks answered so far (tests wait for one).
  int AnswersSeen() const { return m_answers; }
  // Hands our block to a clipboard manager, if the desktop runs one, so that it outlives the
  // program; without one the block goes when the program ends.
  void KeepAfterExit();

 private:
  void OnFormats(wxClipboardEvent& event);
  void OnActivateApp(wxActivateEvent& event);
  void OnMenuOpen(wxMenuEvent& event);
  void OnIdle(wxIdleEvent& event);

  wxDataFormat m_format;
  bool m_available = false;
  bool m_asking = false;
  bool m_owned = false;  // the clipboard holds a block this program put there
  int m_answers = 0;
  wxLongLong m_lastAsk = 0;  // ms
};
