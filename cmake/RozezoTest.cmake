# Every tests/<folder>/tst_<name>.cpp is one Qt Test executable, <folder>_<name>,
# registered with ctest. The file names its label in a line "// ctest-label: LABEL":
#   unit    no database          db      embedded database in a temporary folder
#   gui     offscreen widgets    server  private Firebird server (started by ctest)
#   device  serial pseudo-terminals
function(rozezo_add_tests folder)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${sources})
    get_filename_component(base ${src} NAME_WE)
    string(REGEX REPLACE "^tst_" "" short ${base})
    set(name ${folder}_${short})
    file(STRINGS ${src} label_line REGEX "^// ctest-label: " LIMIT_COUNT 1)
    string(REGEX REPLACE "^// ctest-label: *([a-z]+).*" "\\1" label "${label_line}")
    if(NOT label)
      message(FATAL_ERROR "${src} names no \"// ctest-label: ...\"")
    endif()
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE Qt6::Test rozezo_testsupport ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 600
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ROZEZO_SOURCE_DIR=${PROJECT_SOURCE_DIR};ROZEZO_BUILD_DIR=${PROJECT_BINARY_DIR}")
    if(label STREQUAL "server")
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED fbserver)
    endif()
  endforeach()
endfunction()
