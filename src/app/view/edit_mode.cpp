/*
 * Keeps one level of tool history: a restore copies the previous tool back without clearing it, so
 * a second restore in a row changes nothing.
 */
#include "app/view/edit_mode.h"

int CEditMode::SetTool(int tool, UINT endMessage) {
  // A new end message alone also passes, leaving current and previous tool equal.
  if (tool != m_tool || endMessage != m_endMessage) {
    m_prevTool = m_tool;
    m_tool = tool;
    m_endMessage = endMessage;
  }
  return m_prevTool;
}

void CEditMode::Init(int tool, UINT endMessage) {
  m_tool = m_prevTool = tool;
  m_endMessage = endMessage;
  m_tempTool = 0;
}

BOOL CEditMode::EndOnMessage(UINT message) {
  if (m_endMessage == 0 || m_endMessage == message) {
    m_tool = m_prevTool;
    return TRUE;
  }
  return FALSE;
}

int CEditMode::SetTemporary(int tool) {
  m_tempTool = tool;
  return m_tool;
}

int CEditMode::EndTemporary() {
  if (m_tempTool != 0)
    m_tempTool = 0;
  else
    m_tool = m_prevTool;
  return m_prevTool;
}
