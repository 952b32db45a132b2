# Precompiled headers, each compiled once by a target of its own and reused by the targets that need it
# (their flags agree; -Winvalid-pch, in torchlet_target, says so when they stop agreeing).
#
#   torchlet_pch(<name> <header>...)           a target that compiles the headers once
#   torchlet_reuse_pch(<name> <target>...)     the targets (libraries and programs) that use them
#   torchlet_precompile_std(<dir>...)          every target of the product folders uses the standard library's
#
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns them off (scripts/fuzz does, so that a header that does not
# include what it uses still fails somewhere).

function(torchlet_pch name)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled headers only.\n")
  add_library(${name} OBJECT ${source})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  torchlet_target(${name})
endfunction()

function(torchlet_reuse_pch name)
  foreach(target ${ARGN})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$" AND NOT target STREQUAL name)
      target_precompile_headers(${target} REUSE_FROM ${name})
    endif()
  endforeach()
endfunction()

# Every target defined in the folders and the folders below them.
function(torchlet_targets_in out)
  set(found)
  foreach(dir ${ARGN})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(below DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND found ${targets})
    if(below)
      torchlet_targets_in(targets_below ${below})
      list(APPEND found ${targets_below})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The standard library headers that most of the product's translation units reach.
function(torchlet_precompile_std)
  torchlet_pch(torchlet_std_pch <algorithm> <atomic> <cstdint> <expected> <filesystem> <functional> <map> <memory>
               <mutex> <optional> <set> <stdexcept> <string> <string_view> <variant> <vector>)
  torchlet_targets_in(targets ${ARGN})
  torchlet_reuse_pch(torchlet_std_pch ${targets})
endfunction()
