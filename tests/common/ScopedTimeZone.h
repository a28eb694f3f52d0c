#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace lumivane {

// Local time in `zone` (a name under /usr/share/zoneinfo) for the life of
// the object, through TZ; the previous TZ comes back afterwards. A zone
// without data would silently be UTC, so that fails the test at once.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        if (const char* previous = std::getenv("TZ"))
            FPrevious = previous;
        EXPECT_TRUE(std::filesystem::exists("/usr/share/zoneinfo/" + zone))
            << "no time zone data for " << zone << " (Debian package tzdata)";
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (FPrevious)
            setenv("TZ", FPrevious->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> FPrevious;
};

} // namespace lumivane
