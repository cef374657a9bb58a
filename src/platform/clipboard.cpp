/*
 * Keeps one block in memory that can be set or copied out only between Open and Close; a second
 * Open fails until Close.
 */
#include "platform/clipboard.h"

#include <utility>

bool MemoryClipboard::Open() {
  if (refuseOpen || isOpen) return false;
  isOpen = true;
  ++opens;
  return true;
}

void MemoryClipboard::Close() { isOpen = false; }

bool MemoryClipboard::SetBlock(std::vector<uint8_t> data) {
  if (!isOpen) return false;
  block = std::move(data);
  return true;
}

bool MemoryClipboard::GetBlock(std::vector<uint8_t>& data) {
  if (!isOpen || !block) return false;
  data = *block;
  return true;
}
