# The rename run over one folder; timed against mmv and perl rename by rename_bench.
add_executable(rename_run ${CMAKE_CURRENT_SOURCE_DIR}/rename_run.cpp)
target_link_libraries(rename_run PRIVATE ops engine)
# Planning 100,000 jobs (Google Benchmark).
add_executable(plan_bench ${CMAKE_CURRENT_SOURCE_DIR}/plan_bench.cpp)
target_link_libraries(plan_bench PRIVATE ops benchmark::benchmark)
