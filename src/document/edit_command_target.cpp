/*
 * Forwards ids to the edit command table; for an id it lacks, the menu entry stays untouched.
 */
#include "document/edit_command_target.h"

#include "document/edit_commands.h"

bool CEditCommandTarget::HandleCommand(int id) { return RunEditCommand(m_doc, id) != FALSE; }

bool CEditCommandTarget::UpdateCommand(int id, CCmdUI& state) {
  BOOL enabled = FALSE;
  if (!UpdateEditCommand(m_doc, id, enabled)) return false;
  state.Enable(enabled != FALSE);
  return true;
}
