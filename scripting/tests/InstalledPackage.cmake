# Installs the package alone into a fresh prefix and has a plain tclsh
# require it from there:
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -DTCLSH=<tclsh8.6> -P InstalledPackage.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component corvanta --prefix "${PREFIX}"
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "installing the package failed")
endif()
file(WRITE "${PREFIX}/require.tcl"
  "lappend auto_path [file join [lindex $argv 0] lib corvanta]\n"
  "puts [package require corvanta]\n"
  "puts [wrapInt_value [wrapInt_frompointer [wrapInt_cast [set c [wrapInt]]]]]\n")
execute_process(COMMAND "${TCLSH}" "${PREFIX}/require.tcl" "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${PREFIX}")
if(NOT status EQUAL 0 OR NOT output STREQUAL "0.0\n0\n")
  message(FATAL_ERROR "the installed package did not load: ${status}\n${output}${errors}")
endif()
