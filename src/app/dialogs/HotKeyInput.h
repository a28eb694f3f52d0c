#pragma once

namespace lumivane {

// The stored hot key value for a key pressed in the options dialog's hot
// key editor with these modifiers (HotKeyModifier bits): a key alone, Ctrl
// with a key and Ctrl and Shift with a key are taken as typed; every other
// combination becomes Ctrl with the key. 0 without a key.
int HotKeyValueForInput(int virtualKey, unsigned modifiers);

} // namespace lumivane
