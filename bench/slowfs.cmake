# A pass-through FUSE file system that adds a fixed wait to every operation, the stand-in
# for a network share in slowfs_bench.sh.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(FUSE3 QUIET IMPORTED_TARGET fuse3)
endif()
if(FUSE3_FOUND)
  add_executable(slowfs ${CMAKE_CURRENT_SOURCE_DIR}/slowfs.c)
  target_link_libraries(slowfs PRIVATE PkgConfig::FUSE3)
  set_target_properties(slowfs PROPERTIES AUTOMOC OFF C_STANDARD 11)
else()
  message(STATUS "fuse3 not found: the bench file system slowfs is not built")
endif()
