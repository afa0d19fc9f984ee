# The eyedropper's move path in the main window beside an empty Qt window receiving the same
# moves, at the scales 1, 1.5 and 2, under a private X server:
#   python3 bench/panel_bench.py build/bench/panel_bench build/bench/panel_empty [MOVES]
add_executable(panel_bench ${CMAKE_CURRENT_LIST_DIR}/panel_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/panel_drive.h)
target_link_libraries(panel_bench PRIVATE tintora_app Qt6::Widgets tintora_warnings)
add_executable(panel_empty ${CMAKE_CURRENT_LIST_DIR}/panel_empty.cpp ${CMAKE_CURRENT_LIST_DIR}/panel_drive.h)
target_link_libraries(panel_empty PRIVATE Qt6::Widgets tintora_warnings)
