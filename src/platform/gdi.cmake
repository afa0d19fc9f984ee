# Drawing services: device contexts, pens, brushes, device-independent bitmaps, the screen as a
# source of pixels, global memory. Its own target until the component library's target takes it.
add_library(tintora_gdi STATIC)
target_sources(tintora_gdi PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GdiTypes.h
    ${CMAKE_CURRENT_LIST_DIR}/GdiMemory.h ${CMAKE_CURRENT_LIST_DIR}/GdiMemory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Gdi.h ${CMAKE_CURRENT_LIST_DIR}/Gdi_p.h
    ${CMAKE_CURRENT_LIST_DIR}/Gdi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GdiScreen.cpp
)
target_include_directories(tintora_gdi PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tintora_gdi PUBLIC tintora_sysutils PRIVATE Qt6::Gui tintora_warnings)
