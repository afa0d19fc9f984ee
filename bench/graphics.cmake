# The magnifier: the stretch of the captured block and the screen capture itself.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(graphics_bench graphics_bench.cpp)
  target_link_libraries(graphics_bench PRIVATE tintora_graphics tintora_platform Qt6::Gui
                        Qt6::Widgets benchmark::benchmark tintora_warnings)
endif()
