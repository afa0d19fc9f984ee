# Window placement and work areas.
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.h
    ${CMAKE_CURRENT_LIST_DIR}/FrameExtents.cpp ${CMAKE_CURRENT_LIST_DIR}/frameextents_p.h
)
# The window manager is asked for a window's frame before it is shown when the X client library
# is there (edit.cmake links it); otherwise the frame is measured once the window shows.
if(TINTORA_XCB_LIBRARY AND TINTORA_XCB_INCLUDE_DIR)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/FrameExtents.cpp
                              PROPERTIES COMPILE_DEFINITIONS TINTORA_HAVE_XCB=1)
endif()
