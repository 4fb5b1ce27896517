# Whole-command benchmarks of moxtane-cli against find, mmv and exiv2 (hyperfine).
# Not part of the build: run "cmake --build BUILD --target cli_bench".
add_custom_target(cli_bench
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cli_bench.sh $<TARGET_FILE:moxtane-cli>
  DEPENDS moxtane-cli
  USES_TERMINAL)
