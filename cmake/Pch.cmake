# Precompiled headers: the Qt and standard headers that nearly every file of
# the project includes, compiled once per set and reused (REUSE_FROM) by each
# library, program and test of that set. Without them every file reads about
# 100,000 lines of Qt and standard headers before a line of its own.
#
#   core           QtCore's common classes and the standard library: the
#                  libraries and programs of QtCore only (no widget header
#                  reaches them)
#   widgets        core, and the widgets most windows use: whatever links Qt
#                  Widgets
#   tests          every QtCore header (<QtTest> includes them all): whatever
#                  links Qt Test
#   tests_widgets  tests and widgets
#
# QtTest itself stays out: it tests macros (QT_TESTCASE_BUILDDIR, QT_WIDGETS_LIB)
# that differ between the test folders, and GCC uses a precompiled header only
# where every macro defined when it was made is defined the same way. So each
# set is made by a target of its own (rozezo_pch_<set>) that links nothing but
# the Qt modules the set needs: the macros it defines are a part of those of
# every target that reuses it. -Winvalid-pch (set by CMake) would say when one
# does not fit.
#
# Including this file is all: at the end of the top-level CMakeLists.txt, when
# every target exists, rozezo_precompile_headers() gives each its set by the Qt
# modules it links, directly or through the project's libraries. A target with
# ROZEZO_NO_PCH set is left out, and so is a target that does not link QtCore.

set(ROZEZO_PCH_STD <algorithm> <functional> <memory> <optional> <variant> <vector>)
set(ROZEZO_PCH_CORE <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QSet> <QString> <QStringList> <QVariant>)
set(ROZEZO_PCH_WIDGETS <QApplication> <QBoxLayout> <QGridLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit>
    <QPainter> <QPushButton> <QShortcut> <QTableView> <QToolButton> <QWidget>)

function(_rozezo_pch_set name)
  cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
  set(src ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// Makes the precompiled header set ${name} (cmake/Pch.cmake).\n")
  add_library(rozezo_pch_${name} OBJECT ${src})
  target_link_libraries(rozezo_pch_${name} PRIVATE ${P_LIBS})
  set_target_properties(rozezo_pch_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF ROZEZO_NO_PCH ON)
  target_precompile_headers(rozezo_pch_${name} PRIVATE ${P_HEADERS})
endfunction()

_rozezo_pch_set(core LIBS Qt6::Core HEADERS ${ROZEZO_PCH_STD} ${ROZEZO_PCH_CORE})
_rozezo_pch_set(widgets LIBS Qt6::Widgets HEADERS ${ROZEZO_PCH_STD} ${ROZEZO_PCH_CORE} ${ROZEZO_PCH_WIDGETS})
_rozezo_pch_set(tests LIBS Qt6::Core HEADERS ${ROZEZO_PCH_STD} <QtCore/QtCore>)
_rozezo_pch_set(tests_widgets LIBS Qt6::Widgets HEADERS ${ROZEZO_PCH_STD} <QtCore/QtCore> ${ROZEZO_PCH_WIDGETS})

# Every target defined in dir and below.
function(_rozezo_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _rozezo_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets `target` links, directly or through others (kept in a global
# property per target, as the libraries are asked again and again).
function(_rozezo_link_closure target out)
  get_property(known GLOBAL PROPERTY _ROZEZO_LINKS_${target} SET)
  if(known)
    get_property(result GLOBAL PROPERTY _ROZEZO_LINKS_${target})
    set(${out} ${result} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY _ROZEZO_LINKS_${target} "") # a cycle ends here
  get_target_property(imported ${target} IMPORTED)
  get_target_property(type ${target} TYPE)
  set(direct "")
  if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  set(result "")
  foreach(lib ${direct} ${interface})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib AND TARGET ${lib})
      get_target_property(aliased ${lib} ALIASED_TARGET)
      if(aliased)
        set(lib ${aliased})
      endif()
      _rozezo_link_closure(${lib} more)
      list(APPEND result ${lib} ${more})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set_property(GLOBAL PROPERTY _ROZEZO_LINKS_${target} "${result}")
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(rozezo_precompile_headers)
  foreach(qt Core Widgets Test)
    get_target_property(qt_${qt} Qt6::${qt} ALIASED_TARGET)
    if(NOT qt_${qt})
      set(qt_${qt} Qt6::${qt})
    endif()
  endforeach()
  _rozezo_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(skip ${target} ROZEZO_NO_PCH)
    if(skip OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    _rozezo_link_closure(${target} links)
    if(NOT ${qt_Core} IN_LIST links)
      continue()
    endif()
    set(pch core)
    if(${qt_Test} IN_LIST links)
      set(pch tests)
    endif()
    if(${qt_Widgets} IN_LIST links)
      if(pch STREQUAL "tests")
        set(pch tests_widgets)
      else()
        set(pch widgets)
      endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM rozezo_pch_${pch})
    # A target without headers of its own (a test, a program's main.cpp) has
    # nothing in AUTOMOC's mocs_compilation.cpp: reading the precompiled
    # header there would cost more than the file.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(h|hpp|hxx)$")
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc AND NOT sources)
      get_target_property(bin ${target} BINARY_DIR)
      set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL rozezo_precompile_headers)
