// Sending the saved design to the ordering service. The transfer itself does not exist: the
// operation checks what it would need (a saved design, a network route, the service's address)
// and then tells the user that sending is not available, so it never reports a transfer that
// did not happen. No server, user name or password is built in.
#pragma once

#include <string>

#include "platform/compat.h"

class IMessageBox;

inline constexpr const char* kMsgSaveBeforeSend = "File will be saved before send !";
inline constexpr const char* kMsgPathUnknown = "File path unknown !";
inline constexpr const char* kMsgNoInternet = "No internet connection found!";
inline constexpr const char* kMsgInvalidUrl = "Invalid URL";
inline constexpr const char* kMsgTransferUnavailable =
    "Sending the design to the ordering service is not available. Please order through the ordering page.";
inline constexpr const char* kErrorCaption = "Error";

// What the upload needs of the document and the system.
class IUploadSite {
 public:
  virtual ~IUploadSite() = default;
  virtual BOOL IsModified() const = 0;
  // File > Save (Save As for a design without a file); TRUE when the design was saved.
  virtual BOOL SaveDesign() = 0;
  // The design's file; empty when it has none.
  virtual std::string PathName() const = 0;
  virtual IMessageBox& Messages() = 0;
  // True when the system has a route to the internet.
  virtual bool HasNetworkRoute() = 0;
  // The ordering service's web address.
  virtual std::string ServiceUrl() const = 0;
};

// The checks in order, each failure told to the user; FALSE in every case, since nothing is
// sent.
BOOL UploadDesign(IUploadSite& site);

// The parts of a service address.
struct ServiceAddress {
  std::string scheme;  // lower case: "http", "https" or "ftp"
  std::string server;
  int port = 0;        // 0: the scheme's own
  std::string object;  // the path from its '/', "/" when none is given
};

// Parses scheme://server[:port][/path] for the three schemes; false for anything else.
bool ParseServiceAddress(const std::string& url, ServiceAddress& out);

// True when the system routes to the public internet (IPv4 or IPv6). Sends nothing.
bool SystemHasNetworkRoute();

// The system's text for an error number, in a box captioned "Error".
void ReportSystemError(IMessageBox& messages, int errorNumber);
