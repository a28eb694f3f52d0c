#pragma once

#include <QString>

namespace lumivane {

// A stored hot key value as menu shortcuts are written in the program's
// language ("Strg+Umschalt+K"); "Keine" for no key.
QString HotKeyText(int value);

} // namespace lumivane
