# The clock keeps its settings beside itself while it runs from its build
# tree, and in the user's configuration folder once installed. It tells the
# two apart by this file, which lies beside the built program and is never
# installed. The name is the one src/common/ProgramIdentity.h.in gives.
if(TARGET ${LUMIVANE_COMMAND})
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:${LUMIVANE_COMMAND}>/${LUMIVANE_FOLDER_NAME}-build-tree
    CONTENT "This folder holds a built, not installed, ${LUMIVANE_TITLE}: it keeps its settings in config.ini here.\n")
endif()
