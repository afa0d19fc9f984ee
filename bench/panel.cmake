# The eyedropper's move path in the main window, under a private X server:
#   python3 bench/panel_bench.py build/bench/panel_bench [MOVES]
add_executable(panel_bench ${CMAKE_CURRENT_LIST_DIR}/panel_bench.cpp)
target_link_libraries(panel_bench PRIVATE tintora_app Qt6::Widgets tintora_warnings)
