# The reader's sources are built into the target so that they carry the fuzzer's
# coverage instrumentation.
set(EXIF_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
add_executable(exif_fuzz
  ${CMAKE_CURRENT_SOURCE_DIR}/exif_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/exif/exifreader.cpp
)
target_include_directories(exif_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(exif_fuzz PRIVATE ${EXIF_FUZZ_FLAGS} -g -O1)
target_link_options(exif_fuzz PRIVATE ${EXIF_FUZZ_FLAGS})
