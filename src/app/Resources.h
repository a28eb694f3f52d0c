#pragma once

namespace lumivane {

// Makes the program's pictures (icon, menu pictures) available under
// ":/icons/". They are compiled into a static library, from which the
// linker would otherwise drop them. Safe to call more than once.
void LoadResources();

} // namespace lumivane
