# BuildNewName over 100,000 generated names.
add_executable(engine_bench ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE engine benchmark::benchmark)
