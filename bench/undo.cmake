# Undo and redo on long lists, and the memory the history takes after 1,000 steps.
add_executable(undo_bench ${CMAKE_CURRENT_LIST_DIR}/undo_bench.cpp)
target_link_libraries(undo_bench PRIVATE tintora_app tintora_warnings)
