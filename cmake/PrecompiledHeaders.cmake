# Precompiled headers. The sources of every folder library and test program
# include much the same standard, Qt and GoogleTest headers; reading them and
# making their templates again for each source was most of a build's time.
# Each kind of target reuses one precompiled set, made once by a host target
# of that kind: a precompiled header is only taken by a compilation with the
# same code model (-fPIC or -fPIE), and a Qt-free folder must not see Qt, nor
# a library GoogleTest.
#
#   kind       headers            targets
#   lib        standard           Qt-free libraries
#   qt         standard, Qt       libraries that use Qt
#   test       standard, gtest    test programs of Qt-free folders
#   qt_test    all three          test programs that use Qt
#
# A fuzzing build's libraries that fuzz targets link are instrumented for
# coverage (corvant_instrument_fuzzed), and take lib_fuzz or qt_fuzz.
#
# clang makes the headers' templates once, in the precompiled header, and
# compiles a source in half the time or less with it; GCC makes them again
# in every source and gains little, so it is on by default with clang only.
# A source still includes what it uses: a build without precompiled headers
# stays correct.

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(pch_default ON)
else()
  set(pch_default OFF)
endif()
option(CORVANT_PRECOMPILE_HEADERS "Precompile the headers most sources include" ${pch_default})

if(CORVANT_PRECOMPILE_HEADERS AND CCACHE_PROGRAM)
  # ccache takes sources that use a precompiled header only when told that
  # the header's macros and time stamps need no checking. The header holds
  # its build folder's path, so ccache hashes the list of its headers (a
  # .sum file beside it) in its place, and checks the headers themselves, as
  # the sources' dependencies, as ever: clones in other folders share results.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
    CCACHE_PCH_EXTSUM=true ${CCACHE_PROGRAM})
endif()
if(CORVANT_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The precompiled header alone, without the header's own path, which
  # ccache could not make relative to the build folder.
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

set(CORVANT_PCH_STANDARD
  <algorithm> <array> <atomic> <cctype> <cfloat> <chrono> <climits> <cmath> <cstddef> <cstdint>
  <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex>
  <optional> <set> <sstream> <string> <string_view> <thread> <utility> <vector>)
set(CORVANT_PCH_QT
  <QAction> <QApplication> <QComboBox> <QCoreApplication> <QDockWidget> <QFontMetrics>
  <QGuiApplication> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMenuBar>
  <QMouseEvent> <QPainter> <QPixmap> <QPointer> <QScrollBar> <QString> <QTimer> <QToolBar>
  <QTreeWidget> <QWidget>)
set(CORVANT_PCH_GTEST <gtest/gtest.h>)

# The host of one kind: an object library of one empty source that makes the
# precompiled header with the code model and libraries of its kind.
function(_corvant_pch_host kind)
  set(host corvant_pch_${kind})
  if(TARGET ${host})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/corvant_pch_host.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "")
  endif()
  add_library(${host} OBJECT ${source})
  set_target_properties(${host} PROPERTIES AUTOMOC OFF)
  set(headers ${CORVANT_PCH_STANDARD})
  if(kind MATCHES "qt")
    list(APPEND headers ${CORVANT_PCH_QT})
    target_link_libraries(${host} PRIVATE Qt6::Widgets)
  endif()
  if(kind MATCHES "test")
    list(APPEND headers ${CORVANT_PCH_GTEST})
    target_link_libraries(${host} PRIVATE GTest::gtest)
  endif()
  if(kind MATCHES "fuzz")
    target_compile_options(${host} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(kind STREQUAL "test")
    # A Qt-free test program is a position-independent executable; Qt asks
    # for -fPIC everywhere else.
    set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${host} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without its time stamp the precompiled header can come from ccache.
    target_compile_options(${host} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  target_precompile_headers(${host} PRIVATE ${headers})
  string(JOIN "\n" sum ${headers})
  file(WRITE ${PROJECT_BINARY_DIR}/CMakeFiles/${host}.dir/cmake_pch.hxx${CMAKE_PCH_EXTENSION}.sum "${sum}\n")
endfunction()

# Called once every folder is added: gives each folder library and test
# program the precompiled headers of its kind.
function(corvant_precompile_headers)
  if(NOT CORVANT_PRECOMPILE_HEADERS)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY CORVANT_FOLDER_TARGETS)
  foreach(target IN LISTS targets)
    corvant_uses_qt(${target} ON qt)
    get_target_property(type ${target} TYPE)
    if(qt AND type STREQUAL "EXECUTABLE")
      set(kind qt_test)
    elseif(qt)
      set(kind qt)
    elseif(type STREQUAL "EXECUTABLE")
      set(kind test)
    else()
      set(kind lib)
    endif()
    # A precompiled header serves only compilations of the same
    # instrumentation.
    corvant_is_fuzzed(${target} fuzzed)
    if(fuzzed)
      string(APPEND kind _fuzz)
    endif()
    _corvant_pch_host(${kind})
    target_precompile_headers(${target} REUSE_FROM corvant_pch_${kind})
  endforeach()
endfunction()
