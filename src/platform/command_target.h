// Command routing in place of the framework's message maps: a command id goes to the view, then
// to the document's command table, then to the frame and the application. Targets that are not
// windows (the document, the view's plain logic) implement this.
#pragma once

#include <optional>
#include <string>

// What an update handler says about one menu entry or button; unset parts keep their state.
struct CCmdUI {
  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<std::string> text;  // cp1252
  void Enable(bool on = true) { enabled = on; }
  void SetCheck(bool on = true) { checked = on; }
  void SetText(std::string t) { text = std::move(t); }
};

class ICommandTarget {
 public:
  virtual ~ICommandTarget() = default;
  // Runs the command; false when this target has no handler for id.
  virtual bool HandleCommand(int id) = 0;
  // Fills state for id; false when this target has no update handler for it.
  virtual bool UpdateCommand(int id, CCmdUI& state) = 0;
};
