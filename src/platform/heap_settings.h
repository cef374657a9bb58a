// How the C library's heap gives memory back, set once at start-up.
#pragma once

// Keeps freed memory in the heap for the next allocations instead of handing it back to the
// system at every release. Called by main before anything else and by the benchmarks that time
// what the program does, so they measure the heap the user's program has.
void ConfigureProgramHeap();
