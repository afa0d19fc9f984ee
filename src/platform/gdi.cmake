# Drawing services: device contexts, pens, brushes, device-independent bitmaps, the screen as a
# source of pixels, global memory.
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GdiTypes.h
    ${CMAKE_CURRENT_LIST_DIR}/Gdi.h ${CMAKE_CURRENT_LIST_DIR}/Gdi_p.h
    ${CMAKE_CURRENT_LIST_DIR}/Gdi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GdiScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenPixels.cpp ${CMAKE_CURRENT_LIST_DIR}/ScreenPixels.h
    ${CMAKE_CURRENT_LIST_DIR}/screenpixels_p.h ${CMAKE_CURRENT_LIST_DIR}/screenmonitors_p.h
)
# The screen's pixels, the pointer and the monitors are asked of the X server in device pixels
# when its client libraries are there (they come with the toolkit's X11 support).
find_library(TINTORA_X11_LIBRARY X11)
find_library(TINTORA_XRANDR_LIBRARY Xrandr)
find_path(TINTORA_XRANDR_INCLUDE_DIR X11/extensions/Xrandr.h)
if(TINTORA_XCB_LIBRARY AND TINTORA_XCB_INCLUDE_DIR AND TINTORA_X11_LIBRARY AND
   TINTORA_XRANDR_LIBRARY AND TINTORA_XRANDR_INCLUDE_DIR)
  target_sources(tintora_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScreenMonitorsX11.cpp)
  target_link_libraries(tintora_platform PRIVATE ${TINTORA_XRANDR_LIBRARY} ${TINTORA_X11_LIBRARY})
  target_include_directories(tintora_platform PRIVATE ${TINTORA_XRANDR_INCLUDE_DIR})
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/ScreenPixels.cpp PROPERTIES
                              COMPILE_DEFINITIONS TINTORA_HAVE_XCB=1)
endif()
