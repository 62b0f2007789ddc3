# korvel_mission_data(N): the data of mission N from data/m<N>/, as the game reads it:
# - bin/support/initm<N>.vw, bin/m<N>.vs, bin/m<N>_qbd.vs (from data/m<N>/bin/), the scripts the
#   mission manager runs from the bin folder;
# - data/m<N>/*.vs (from data/m<N>/*.vs) and data/m<N>/ground.vs, written by terraingen from
#   data/m<N>/ground.txt, the scene scripts those source as ..\data\m<N>\...;
# - bin/qbd/m<N>/qrdr.qbd, the mission's archive of its data trees data/m<N>/qrdr/*.qrd.txt
#   (which may be none) and of its AI path networks data/m<N>/qrdr/aipath/*.qrd.txt. A member
#   the common archive holds too is refused: the archive opened
#   first would win without a word;
# - bin/maps/m<N>.qmap, the tactical map qmapc writes from data/m<N>/maps/m<N>.qmap.txt.
# The scripts are named for the compiled-script cache (data/scenes builds it).
function(korvel_mission_data n)
  set(src "${CMAKE_CURRENT_SOURCE_DIR}")
  set(mission_data "${KORVEL_DATA_DIR}/m${n}")
  set(outputs)
  set(cache_names)
  set(scripts)

  file(GLOB_RECURSE bin_sources CONFIGURE_DEPENDS RELATIVE "${src}/bin" "${src}/bin/*.vs" "${src}/bin/*.vw")
  list(SORT bin_sources)
  foreach(rel IN LISTS bin_sources)
    set(out "${KORVEL_BIN_DIR}/${rel}")
    get_filename_component(out_dir "${out}" DIRECTORY)
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${src}/bin/${rel}" "${out}"
      DEPENDS "${src}/bin/${rel}"
      COMMENT "Copying mission script ${rel}")
    list(APPEND outputs "${out}")
    list(APPEND scripts "${out}")
    string(REPLACE "/" "\\" name "${rel}")
    list(APPEND cache_names "${name}")
  endforeach()

  file(GLOB scene_sources CONFIGURE_DEPENDS "${src}/*.vs")
  list(SORT scene_sources)
  foreach(file IN LISTS scene_sources)
    get_filename_component(name "${file}" NAME)
    set(out "${mission_data}/${name}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${mission_data}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${out}"
      DEPENDS "${file}"
      COMMENT "Copying scene script m${n}/${name}")
    list(APPEND outputs "${out}")
    list(APPEND scripts "${out}")
    list(APPEND cache_names "..\\data\\m${n}\\${name}")
  endforeach()

  if(EXISTS "${src}/ground.txt")
    set(out "${mission_data}/ground.vs")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${mission_data}"
      COMMAND terraingen "${src}/ground.txt" "${out}"
      DEPENDS "${src}/ground.txt" terraingen
      COMMENT "Writing the ground of mission ${n}")
    list(APPEND outputs "${out}")
    list(APPEND scripts "${out}")
    list(APPEND cache_names "..\\data\\m${n}\\ground.vs")
  endif()

  file(GLOB common_trees CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/common/qrdr/*.qrd.txt")
  set(common_members)
  foreach(file IN LISTS common_trees)
    get_filename_component(name "${file}" NAME)
    string(TOLOWER "${name}" name)
    list(APPEND common_members "${name}")
  endforeach()
  file(GLOB trees CONFIGURE_DEPENDS "${src}/qrdr/*.qrd.txt" "${src}/qrdr/aipath/*.qrd.txt")
  list(SORT trees)
  set(tree_dir "${CMAKE_BINARY_DIR}/data-build/m${n}/qrdr")
  set(members)
  foreach(file IN LISTS trees)
    get_filename_component(source_name "${file}" NAME)
    string(TOLOWER "${source_name}" lower)
    if(lower IN_LIST common_members)
      message(FATAL_ERROR "data/m${n}/qrdr/${source_name}: the common archive holds that member too")
    endif()
    string(REGEX REPLACE "\\.txt$" "" member "${source_name}")
    set(out "${tree_dir}/${member}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${tree_dir}"
      COMMAND qrdc "${file}" "${out}"
      DEPENDS "${file}" qrdc
      COMMENT "Compiling data tree m${n}/${member}")
    list(APPEND members "${out}")
  endforeach()
  set(archive "${KORVEL_BIN_DIR}/qbd/m${n}/qrdr.qbd")
  add_custom_command(OUTPUT "${archive}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${KORVEL_BIN_DIR}/qbd/m${n}"
    COMMAND qbdtool create "${archive}" ${members}
    DEPENDS ${members} qbdtool
    COMMENT "Packing qbd/m${n}/qrdr.qbd")
  list(APPEND outputs "${archive}")

  set(map_source "${src}/maps/m${n}.qmap.txt")
  if(EXISTS "${map_source}")
    set(map "${KORVEL_BIN_DIR}/maps/m${n}.qmap")
    add_custom_command(OUTPUT "${map}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${KORVEL_BIN_DIR}/maps"
      COMMAND qmapc "${map_source}" "${map}"
      DEPENDS "${map_source}" qmapc
      COMMENT "Compiling the tactical map of mission ${n}")
    list(APPEND outputs "${map}")
  endif()

  add_custom_target(korvel_data_m${n} DEPENDS ${outputs})
  add_dependencies(korvel_data korvel_data_m${n})
  set_property(GLOBAL APPEND PROPERTY KORVEL_SCRIPT_CACHE_NAMES ${cache_names})
  set_property(GLOBAL APPEND PROPERTY KORVEL_SCRIPT_CACHE_DEPENDS ${scripts})
endfunction()
