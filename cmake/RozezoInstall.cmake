# What a shop installs (scripts/package makes a Debian package of it with CPack):
#   /usr/bin             the program and every tool: each executable target of
#                        src/app and tools/ (any depth) whose name starts with
#                        "rozezo" (a tool added later is taken without a rule
#                        of its own), and the scale simulator
#   /usr/share/rozezo    the demo home's files (ev/), the guides (doc/)
#   /usr/share/applications, /usr/share/icons   the menu entries and their icons
#   /lib/systemd/system  the server's answer to tills looking for it (rozezo-yanit)
# Included last from the top CMakeLists.txt, once every target exists.
include(GNUInstallDirs)

function(rozezo_executables_below dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE" AND (t MATCHES "^rozezo" OR t STREQUAL "scale-sim"))
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    rozezo_executables_below(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

rozezo_executables_below(${PROJECT_SOURCE_DIR}/src/app app_programs)
rozezo_executables_below(${PROJECT_SOURCE_DIR}/tools tool_programs)
set(ROZEZO_INSTALLED_PROGRAMS ${app_programs} ${tool_programs})
list(REMOVE_DUPLICATES ROZEZO_INSTALLED_PROGRAMS)
install(TARGETS ${ROZEZO_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(pkg ${PROJECT_SOURCE_DIR}/packaging)
file(GLOB desktop_entries CONFIGURE_DEPENDS ${pkg}/applications/*.desktop)
install(FILES ${desktop_entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
file(GLOB icons CONFIGURE_DEPENDS ${pkg}/icons/*.svg)
install(FILES ${icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${pkg}/rozezo-yanit.service DESTINATION lib/systemd/system)
file(GLOB guides CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${guides} DESTINATION ${CMAKE_INSTALL_DATADIR}/rozezo/doc)

# The demo home's files (the error sound, the quick keys' picture) as the
# program makes them in a new home folder, written at build time by
# rozezo-kurulum (tools/kurulum/CMakeLists.txt).
if(TARGET rozezo-kurulum)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/share/rozezo/ev DESTINATION ${CMAKE_INSTALL_DATADIR}/rozezo)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/RozezoPackage.cmake)
