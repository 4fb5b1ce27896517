# Opening a folder of many sub-folders in the folder tree, against find listing the
# same folders in the same run.
add_executable(tree_bench ${CMAKE_CURRENT_SOURCE_DIR}/tree_bench.cpp)
target_link_libraries(tree_bench PRIVATE ui filelist benchmark::benchmark)
add_dependencies(tree_bench QEV_XP)
