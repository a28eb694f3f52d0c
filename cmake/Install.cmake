# What `cmake --install` puts where. One application id names the desktop
# entry, the AppStream data and the icon.
include(GNUInstallDirs)
set(LUMIVANE_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(LUMIVANE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${LUMIVANE_FOLDER_NAME})

# Manual pages and the changelog are installed compressed, as Debian
# policy asks (gzip -9n: no name and no time stamp, so every build of the
# same text gives the same bytes).
function(lumivane_install_compressed source destination)
  # A name ending in .in is a template filled with the project's values.
  file(RELATIVE_PATH relative ${LUMIVANE_DATA_DIR} ${source})
  string(REGEX REPLACE "\\.in$" "" relative ${relative})
  set(plain ${PROJECT_BINARY_DIR}/data/${relative})
  if(source MATCHES "\\.in$")
    configure_file(${source} ${plain} @ONLY)
  else()
    configure_file(${source} ${plain} COPYONLY)
  endif()
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND gzip -9nkf ${plain}
    DEPENDS ${plain}
    COMMENT "Compressing ${relative}")
  string(MAKE_C_IDENTIFIER ${relative} target)
  add_custom_target(lumivane_gz_${target} ALL DEPENDS ${plain}.gz)
  install(FILES ${plain}.gz DESTINATION ${destination})
endfunction()

# What a Debian package carries for every program: the licence terms and
# the history.
install(FILES ${LUMIVANE_DATA_DIR}/debian/copyright DESTINATION ${LUMIVANE_DOC_DIR})
lumivane_install_compressed(${LUMIVANE_DATA_DIR}/debian/changelog ${LUMIVANE_DOC_DIR})

# The command-line tools with their manual pages. lumivane-format needs Qt,
# so a build without it has lumivane-feed alone.
foreach(tool lumivane-format lumivane-feed)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    lumivane_install_compressed(${LUMIVANE_DATA_DIR}/man/${tool}.1.in ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

# The clock with what a desktop needs to show it in its menu and a software
# centre.
if(TARGET ${LUMIVANE_COMMAND})
  install(TARGETS ${LUMIVANE_COMMAND} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Its manual page in English, and in German beside it like its windows.
  lumivane_install_compressed(${LUMIVANE_DATA_DIR}/man/kestrova_lumivane.1.in
    ${CMAKE_INSTALL_MANDIR}/man1)
  lumivane_install_compressed(${LUMIVANE_DATA_DIR}/man/de/kestrova_lumivane.1.in
    ${CMAKE_INSTALL_MANDIR}/de/man1)

  # The desktop entry names the program by its full installed path, which is
  # known only at install time: `cmake --install --prefix` and CPack choose
  # the prefix then.
  set(desktop_entry ${PROJECT_BINARY_DIR}/data/${LUMIVANE_APP_ID}.desktop)
  install(CODE "
    set(bindir \"${CMAKE_INSTALL_BINDIR}\")
    if(NOT IS_ABSOLUTE \"\${bindir}\")
      set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
    endif()
    set(LUMIVANE_INSTALLED_PROGRAM \"\${bindir}/$<TARGET_FILE_NAME:${LUMIVANE_COMMAND}>\")
    set(LUMIVANE_TITLE \"${LUMIVANE_TITLE}\")
    set(LUMIVANE_APP_ID \"${LUMIVANE_APP_ID}\")
    configure_file(\"${LUMIVANE_DATA_DIR}/${LUMIVANE_APP_ID}.desktop.in\" \"${desktop_entry}\" @ONLY)
  ")
  install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${LUMIVANE_DATA_DIR}/icons/${LUMIVANE_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${LUMIVANE_DATA_DIR}/${LUMIVANE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
