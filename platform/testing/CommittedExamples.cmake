# Writes the examples as the repository holds them into DESTINATION, for the
# tests to start from: examples/ of the commit checked out, never the working
# tree's, where a run of the program leaves its results in a profile, a data
# folder, logs, a working copy and a backup. Run at every build (cmake -P);
# it rewrites DESTINATION only when the committed examples changed.
#
#   SOURCE_DIR   the repository's root
#   DESTINATION  the folder to fill; one sub-folder per example
#   GIT          the git program (empty when there is none)
#
# Outside a git checkout (an unpacked source archive) the working tree is all
# there is: its examples' own files are taken by kind, whatever else a run
# put beside them left out.
cmake_minimum_required(VERSION 3.25)

set(stamp "${DESTINATION}/.source")
set(fresh "${DESTINATION}.new")

# The committed tree of examples/, by id; empty outside a git checkout.
set(tree "")
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --verify --quiet "HEAD:./examples"
    RESULT_VARIABLE status OUTPUT_VARIABLE tree OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(tree "")
  endif()
endif()

if(tree)
  set(source "commit tree ${tree}")
  if(EXISTS "${stamp}")
    file(READ "${stamp}" known)
    if(known STREQUAL source)
      return()
    endif()
  endif()
  file(REMOVE_RECURSE "${fresh}")
  file(MAKE_DIRECTORY "${fresh}")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" archive --format=tar "--output=${fresh}/examples.tar" "${tree}"
    RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The committed examples cannot be taken from ${SOURCE_DIR}: ${error}")
  endif()
  file(ARCHIVE_EXTRACT INPUT "${fresh}/examples.tar" DESTINATION "${fresh}")
  file(REMOVE "${fresh}/examples.tar")
else()
  message(STATUS "${SOURCE_DIR} is no git checkout: the tests take its examples as they are")
  set(source "working tree")
  file(REMOVE_RECURSE "${fresh}")
  file(MAKE_DIRECTORY "${fresh}")
  file(GLOB examples LIST_DIRECTORIES true "${SOURCE_DIR}/examples/*")
  foreach(example IN LISTS examples)
    if(IS_DIRECTORY "${example}")
      file(GLOB files LIST_DIRECTORIES false "${example}/*.cir" "${example}/*.inc" "${example}/*.qxp"
        "${example}/*.sim" "${example}/*.vtl")
      get_filename_component(name "${example}" NAME)
      file(MAKE_DIRECTORY "${fresh}/${name}")
      if(files)
        file(COPY ${files} DESTINATION "${fresh}/${name}")
      endif()
    endif()
  endforeach()
endif()

file(WRITE "${fresh}/.source" "${source}")
file(REMOVE_RECURSE "${DESTINATION}")
file(RENAME "${fresh}" "${DESTINATION}")
