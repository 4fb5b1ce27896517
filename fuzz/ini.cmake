# The INI reader and writer, compiled into the target so that libFuzzer sees
# their coverage.
add_executable(ini_fuzz
  ${CMAKE_CURRENT_SOURCE_DIR}/ini_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/persist/ini.cpp
  ${PROJECT_SOURCE_DIR}/persist/filebytes.cpp
)
target_include_directories(ini_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(ini_fuzz PRIVATE engine)
target_compile_options(ini_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
target_link_options(ini_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
