# The folder scan against find on 100,000 generated files (flat, and over 1,000
# sub-folders); scan_bench.sh adds whole-command times and peak memory per row.
add_executable(scan_bench ${CMAKE_CURRENT_SOURCE_DIR}/scan_bench.cpp)
target_link_libraries(scan_bench PRIVATE filelist benchmark::benchmark)
# The same with the list's model filled and sorted.
add_executable(scan_model_bench ${CMAKE_CURRENT_SOURCE_DIR}/scan_model_bench.cpp)
target_link_libraries(scan_model_bench PRIVATE ui filelist benchmark::benchmark)
