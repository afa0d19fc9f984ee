# Drawing services: device contexts, pens, brushes, device-independent bitmaps, the screen as a
# source of pixels, global memory.
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GdiTypes.h
    ${CMAKE_CURRENT_LIST_DIR}/Gdi.h ${CMAKE_CURRENT_LIST_DIR}/Gdi_p.h
    ${CMAKE_CURRENT_LIST_DIR}/Gdi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GdiScreen.cpp
)
