// The tool table of a new design: "NO Tool" and the nine built-in tools.
#pragma once

#include "core/tool.h"
#include "platform/compat.h"

// Number of entries in a new design's tool table.
constexpr int kDefaultToolTableSize = kBuiltinToolCount + 1;

// Sizes the table to ten entries (entries beyond are dropped, new ones are default tools) and
// overwrites entry 0 with "NO Tool" and entries 1 to 9 with the rows of g_defaultTools. Spindle
// speed, colours and the spare fields keep the values the entries had. Returns TRUE.
BOOL BuildDefaultTools(CArray<CTool>& tools);
