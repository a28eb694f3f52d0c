#pragma once

#include <QString>
#include <string>

namespace lumivane {

// A stored hot key value as the dialog shows it, in the program's language
// as menu shortcuts are written ("Strg+Umschalt+K"); "Keine" for no key.
QString HotKeyShownText(int value);

// The same value as the program's messages on standard error write it, in
// English ("Ctrl+Shift+K").
std::string HotKeyMessageText(int value);

} // namespace lumivane
