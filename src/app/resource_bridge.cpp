/*
 * Passes on values from the resource headers through plain functions.
 */
#include "app/resource_bridge.h"

#include "resources/command_ids.h"
#include "resources/strings.h"

int WxIdOfCommand(int id) { return WxCommandId(id); }

const char* ClipboardFormatName() { return kClipboardFormatName; }
