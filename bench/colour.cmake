# The colour conversions, as the eyedropper runs them on every pointer move.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(colour_bench colour_bench.cpp)
  target_link_libraries(colour_bench PRIVATE tintora_colour benchmark::benchmark tintora_warnings)
endif()
