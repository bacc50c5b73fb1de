# On Windows, velunor.exe is a window program (no console beside it) with the icon drawn from
# the desktop's SVG, at the sizes Explorer, the Start menu and the task bar ask for, and its
# version for the file's properties (velunor.rc.in).
enable_language(RC)
set_target_properties(velunor PROPERTIES WIN32_EXECUTABLE TRUE)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(VELUNOR_ICON ${CMAKE_CURRENT_BINARY_DIR}/velunor.ico CACHE INTERNAL "the program's Windows icon")
set(icon_svg ${PROJECT_SOURCE_DIR}/packaging/ru.velunor.Velunor.svg)
set(icon_sizes 16 24 32 48 64 256)
set(icon_pictures)
set(icon_commands)
foreach(size ${icon_sizes})
  set(picture ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png)
  list(APPEND icon_commands COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${picture} ${icon_svg})
  # The largest is kept as PNG inside the icon, as Windows keeps its own.
  if(size EQUAL 256)
    list(APPEND icon_pictures --raw=${picture})
  else()
    list(APPEND icon_pictures ${picture})
  endif()
endforeach()
add_custom_command(OUTPUT ${VELUNOR_ICON}
                   ${icon_commands}
                   COMMAND ${ICOTOOL} --create --output=${VELUNOR_ICON} ${icon_pictures}
                   DEPENDS ${icon_svg}
                   VERBATIM)
configure_file(velunor.rc.in ${CMAKE_CURRENT_BINARY_DIR}/velunor.rc @ONLY)
target_sources(velunor PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/velunor.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/velunor.rc PROPERTIES OBJECT_DEPENDS ${VELUNOR_ICON})
