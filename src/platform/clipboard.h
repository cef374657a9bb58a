// The system clipboard as the document uses it: one private format, whose data is one block of
// bytes. The program implements it over the toolkit's clipboard; tests use a clipboard in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // Takes the clipboard for one operation; false when it cannot be had now.
  virtual bool Open() = 0;
  // Lets it go again after a successful Open.
  virtual void Close() = 0;
  // While open: the clipboard holds block under the private format and nothing else; false when
  // the clipboard refused it.
  virtual bool SetBlock(std::vector<uint8_t> block) = 0;
  // While open: the block held under the private format; false when there is none.
  virtual bool GetBlock(std::vector<uint8_t>& block) = 0;
  // TRUE while the clipboard offers the private format. The paste rule asks at every idle
  // update, so this answers from what is known and never waits on another program.
  virtual bool IsFormatAvailable() = 0;
};

// Opens the clipboard for the life of the object; Close follows only a successful Open.
class CClipboardLock {
 public:
  explicit CClipboardLock(IClipboard& clipboard) : m_clipboard(clipboard), m_open(clipboard.Open()) {}
  ~CClipboardLock() {
    if (m_open) m_clipboard.Close();
  }
  CClipboardLock(const CClipboardLock&) = delete;
  CClipboardLock& operator=(const CClipboardLock&) = delete;
  explicit operator bool() const { return m_open; }

 private:
  IClipboard& m_clipboard;
  bool m_open;
};

// A clipboard in memory: one object shared by several documents is one clipboard between them.
class MemoryClipboard : public IClipboard {
 public:
  bool Open() override;
  void Close() override;
  bool SetBlock(std::vector<uint8_t> block) override;
  bool GetBlock(std::vector<uint8_t>& block) override;
  bool IsFormatAvailable() override { return block.has_value(); }

  std::optional<std::vector<uint8_t>> block;  // the private format's data; none when empty
  bool refuseOpen = false;                    // Open fails, as when another program holds it
  bool isOpen = false;
  int opens = 0;  // successful opens
};
