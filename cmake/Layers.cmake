# Each folder of src/ is one library, and its headers are included as "folder/file.h". No target
# sees src/ itself: each library exposes an include root of its own, in the build tree, holding a
# single link to its folder. A target so reaches the headers of the libraries it links and no
# others, and an include that crosses the layers fails to compile.
function(tessaly_include_root folder out)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# tessaly_library(<folder> SOURCES <file>... [PUBLIC <lib>...] [PRIVATE <lib>...])
# A folder of headers only becomes an interface library.
function(tessaly_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  set(target tessaly_${folder})
  tessaly_include_root(${folder} root)
  set(compiled ${arg_SOURCES})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  else()
    add_library(${target} INTERFACE ${arg_SOURCES})
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
  endif()
endfunction()
