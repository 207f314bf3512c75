# Build-time resources.
#
# chess_embed_resources(<target> <manifest-dir>)
#   Embeds every file listed by <manifest-dir>/*.manifest in <target>; the
#   program finds them through platform/res (plat::FindResource with a null
#   module). PATHs in the manifests are relative to the folder above
#   <manifest-dir> (resources/). A new or removed manifest is picked up at the
#   next build; a changed file listed in one re-embeds it.
#
# chess_add_resource_module(<target> OUTPUT <file> RC <script.rc> [DEPENDS <files>...])
#   Builds a resource-only module file (skin modules) from a resource script
#   with the i686 binutils: windres, then ld keeping only the resource section.
#   Paths inside the script are relative to the script's folder.

function(chess_embed_resources target manifest_dir)
  get_filename_component(manifest_dir ${manifest_dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(root ${manifest_dir} DIRECTORY)
  file(GLOB manifests CONFIGURE_DEPENDS ${manifest_dir}/*.manifest)
  list(SORT manifests)
  set(files)
  foreach(m ${manifests})
    file(STRINGS ${m} lines)
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*#([ \t]|$)" OR line MATCHES "^[ \t]*$")
        continue()
      endif()
      if(line MATCHES "^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+(.*[^ \t\r])[ \t\r]*$")
        set(path ${CMAKE_MATCH_1})
        if(NOT IS_ABSOLUTE ${path})
          set(path ${root}/${path})
        endif()
        list(APPEND files ${path})
      endif()
    endforeach()
  endforeach()
  get_filename_component(tag ${manifest_dir} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${tag}_resources.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND rescomp --root ${root} --out ${out} ${manifests}
    DEPENDS rescomp ${manifests} ${files}
    COMMENT "Embedding the resources of ${manifest_dir}"
    VERBATIM)
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${files}")
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PRIVATE platform_res)
endfunction()

# Functions run later from other folders, where this file's folder is unknown.
set(CHESS_RESOURCE_MODULE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/rsrc-only.ld CACHE INTERNAL "")
find_program(CHESS_WINDRES i686-w64-mingw32-windres)
find_program(CHESS_MINGW_LD i686-w64-mingw32-ld)

function(chess_add_resource_module target)
  cmake_parse_arguments(M "" "OUTPUT;RC" "DEPENDS" ${ARGN})
  if(NOT CHESS_WINDRES OR NOT CHESS_MINGW_LD)
    message(WARNING "binutils-mingw-w64-i686 is missing: resource module ${target} is not built")
    return()
  endif()
  get_filename_component(rc ${M_RC} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(rc_dir ${rc} DIRECTORY)
  get_filename_component(output ${M_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  set(obj ${CMAKE_CURRENT_BINARY_DIR}/${target}.res.o)
  get_filename_component(output_dir ${output} DIRECTORY)
  set(script ${CHESS_RESOURCE_MODULE_SCRIPT})
  add_custom_command(
    OUTPUT ${output}
    # The host preprocessor: the package brings no mingw compiler.
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${CHESS_WINDRES} --preprocessor=cpp -I ${rc_dir} -i ${rc} -o ${obj}
    COMMAND ${CHESS_MINGW_LD} --dll -e 0 -s --subsystem windows -T ${script} -o ${output} ${obj}
    WORKING_DIRECTORY ${rc_dir}
    DEPENDS ${rc} ${M_DEPENDS} ${script}
    COMMENT "Building resource module ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
