#pragma once

#include "DumpTree.h"

#include <ostream>

namespace lumivane::feeddump {

// The tree as one indented JSON value.
void WriteJson(std::ostream& out, const DumpNode& root);

// The tree for reading: "name: value" lines, nested parts indented, array elements numbered
// from 1; line breaks inside a text continue on indented lines.
void WriteText(std::ostream& out, const DumpNode& root);

} // namespace lumivane::feeddump
