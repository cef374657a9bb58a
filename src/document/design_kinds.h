// The one place where the document registers the shape classes that design files, library
// files and the clipboard create by type tag.
#pragma once

// Registers every shape kind the reader can create; harmless to call again.
void RegisterDesignShapeKinds();
