# The main window: one keystroke to the refreshed preview over 100,000 rows, and the
# start-up to a filled and previewed list (window_start, timed by window_bench.sh).
add_executable(window_bench ${CMAKE_CURRENT_SOURCE_DIR}/window_bench.cpp)
target_link_libraries(window_bench PRIVATE ui workflow Qt6::Test benchmark::benchmark)
add_executable(window_start ${CMAKE_CURRENT_SOURCE_DIR}/window_start.cpp)
target_link_libraries(window_start PRIVATE ui)
