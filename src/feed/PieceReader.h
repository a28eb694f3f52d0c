#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

namespace lumivane {

// Hands a document to libxml2 piece by piece (as the read callback of xmlCtxtReadIO): given the
// whole of it at once (xmlCtxtReadMemory), libxml2 first copies it, tens of megabytes more at the
// peak for a large feed; read this way, it keeps only a window of it.
struct PieceReader {
    std::string_view rest;

    static int Read(void* context, char* buffer, int length) {
        auto& reader = *static_cast<PieceReader*>(context);
        const std::size_t count = std::min(reader.rest.size(), static_cast<std::size_t>(length));
        std::memcpy(buffer, reader.rest.data(), count);
        reader.rest.remove_prefix(count);
        return static_cast<int>(count);
    }
};

} // namespace lumivane
