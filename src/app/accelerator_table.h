// The frame's keys in the toolkit's terms, made from the program's accelerator table.
#pragma once

#include <wx/accel.h>

#include <vector>

// One entry per row of kMainAccelerators, in its order: the toolkit's key code and modifier
// flags, and the wx command id of the row's command.
std::vector<wxAcceleratorEntry> MainAcceleratorEntries();
