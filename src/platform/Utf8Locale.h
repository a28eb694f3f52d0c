#pragma once

namespace lumivane {

// Qt reads text from the system as UTF-8 and, under a locale of another
// character encoding (the "C" locale of scripts, cron jobs and containers),
// switches the character type to UTF-8 itself, with a warning of several
// lines on standard error that the user never asked for. This makes the same
// switch quietly, keeping every other part of the locale (date names,
// numbers, messages) as the environment sets it. Call before Qt's
// application object is made; does nothing under a UTF-8 locale, or where
// no UTF-8 locale is installed at all.
void PreferUtf8CharacterType();

} // namespace lumivane
