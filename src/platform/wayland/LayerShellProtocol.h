#pragma once

// The generated layer-shell header names an argument "namespace", which is
// a C++ keyword.
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
