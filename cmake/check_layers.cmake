# Checks that includes run downward only: game -> engine -> platform.
# Run as a test: cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
# - a file under platform/ includes only platform headers (its own folder's by a relative name,
#   others as "platform/..."), never an engine, game, tools or tests header;
# - a file under engine/ includes no game header.
# System headers (<...>) are not checked here.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR not given")
endif()

set(failures "")

function(check_file file layer)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(dir "${file}" DIRECTORY)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" inc "${line}")
    set(bad "")
    if(layer STREQUAL "platform")
      if(inc MATCHES "^platform/")
        # fine
      elseif(EXISTS "${dir}/${inc}")
        get_filename_component(target "${dir}/${inc}" REALPATH)
        file(RELATIVE_PATH trel "${SOURCE_DIR}" "${target}")
        if(NOT trel MATCHES "^platform/")
          set(bad "reaches ${trel}")
        endif()
      else()
        set(bad "is not a platform header")
      endif()
    elseif(layer STREQUAL "engine")
      if(inc MATCHES "^game/" OR inc MATCHES "(^|/)\\.\\./game/")
        set(bad "is a game header")
      endif()
    endif()
    if(bad)
      set(failures "${failures}\n  ${rel}: #include \"${inc}\" ${bad}")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

foreach(layer platform engine)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.hpp"
    "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.c" "${SOURCE_DIR}/${layer}/*.inc")
  foreach(f IN LISTS files)
    check_file("${f}" "${layer}")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "includes that run against the layers (game -> engine -> platform):${failures}")
endif()
message(STATUS "layers: platform includes only platform headers; engine includes no game header")
