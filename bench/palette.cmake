# Palette import and export of 100,000 colours in each format.
add_executable(palette_bench ${CMAKE_CURRENT_LIST_DIR}/palette_bench.cpp)
target_link_libraries(palette_bench PRIVATE tintora_app tintora_warnings)
