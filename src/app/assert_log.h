// Where the toolkit's assertions go in the program.
#pragma once

#include <wx/debug.h>

// A toolkit assertion is a fault of ours or of the toolkit, never a question for the user (its
// dialog's Stop ends the program): from now on each one is written to the log (standard error)
// and the program goes on. Returns the handler it replaced.
wxAssertHandler_t LogToolkitAssertions();
