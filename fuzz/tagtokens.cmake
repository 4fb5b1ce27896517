# The tag token parser and the value cleaner.
add_executable(tagtokens_fuzz
  ${CMAKE_CURRENT_SOURCE_DIR}/tagtokens_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/engine/tagtokens.cpp
)
target_include_directories(tagtokens_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(tagtokens_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
target_link_options(tagtokens_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
set_target_properties(tagtokens_fuzz PROPERTIES AUTOMOC OFF)
