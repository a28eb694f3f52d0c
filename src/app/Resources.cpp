#include "app/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace lumivane {

void LoadResources() {
    static const bool loaded = (InitResources(), true);
    (void)loaded;
}

} // namespace lumivane
