# The colour list in the main window: loading a file into the grid and saving it from there.
add_executable(list_bench ${CMAKE_CURRENT_LIST_DIR}/list_bench.cpp)
target_link_libraries(list_bench PRIVATE tintora_app tintora_warnings)
