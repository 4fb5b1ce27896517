# Sorting a long list by each column, as a header click does.
add_executable(sort_bench ${CMAKE_CURRENT_SOURCE_DIR}/sort_bench.cpp)
target_link_libraries(sort_bench PRIVATE filelist benchmark::benchmark)
set_target_properties(sort_bench PROPERTIES AUTOMOC OFF)
