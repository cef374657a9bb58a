#include "platform/heap_settings.h"

#include <cstddef>  // brings in the C library's feature macros (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ConfigureProgramHeap() {
#if defined(__GLIBC__)
  // A large design is released as a whole (a new design, an open over it) and its memory is
  // wanted again at once for the next one. By default the C library trims the heap's top as soon
  // as 128 KiB or more are free there: the released design's tens of megabytes go back to the
  // system and come back page fault by page fault, which costs more than the release itself.
  // Free memory up to 256 MiB stays in the heap for reuse, and the heap grows in 16 MiB steps.
  // (Setting these stops the library raising its mapping threshold by itself: blocks of 128 KiB
  // and more keep mappings of their own, as they do before any such block is freed.)
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}
