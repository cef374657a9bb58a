/*
 * Installs a handler that prints one line per toolkit assertion and returns, so execution
 * continues after it.
 */
#include "app/assert_log.h"

#include <wx/string.h>

#include <cstdio>

namespace {

void LogAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  // The utf8_str buffers are temporaries that last until fprintf returns.
  std::fprintf(stderr, "wx assertion %s:%d in %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
               static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
               static_cast<const char*>(msg.utf8_str()));
}

}  // namespace

wxAssertHandler_t LogToolkitAssertions() { return wxSetAssertHandler(LogAssertion); }
