# The program's pictures are drawn from their SVG files once, at build time,
# into PNG files of the sizes a tray, a menu, a window frame and the About
# window ask for, and compiled into the program as ":/icons/NAME-SIZE.png"
# (resource lumivane_icons).
# So the running program loads no SVG renderer; a size in between is scaled
# from the nearest.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(lumivane_render_icon name svg out)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(rendered)
  foreach(size ${ARGN})
    set(png ${folder}/${name}-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND rendered ${png})
  endforeach()
  set(${out} ${${out}} ${rendered} PARENT_SCOPE)
endfunction()

function(lumivane_add_icons target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(pngs)
  lumivane_render_icon(app ${PROJECT_SOURCE_DIR}/data/icons/org.kestrova.Lumivane.svg pngs
    16 22 24 32 48 64 128)
  foreach(name options alarm about close)
    lumivane_render_icon(${name} ${CMAKE_CURRENT_SOURCE_DIR}/app/resources/${name}.svg pngs
      16 24 32 48)
  endforeach()
  set(entries)
  foreach(png ${pngs})
    get_filename_component(name ${png} NAME)
    string(APPEND entries "    <file alias=\"${name}\">${png}</file>\n")
  endforeach()
  set(qrc ${folder}/lumivane_icons.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT
    "<RCC>\n  <qresource prefix=\"/icons\">\n${entries}  </qresource>\n</RCC>\n")
  # The pictures exist before the resource compiler lists them.
  add_custom_target(${target}_icons DEPENDS ${pngs})
  add_dependencies(${target} ${target}_icons)
  set_target_properties(${target} PROPERTIES AUTORCC ON)
  target_sources(${target} PRIVATE ${qrc})
endfunction()
