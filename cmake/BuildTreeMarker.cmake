# The clock keeps its settings beside itself while it runs from its build
# tree, and in the user's configuration folder once installed. It tells the
# two apart by this file, which lies beside the built program and is never
# installed. The name is the one src/app/settings/ConfigLocation.h looks for.
if(TARGET kestrova_lumivane)
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:kestrova_lumivane>/kestrova-lumivane-build-tree
    CONTENT "This folder holds a built, not installed, Kestrova - Lumivane: it keeps its settings in config.ini here.\n")
endif()
