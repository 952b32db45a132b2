# Lays out a deliverable's resources the way a phone bundle holds them: the contents of each resource
# folder at the top of ${TORCHLET_BUNDLE_ROOT}/<name>.bundle/, plus single files beside them.
#
#   torchlet_bundle(<name> OUTPUT_VARIABLE <var> FOLDERS <dir>... [FILES <file>...])
#
# The bundle is rebuilt from scratch whenever a resource changes, appears or disappears, so it never keeps
# a file that the sources no longer have. <var> receives the stamp file to depend on.
function(torchlet_bundle name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT_VARIABLE" "FOLDERS;FILES")
  set(bundle ${TORCHLET_BUNDLE_ROOT}/${name}.bundle)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.bundle.stamp)

  set(inputs ${arg_FILES})
  set(copies)
  foreach(folder ${arg_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS LIST_DIRECTORIES false ${folder}/*)
    list(APPEND inputs ${found})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_directory ${folder} ${bundle})
  endforeach()
  list(SORT inputs)
  if(arg_FILES)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${arg_FILES} ${bundle})
  endif()

  # Rewritten only when the set of files changes: a removed file then still triggers a rebuild.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}.bundle.files)
  string(REPLACE ";" "\n" listing_text "${inputs}")
  file(CONFIGURE OUTPUT ${listing} CONTENT "${listing_text}\n")

  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${bundle}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bundle}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${inputs} ${listing}
    COMMENT "Laying out ${name}.bundle"
    VERBATIM)
  set(${arg_OUTPUT_VARIABLE} ${stamp} PARENT_SCOPE)
endfunction()
