# Headers are included by their folder ("engine/utf8.h"). Each folder is linked into an
# include directory of its own in the build, so a target sees the folders of what it
# links and no other.

# moxtane_folder_include(VAR FOLDER): VAR is the include directory that holds FOLDER.
function(moxtane_folder_include var folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# moxtane_expose(TARGET): TARGET's users include the headers of the folder it is
# defined in.
function(moxtane_expose target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  moxtane_folder_include(root ${folder})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
