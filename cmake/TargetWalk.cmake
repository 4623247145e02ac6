# Finding targets after the fact, so that settings reach every library and
# program of the tree, including those added later under any folder.

# quorvel_targets_below(<out> <folder>): the targets defined in <folder> and
# every folder added below it.
function(quorvel_targets_below out folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    quorvel_targets_below(below "${subfolder}")
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# quorvel_link_closure(<out> <target>): <target> and every target it links,
# directly or through others, imported ones included. Entries that only a
# generator expression other than $<LINK_ONLY:...> names are left out.
function(quorvel_link_closure out target)
  set(closure)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET "${current}")
      continue()
    endif()
    get_target_property(aliased "${current}" ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    if(current IN_LIST closure)
      continue()
    endif()
    list(APPEND closure ${current})
    get_target_property(direct "${current}" LINK_LIBRARIES)
    get_target_property(interface "${current}" INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS direct interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" library "${library}")
      if(NOT library MATCHES "\\$<" AND NOT library MATCHES "-NOTFOUND$")
        list(APPEND pending ${library})
      endif()
    endforeach()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()
