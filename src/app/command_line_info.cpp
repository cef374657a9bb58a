/*
 * Turns the argument list into a start-up request: flags set the shell command or a run mode, and
 * other arguments fill the file and printer names by position. Separately it keeps the raw
 * arguments from main in a static list, which StartUpArguments reconciles with the list the
 * toolkit hands over.
 */
#include "app/command_line_info.h"

#include <strings.h>
#include <wx/string.h>

namespace {

std::vector<std::string>& Raw() {
  static std::vector<std::string> raw;
  return raw;
}

// Flags match whole and in any case: "-P" prints, while "-print" matches nothing and is ignored.
bool Is(const std::string& flag, const char* name) { return strcasecmp(flag.c_str(), name) == 0; }

void ParseFlag(CCommandLineInfo& info, const std::string& flag) {
  if (Is(flag, "pt"))
    info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
  else if (Is(flag, "p"))
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
  else if (Is(flag, "Register") || Is(flag, "Regserver"))
    info.m_nShellCommand = CCommandLineInfo::AppRegister;
  else if (Is(flag, "Unregister") || Is(flag, "Unregserver"))
    info.m_nShellCommand = CCommandLineInfo::AppUnregister;
  else if (Is(flag, "dde"))
    info.m_nShellCommand = CCommandLineInfo::FileDDE;
  else if (Is(flag, "Embedding"))
    info.m_bRunEmbedded = true;
  else if (Is(flag, "Automation"))
    info.m_bRunAutomated = true;
}

void ParseNotFlag(CCommandLineInfo& info, const std::string& arg) {
  // Position decides the meaning: "-pt a.vnx x y z" gives file a.vnx, printer x, driver y and port
  // z. Without a preceding -pt, names after the first are dropped.
  if (info.m_strFileName.empty())
    info.m_strFileName = arg;
  else if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && info.m_strPrinterName.empty())
    info.m_strPrinterName = arg;
  else if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && info.m_strDriverName.empty())
    info.m_strDriverName = arg;
  else if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && info.m_strPortName.empty())
    info.m_strPortName = arg;
}

}  // namespace

CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
  CCommandLineInfo info;
  for (const std::string& arg : args) {
    // A lone "-" is too short for a flag and counts as a name; empty arguments are skipped.
    if (arg.size() > 1 && arg[0] == '-')
      ParseFlag(info, arg.substr(1));
    else if (!arg.empty())
      ParseNotFlag(info, arg);
  }
  // Only a plain start becomes an open, so "-p a.vnx" still prints. This must come before the
  // splash test, which then sees FileOpen and shows none.
  if (info.m_nShellCommand == CCommandLineInfo::FileNew && !info.m_strFileName.empty())
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
  info.m_bShowSplash =
      info.m_nShellCommand == CCommandLineInfo::FileNew && !info.m_bRunEmbedded && !info.m_bRunAutomated;
  return info;
}

// Skips the program name, and copes with an argc of 0.
void KeepRawArguments(int argc, char** argv) { Raw().assign(argv + (argc > 0 ? 1 : 0), argv + argc); }

const std::vector<std::string>& RawArguments() { return Raw(); }

std::vector<std::string> StartUpArguments(const std::vector<std::string>& raw,
                                          const std::vector<std::string>& toolkit) {
  if (raw.empty()) return toolkit;
  std::vector<std::string> args;
  size_t next = 0;
  for (const std::string& arg : raw) {
    // Walks both lists in step: raw {a, b, c} with toolkit {a, c} gives {a, c}, b being dropped.
    // An argument that isn't valid UTF-8 converts to an empty wxString, and is kept from raw with
    // its bytes intact.
    if (next < toolkit.size() && toolkit[next] == arg) {
      args.push_back(arg);
      ++next;
    } else if (!arg.empty() && wxString::FromUTF8(arg.data(), arg.size()).empty()) {
      args.push_back(arg);
    }
  }
  return args;
}
