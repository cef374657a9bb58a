// The GL driver loads in the background while the main window is built.
#pragma once

// Starts loading the GL driver on a thread of its own; at most once. Nothing may change the
// environment while it loads.
void StartGLDriverLoad();
// Returns once the load started above has ended (at once when none was started). Every use
// of GL in the main thread comes after it: the driver's first start-up is not made for two
// threads at the same time.
void WaitForGLDriverLoad();
