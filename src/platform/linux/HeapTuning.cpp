/*
 * Wraps two glibc malloc calls that limit the memory held.
 */
#include "platform/HeapTuning.h"

#include <malloc.h>

namespace lumivane {

void ShareOneHeapArena() {
    mallopt(M_ARENA_MAX, 1);
}

void ReturnFreeHeapMemory() {
    malloc_trim(0);
}

} // namespace lumivane
