// The mapping of help requests to help-book contexts.
#pragma once

#include <cstdint>

struct HelpRequest {
  bool defaultTopic;  // open the book's default topic
  int context;        // else: the context to show
};

// Only the low 16 bits of data count (the high word names the kind of request). 0 asks for the
// default topic; numbers in the table map to their context; any other passes unchanged.
HelpRequest MapHelpContext(uint32_t data);

// The high words of help requests: a command, or a window or dialog by its resource id.
inline constexpr uint32_t HID_BASE_COMMAND = 0x10000;
inline constexpr uint32_t HID_BASE_RESOURCE = 0x20000;
