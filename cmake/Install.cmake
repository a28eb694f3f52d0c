# What `cmake --install` puts where. One application id names the desktop
# entry, the AppStream data and the icon.
include(GNUInstallDirs)
set(LUMIVANE_APP_ID org.kestrova.Lumivane)
set(LUMIVANE_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

# The command-line tools with their manual pages. lumivane-format needs Qt,
# so a build without it has lumivane-feed alone.
foreach(tool lumivane-format lumivane-feed)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    configure_file(${LUMIVANE_DATA_DIR}/man/${tool}.1.in ${PROJECT_BINARY_DIR}/data/man/${tool}.1 @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/data/man/${tool}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

# The clock with what a desktop needs to show it in its menu and a software
# centre.
if(TARGET kestrova_lumivane)
  install(TARGETS kestrova_lumivane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The desktop entry names the program by its full installed path, which is
  # known only at install time: `cmake --install --prefix` and CPack choose
  # the prefix then.
  set(desktop_entry ${PROJECT_BINARY_DIR}/data/${LUMIVANE_APP_ID}.desktop)
  install(CODE "
    set(bindir \"${CMAKE_INSTALL_BINDIR}\")
    if(NOT IS_ABSOLUTE \"\${bindir}\")
      set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
    endif()
    set(LUMIVANE_INSTALLED_PROGRAM \"\${bindir}/$<TARGET_FILE_NAME:kestrova_lumivane>\")
    configure_file(\"${LUMIVANE_DATA_DIR}/${LUMIVANE_APP_ID}.desktop.in\" \"${desktop_entry}\" @ONLY)
  ")
  install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${LUMIVANE_DATA_DIR}/icons/${LUMIVANE_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${LUMIVANE_DATA_DIR}/${LUMIVANE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
