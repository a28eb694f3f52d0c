#include "platform/SystemTimeZone.h"

#include <ctime>

namespace lumivane {

void FollowSystemTimeZone() {
    // localtime_r() keeps the zone it read first. tzset() looks again: with
    // TZ unset, the C library stats /etc/localtime (one system call) and
    // parses it only when its inode or modification time differ from the
    // file it read last, as when the zone's link is replaced or the file
    // rewritten. With TZ set it only compares the variable's text.
    tzset();
}

} // namespace lumivane
