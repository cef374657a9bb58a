// Resource values for code that includes the view's headers: those name some of the commands
// of resources/command_ids.h themselves, so the two cannot meet in one file.
#pragma once

// The toolkit's id of a command's resource number.
int WxIdOfCommand(int id);
// The name of the program's private clipboard format.
const char* ClipboardFormatName();
