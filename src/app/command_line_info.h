// The start-up command line, parsed by the framework's rules: a design to open, the print
// switches (kept for the printing commands), and whether a splash may be shown.
#pragma once

#include <string>
#include <vector>

struct CCommandLineInfo {
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;  // UTF-8 path
  std::string m_strPrinterName, m_strDriverName, m_strPortName;
  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;
  bool m_bShowSplash = true;
};

// Parses the arguments after the program name. Flags begin with '-' ("/" begins an absolute
// path here) and are matched without regard to case; unknown flags are ignored; the first other
// argument is the file, and after -pt the next three are printer, driver and port. A splash is
// shown only for a plain start with a new design.
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args);

// The arguments after the program name exactly as the system gave them: file names are bytes,
// and one that is not valid UTF-8 must still reach the open. Kept by main() before the toolkit
// converts them (it drops what it cannot decode).
void KeepRawArguments(int argc, char** argv);
// Those arguments; empty when main() kept none (as in tests).
const std::vector<std::string>& RawArguments();
// The start-up arguments from main's own bytes and the toolkit's view of them (UTF-8), which
// lacks the options the toolkit took for itself (--display) and the names it could not decode:
// each of main's arguments is kept where the toolkit kept it too, or where it is not valid UTF-8.
// Without main's bytes (as in tests) the toolkit's arguments.
std::vector<std::string> StartUpArguments(const std::vector<std::string>& raw, const std::vector<std::string>& toolkit);
