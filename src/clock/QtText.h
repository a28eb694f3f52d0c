#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lumivane {

// The one crossing between the core's UTF-8 text and Qt's strings.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

} // namespace lumivane
