# `cpack -G DEB` in the build folder packs what cmake/Install.cmake installs
# into a Debian package; dpkg-shlibdeps works out the library dependencies.
set(CPACK_PACKAGE_NAME ${LUMIVANE_FOLDER_NAME})
set(CPACK_PACKAGE_VENDOR Kestrova)
set(CPACK_PACKAGE_CONTACT "Kestrova <lumivane@kestrova.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop clock with text windows floating above the desktop")
set(CPACK_PACKAGE_HOMEPAGE_URL https://kestrova.org/lumivane/)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kestrova <lumivane@kestrova.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The first line, the synopsis, is CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Five borderless, always-on-top text windows show the time, the date, the
uptime, the processor load, the memory, a countdown, the song a media player
is playing and the latest title of a web feed. Only the letters are visible.
Each window has its own font, colour, format and alarm; a tray icon opens the
options, and a global hot key hides and shows the clock.
.
Also contains lumivane-format, which prints what a format shows, and
lumivane-feed, which prints what the feed reader makes of a web feed.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's X11 platform
# plugin, and libcurl, which the feed reader loads when it first fetches
# (URL parsing and string schemes: 7.85); and the zone database that the
# windows' time zones are read from.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcurl4 (>= 7.85.0), tzdata")
# German texts in Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
