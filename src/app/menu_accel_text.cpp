/*
 * Looks up a handful of GTK and GObject functions in the libraries already loaded and uses them to
 * set or read the key text on the label widget inside a menu entry. Both public functions go
 * through AccelLabel and return false when it finds no usable label. The lookup runs once, at the
 * first call, and its result is kept for the rest of the run.
 */
#include "app/menu_accel_text.h"

#include <dlfcn.h>
#include <wx/menuitem.h>

namespace {

// GTK is in the process already (wx runs on it); its development headers are not needed for
// these four calls.
struct Gtk {
  void* (*binGetChild)(void*) = nullptr;
  unsigned long (*accelLabelGetType)() = nullptr;
  int (*typeCheckInstanceIsA)(void*, unsigned long) = nullptr;
  void (*accelLabelSetAccel)(void*, unsigned, unsigned) = nullptr;
  void (*accelLabelGetAccel)(void*, unsigned*, unsigned*) = nullptr;
  bool ok = false;
};

const Gtk& GtkCalls() {
  static const Gtk gtk = [] {
    Gtk g;
    // RTLD_NOLOAD gives a handle only for a library that is in the process already, so no second
    // GTK can be pulled in; a null handle leaves ok false.
    void* lib = dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    void* gobject = dlopen("libgobject-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib || !gobject) return g;
    g.binGetChild = reinterpret_cast<void* (*)(void*)>(dlsym(lib, "gtk_bin_get_child"));
    g.accelLabelGetType = reinterpret_cast<unsigned long (*)()>(dlsym(lib, "gtk_accel_label_get_type"));
    g.accelLabelSetAccel =
        reinterpret_cast<void (*)(void*, unsigned, unsigned)>(dlsym(lib, "gtk_accel_label_set_accel"));
    g.accelLabelGetAccel =
        reinterpret_cast<void (*)(void*, unsigned*, unsigned*)>(dlsym(lib, "gtk_accel_label_get_accel"));
    g.typeCheckInstanceIsA =
        reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(gobject, "g_type_check_instance_is_a"));
    // One missing symbol turns the whole feature off, so callers test ok and not each pointer.
    g.ok =
        g.binGetChild && g.accelLabelGetType && g.accelLabelSetAccel && g.accelLabelGetAccel && g.typeCheckInstanceIsA;
    return g;
  }();
  return gtk;
}

void* AccelLabel(wxMenuItem* item) {
  const Gtk& gtk = GtkCalls();
  if (!gtk.ok || !item || !item->GetMenuItem()) return nullptr;
  void* child = gtk.binGetChild(item->GetMenuItem());
  if (!child || !gtk.typeCheckInstanceIsA(child, gtk.accelLabelGetType())) return nullptr;
  return child;
}

constexpr unsigned kShiftMask = 1u << 0, kControlMask = 1u << 2, kAltMask = 1u << 3;

}  // namespace

bool ShowAcceleratorText(wxMenuItem* item, const wxString& text) {
  void* label = AccelLabel(item);
  if (!label) return false;
  unsigned mods = 0;
  wxString rest = text;
  // A prefix is cut from rest only when it matches: "Ctrl+Shift+R" becomes "Shift+R", then "R",
  // with mods 4 | 1 = 5.
  for (;;) {
    if (rest.StartsWith("Ctrl+", &rest))
      mods |= kControlMask;
    else if (rest.StartsWith("Shift+", &rest))
      mods |= kShiftMask;
    else if (rest.StartsWith("Alt+", &rest))
      mods |= kAltMask;
    else
      break;
  }
  // Letters are the only keys menus show; GTK names a letter by its lower-case key value.
  if (rest.length() != 1 || !wxIsalpha(rest[0])) return false;
  GtkCalls().accelLabelSetAccel(label, static_cast<unsigned>(wxTolower(rest[0])), mods);
  return true;
}

bool ShownAccelerator(wxMenuItem* item, unsigned& key, unsigned& modifiers) {
  void* label = AccelLabel(item);
  if (!label) return false;
  // The caller's values are cleared only once a label is found; without one they stay as they
  // were.
  key = modifiers = 0;
  GtkCalls().accelLabelGetAccel(label, &key, &modifiers);
  return key != 0;
}
