# The sanitized build's options, one place for the two scripts that configure it (the test command's
# sanitized build and the fuzzing's own build folder), so CI's sanitized build is also the one the
# fuzzing script makes by itself. Sourced; sets sanitized_options.
# clang, so the same objects also link the fuzz targets (libFuzzer); the game's code at -O2, because
# the sanitized tests are bound by the processor (a wave's simulation runs about a quarter faster
# than at -O1, for a few seconds more of compiling; the tests' own code stays at -O0); line tables
# only, which is all a report needs to name files and lines. The benchmarks are run by hand from the plain build.
sanitized_options=(
  -DQEL_SANITIZE=ON -DQEL_FUZZ=ON -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=OFF
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  -DCMAKE_C_FLAGS_DEBUG="-gline-tables-only -O2" -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O2"
)
