# The links between the libraries of src/, for the layering test: one line per link,
# "TARGET FOLDER LINKED LINKED_FOLDER", the folders being those of src/ the targets are
# defined in. Links to targets outside src/ and to imported ones are left out.
include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)

set(PQ_LAYERING_LINKS "${CMAKE_BINARY_DIR}/layering_links.txt")

# The folder of src/ TARGET is defined in, or "" for one outside src/.
function(pq_src_folder_of target out)
  set(${out} "" PARENT_SCOPE)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}/src" "${dir}")
  if(relative STREQUAL "" OR relative MATCHES "^\\.\\.")
    return()
  endif()
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(pq_write_layering_links)
  pq_targets_below(${CMAKE_SOURCE_DIR}/src targets)
  set(lines "")
  foreach(target IN LISTS targets)
    pq_src_folder_of(${target} folder)
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    # A static library's private links reach its users as $<LINK_ONLY:...>.
    list(TRANSFORM interface_links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
    set(all_links ${links} ${interface_links})
    list(REMOVE_DUPLICATES all_links)
    foreach(linked IN LISTS all_links)
      pq_src_folder_of("${linked}" linked_folder)
      if(linked_folder)
        string(APPEND lines "${target} ${folder} ${linked} ${linked_folder}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${PQ_LAYERING_LINKS} "${lines}")
endfunction()
