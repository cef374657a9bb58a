// The document's editing commands as a target of the program's command routing: the menus,
// toolbars and accelerators reach them by command id, and the update pass asks their enable
// tests.
#pragma once

#include "platform/command_target.h"

class CVelnorDoc;

class CEditCommandTarget : public ICommandTarget {
 public:
  // The document must outlive the target.
  explicit CEditCommandTarget(CVelnorDoc& doc) : m_doc(doc) {}

  // Runs the editing command of id (nothing while it is disabled); false for other ids.
  bool HandleCommand(int id) override;
  // Sets the entry's enabled state from the command's enable test; false for other ids.
  bool UpdateCommand(int id, CCmdUI& state) override;

 private:
  CVelnorDoc& m_doc;
};
