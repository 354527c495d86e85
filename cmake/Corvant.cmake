# Unity builds: each folder library and test program compiles its sources
# in batches, each batch one compilation that includes them in turn. The
# headers every source includes are read, and the inline functions and
# templates they use are compiled, once a batch instead of once a source:
# most of a sanitizer build's time went there. Names private to a source
# (anonymous namespaces, static functions, macros) must therefore differ
# from those of the other sources of its target.
option(CORVANT_UNITY_BUILD "Compile the sources of each library and test program in batches" ON)
set(CORVANT_UNITY_BATCH_SIZE 16 CACHE STRING "Sources compiled together in one batch of a unity build")

function(corvant_unity_build target)
  if(CORVANT_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
      UNITY_BUILD_BATCH_SIZE ${CORVANT_UNITY_BATCH_SIZE})
  endif()
endfunction()

# corvant_library(NAME <target> SOURCES ... [QT] LIBS ...)
# One static library per folder; the repository root is the include root, so
# headers are included as "platform/win32/WinDef.h".
function(corvant_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  corvant_unity_build(${ARG_NAME})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY CORVANT_FOLDER_TARGETS ${ARG_NAME})
endfunction()

# Whether the target's compilation sees Qt: it links Qt, or a library that
# passes Qt on. A dependency's answer is kept.
function(corvant_uses_qt target direct out)
  if(NOT direct)
    get_property(known GLOBAL PROPERTY _CORVANT_USES_QT_${target} SET)
    if(known)
      get_property(uses GLOBAL PROPERTY _CORVANT_USES_QT_${target})
      set(${out} ${uses} PARENT_SCOPE)
      return()
    endif()
  endif()
  # The target itself sees all it links; a dependency passes on what it links
  # publicly.
  if(direct)
    get_target_property(links ${target} LINK_LIBRARIES)
  else()
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  endif()
  set(uses OFF)
  foreach(link IN LISTS links)
    if(link MATCHES "^Qt6?::")
      set(uses ON)
    elseif(TARGET ${link} AND NOT link MATCHES "::")
      corvant_uses_qt(${link} OFF uses)
    endif()
    if(uses)
      break()
    endif()
  endforeach()
  if(NOT direct)
    set_property(GLOBAL PROPERTY _CORVANT_USES_QT_${target} ${uses})
  endif()
  set(${out} ${uses} PARENT_SCOPE)
endfunction()

# Called once every folder is added: a folder library or test program that
# does not see Qt has nothing for moc, and is spared moc's step (which asks
# the compiler for its macros and compiles a source of its own per target).
function(corvant_moc_only_with_qt)
  get_property(targets GLOBAL PROPERTY CORVANT_FOLDER_TARGETS)
  get_property(fuzzers GLOBAL PROPERTY CORVANT_FUZZ_TARGETS)
  foreach(target IN LISTS targets fuzzers)
    corvant_uses_qt(${target} ON qt)
    if(NOT qt)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()

# corvant_test(NAME <exe> SOURCES ... LIBS ... [SHARDS n])
# One GoogleTest executable per folder, registered as one CTest test so a
# 2-core CI machine spends its time in tests, not in process start-up. An
# executable whose tests take minutes is registered as SHARDS tests, each
# running its share of them (GoogleTest's sharding), so that the shards run
# side by side and none comes near the time limit on a slow machine.
function(corvant_test)
  if(NOT CORVANT_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME;SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  corvant_unity_build(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} corvant_testing GTest::gtest)
  set_property(GLOBAL APPEND PROPERTY CORVANT_FOLDER_TARGETS ${ARG_NAME})
  # The leak checker of a sanitizer build skips the leaks of system libraries
  # (scripts/lsan.supp), so that a test starting the program sees its own.
  set(environment QT_QPA_PLATFORM=offscreen CORVANT_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}
      LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp)
  if(NOT ARG_SHARDS)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_brief=1)
    set_property(TEST ${ARG_NAME} PROPERTY ENVIRONMENT ${environment})
    set_property(TEST ${ARG_NAME} PROPERTY TIMEOUT 600)
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${ARG_NAME}_${shard} COMMAND ${ARG_NAME} --gtest_brief=1)
    set_property(TEST ${ARG_NAME}_${shard} PROPERTY ENVIRONMENT ${environment}
                 GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${shard})
    set_property(TEST ${ARG_NAME}_${shard} PROPERTY TIMEOUT 600)
  endforeach()
endfunction()

# corvant_folder(NAME <target> [SUBFOLDERS ...] [EXCLUDE ...] [LIBS ...] [TEST_LIBS ...])
# The usual folder: every .cpp beside the CMakeLists.txt, and in each of the
# SUBFOLDERS that sort a larger folder by concern, makes the library; every
# .cpp in tests/ makes the folder's test executable, <target>_tests. The
# EXCLUDE sources (relative to the folder) are left to a target of their own
# that the folder's target links.
function(corvant_folder)
  cmake_parse_arguments(ARG "" "NAME" "SUBFOLDERS;EXCLUDE;LIBS;TEST_LIBS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBFOLDERS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  corvant_library(NAME ${ARG_NAME} SOURCES ${sources} LIBS ${ARG_LIBS})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_sources)
    corvant_test(NAME ${ARG_NAME}_tests SOURCES ${test_sources} LIBS ${ARG_NAME} ${ARG_TEST_LIBS})
  endif()
endfunction()

# corvant_fuzz(NAME fuzz_<what> SOURCES ... LIBS ... [SEEDS <file or folder>...])
# A libFuzzer target, built only in a fuzzing build (clang,
# -DCORVANT_BUILD_FUZZ=ON). Fuzz sources live in the fuzz/ subfolder of the
# folder whose code they exercise; scripts/fuzz.sh builds the target
# corvant_fuzzers and runs every fuzz_* program it finds in bin/.
# SEEDS are real inputs (files, or folders whose files all count), relative
# to the folder: they start the target's corpus from <build>/seeds/<NAME>/,
# which links to each of them, so the fuzzer begins from what users feed the
# reader. A seed that is gone stops the configuration.
function(corvant_fuzz)
  if(NOT CORVANT_BUILD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;SEEDS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY CORVANT_FUZZ_TARGETS ${ARG_NAME})
  if(NOT TARGET corvant_fuzzers)
    add_custom_target(corvant_fuzzers)
  endif()
  add_dependencies(corvant_fuzzers ${ARG_NAME})
  set(seeds ${CMAKE_BINARY_DIR}/seeds/${ARG_NAME})
  file(REMOVE_RECURSE ${seeds})
  foreach(seed IN LISTS ARG_SEEDS)
    get_filename_component(path ${seed} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(IS_DIRECTORY ${path})
      file(GLOB files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${path}/*)
    elseif(EXISTS ${path})
      set(files ${path})
    else()
      message(FATAL_ERROR "${ARG_NAME}: the seed ${seed} is not there")
    endif()
    foreach(file IN LISTS files)
      # Named after the whole path, so that two folders' "128.txt" differ.
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${file})
      string(REPLACE "/" "_" name ${name})
      file(MAKE_DIRECTORY ${seeds})
      file(CREATE_LINK ${file} ${seeds}/${name} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()

# The target and every library of the project it links, through other
# libraries too, compile with coverage instrumentation for the fuzzer.
function(_corvant_instrument target)
  get_property(done GLOBAL PROPERTY _CORVANT_FUZZED_${target} SET)
  get_target_property(imported ${target} IMPORTED)
  if(done OR imported)
    return()
  endif()
  set_property(GLOBAL PROPERTY _CORVANT_FUZZED_${target} ON)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  get_target_property(links ${target} LINK_LIBRARIES)
  # A library made of another target's objects needs those instrumented.
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<TARGET_OBJECTS:(.+)>$")
      list(APPEND links ${CMAKE_MATCH_1})
    endif()
  endforeach()
  foreach(link IN LISTS links)
    if(TARGET ${link})
      _corvant_instrument(${link})
    endif()
  endforeach()
endfunction()

# Called once every folder is added, in a fuzzing build: instruments what the
# fuzz targets run and nothing else. The instrumentation took a third of a
# sanitizer build's compile time, and the program's windows and the test
# programs, which no fuzz target links, do without it.
function(corvant_instrument_fuzzed)
  get_property(fuzzers GLOBAL PROPERTY CORVANT_FUZZ_TARGETS)
  foreach(fuzzer IN LISTS fuzzers)
    _corvant_instrument(${fuzzer})
  endforeach()
endfunction()

# Whether corvant_instrument_fuzzed instrumented the target.
function(corvant_is_fuzzed target out)
  get_property(fuzzed GLOBAL PROPERTY _CORVANT_FUZZED_${target} SET)
  set(${out} ${fuzzed} PARENT_SCOPE)
endfunction()
