/*
 * Runs openbox as a child process and reads window titles straight from the X server. Start forks
 * the manager and watches the WM_S0 selection, whose owner is the running manager, until it is
 * taken, the child ends or 20 seconds pass. Stop ends and reaps that child. The process id is the
 * only state kept between calls; Start and the two title functions each use a display connection
 * of their own and close it before returning.
 */
#include "window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// The manager of screen 0 owns this selection while it runs.
bool ScreenIsManaged(Display* dpy, Atom selection) { return XGetSelectionOwner(dpy, selection) != None; }

// A window property of 8- or 32-bit items, as bytes; empty when it is not set.
std::string Property(Display* dpy, Window w, Atom name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, w, name, 0, 1024, False, type, &actual, &format, &count, &after, &data) != Success)
    return {};
  std::string bytes;
  // Xlib hands out 32-bit items as C longs, so on a 64-bit system one window id is 8 bytes here,
  // not 4.
  if (data && actual == type) bytes.assign(reinterpret_cast<char*>(data), count * (format == 32 ? sizeof(long) : 1));
  if (data) XFree(data);
  return bytes;
}

}  // namespace

std::string WindowManager::Start() {
  if (m_pid > 0) return {};
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return "no X display";
  const Atom selection = XInternAtom(dpy, "WM_S0", False);
  int event = 0, error = 0;
  if (!XFixesQueryExtension(dpy, &event, &error)) {
    XCloseDisplay(dpy);
    return "the X server has no XFIXES";
  }
  // Subscribed before the owner is first checked, so that a later change of owner wakes the poll
  // below.
  XFixesSelectSelectionInput(dpy, DefaultRootWindow(dpy), selection, XFixesSetSelectionOwnerNotifyMask);
  XSync(dpy, False);
  if (ScreenIsManaged(dpy, selection)) {
    XCloseDisplay(dpy);
    return "another window manager runs on the display";
  }

  const pid_t parent = getpid();
  m_pid = fork();
  if (m_pid == 0) {
    // The manager must not outlive a test program that crashed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that dies after prctl; a changed parent id shows that
    // it died before.
    if (getppid() != parent) _exit(127);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string why;
  if (m_pid < 0) why = "cannot start a process";
  // Waits for the selection to change hands, or for the manager to end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (why.empty() && !ScreenIsManaged(dpy, selection)) {
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      // waitpid has reaped the child, so its id may be reused; clearing it keeps Stop from
      // signalling a stranger.
      m_pid = -1;
      why = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "openbox is not installed (scripts/install-deps)"
                                                            : "openbox ended at its start";
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      why = "openbox did not take the screen";
      break;
    }
    // The events only serve to wake the poll; left unread, they would pile up. The 100 ms limit is
    // needed because the child's exit sends nothing over this connection.
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
    }
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    poll(&fd, 1, 100);
  }
  XCloseDisplay(dpy);
  if (!why.empty()) Stop();
  return why;
}

void WindowManager::Stop() {
  // This also keeps -1 from reaching kill, where it would mean every process we may signal.
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  waitpid(m_pid, &status, 0);
  m_pid = -1;
}

std::string ActiveWindowTitle() {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return {};
  std::string title;
  const std::string active =
      Property(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False), XA_WINDOW);
  // An unset property comes back empty and must not be read as a window id.
  if (active.size() >= sizeof(long)) {
    const Window w = static_cast<Window>(*reinterpret_cast<const long*>(active.data()));
    if (w != None)
      title = Property(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), XInternAtom(dpy, "UTF8_STRING", False));
  }
  XCloseDisplay(dpy);
  return title;
}

std::vector<std::string> TopLevelTitles() {
  std::vector<std::string> titles;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return titles;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) {
    const Atom name = XInternAtom(dpy, "_NET_WM_NAME", False), utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    for (unsigned i = 0; i < count; ++i) {
      std::string title = Property(dpy, children[i], name, utf8);
      if (!title.empty()) titles.push_back(std::move(title));
    }
    if (children) XFree(children);
  }
  XCloseDisplay(dpy);
  return titles;
}
