# Colour list file load and save.
add_executable(listfile_bench ${CMAKE_CURRENT_LIST_DIR}/listfile_bench.cpp)
target_link_libraries(listfile_bench PRIVATE tintora_listfile tintora_warnings)
