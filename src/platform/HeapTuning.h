#pragma once

namespace lumivane {

// The clock keeps a small heap for a long time. Every thread that allocates
// would get an allocator arena of its own (Qt's image conversions run on a
// pool of threads), each keeping its pages after the thread ends; one arena
// for all keeps them in one place, where ReturnFreeHeapMemory can give them
// back. Call before the first thread starts.
void ShareOneHeapArena();

// Gives the pages of freed heap memory back to the system, for after the
// start-up and other bursts of allocation.
void ReturnFreeHeapMemory();

} // namespace lumivane
