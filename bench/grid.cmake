# The combo grid: painting, scrolling and moving the current row at 100 and 100,000 rows, and
# row deletion and insertion growing linearly.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(grid_bench ${CMAKE_CURRENT_LIST_DIR}/grid_bench.cpp)
  target_link_libraries(grid_bench PRIVATE tintora_cmbgrid Qt6::Widgets benchmark::benchmark
                        tintora_warnings)
endif()
