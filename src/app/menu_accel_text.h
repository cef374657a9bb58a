// The key shown beside a menu entry, without binding it: GTK would otherwise fire the entry's
// key a second time beside the frame's accelerator table, and lose it with the entry.
#pragma once

#include <wx/string.h>

class wxMenuItem;

// Shows text ("Ctrl+C", "Ctrl+Shift+Alt+R") as the entry's key; false when the toolkit could
// not show it (the entry then has no key text, the key still works).
bool ShowAcceleratorText(wxMenuItem* item, const wxString& text);
// The key shown beside an entry, as GTK key value and modifier mask; false when none.
bool ShownAccelerator(wxMenuItem* item, unsigned& key, unsigned& modifiers);
