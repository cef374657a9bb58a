/*
 * Checks whether a design could be sent, takes a service address apart, and tests for a network
 * route. UploadDesign stops at the first check that fails, and saving comes first because the
 * later steps concern the file on disk. ParseServiceAddress and SystemHasNetworkRoute keep no
 * state and show no messages, so telling the user is left to UploadDesign.
 */
#include "ordering/order_upload.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <system_error>

#include "platform/message_box.h"

BOOL UploadDesign(IUploadSite& site) {
  IMessageBox& messages = site.Messages();
  if (site.IsModified()) {
    if (messages.Show(kMsgSaveBeforeSend, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return FALSE;
    // The save reports its own failure; going on would offer the old file or none.
    if (!site.SaveDesign() || site.IsModified()) return FALSE;
  }
  // Tested after the save, which may just have given the design its file; an unmodified design
  // without a file also ends here.
  if (site.PathName().empty()) {
    messages.Show(kMsgPathUnknown, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  if (!site.HasNetworkRoute()) {
    messages.Show(kMsgNoInternet, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  ServiceAddress address;
  if (!ParseServiceAddress(site.ServiceUrl(), address)) {
    messages.Show(kMsgInvalidUrl, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  messages.Show(kMsgTransferUnavailable, MB_OK | MB_ICONINFORMATION);
  return FALSE;
}

// Works from left to right and fills out only after the last check, so a refused address leaves it
// untouched. Scheme HTTPS with a server, port 8080 and no path gives "https", the server, 8080 and
// "/".
bool ParseServiceAddress(const std::string& url, ServiceAddress& out) {
  const size_t sep = url.find("://");
  if (sep == std::string::npos) return false;
  std::string scheme = url.substr(0, sep);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https" && scheme != "ftp") return false;
  const size_t hostBegin = sep + 3;
  size_t hostEnd = url.find_first_of(":/", hostBegin);
  if (hostEnd == std::string::npos) hostEnd = url.size();
  const std::string server = url.substr(hostBegin, hostEnd - hostBegin);
  if (server.empty()) return false;
  for (char c : server) {
    // An @ or a bracket fails here, so a bracketed IPv6 address is refused.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  int port = 0;
  size_t pos = hostEnd;
  if (pos < url.size() && url[pos] == ':') {
    ++pos;
    const size_t digits = pos;
    // The bound on port also ends the loop before the int can overflow: 123456789 stops at 123456
    // and is then refused.
    while (pos < url.size() && std::isdigit(static_cast<unsigned char>(url[pos])) && port <= 65535) {
      port = port * 10 + (url[pos] - '0');
      ++pos;
    }
    // An explicit port 0 is refused because 0 in the result means that none was given.
    if (pos == digits || port < 1 || port > 65535) return false;
  }
  if (pos < url.size() && url[pos] != '/') return false;
  for (size_t i = pos; i < url.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c <= ' ' || c >= 0x7F) return false;
  }
  out.scheme = scheme;
  out.server = server;
  out.port = port;
  out.object = pos < url.size() ? url.substr(pos) : "/";
  return true;
}

namespace {

// Connecting a datagram socket only asks the kernel for a route: no packet leaves.
bool RoutesTo(int family, const sockaddr* address, socklen_t size) {
  const int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool routed = ::connect(fd, address, size) == 0;
  ::close(fd);
  return routed;
}

}  // namespace

bool SystemHasNetworkRoute() {
  // Documentation addresses: routed like any public address, and never answered.
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  v4.sin_port = htons(80);
  ::inet_pton(AF_INET, "192.0.2.1", &v4.sin_addr);
  // One family is enough, so IPv6 is tried only when IPv4 has no route. The answer is about
  // routing, not about whether a server would respond.
  if (RoutesTo(AF_INET, reinterpret_cast<const sockaddr*>(&v4), sizeof v4)) return true;
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_port = htons(80);
  ::inet_pton(AF_INET6, "2001:db8::1", &v6.sin6_addr);
  return RoutesTo(AF_INET6, reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
}

// The number is passed in, so the caller can save errno before other calls overwrite it.
void ReportSystemError(IMessageBox& messages, int errorNumber) {
  messages.Show(std::system_category().message(errorNumber), MB_OK | MB_ICONINFORMATION, kErrorCaption);
}
