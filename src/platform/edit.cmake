# The native edit, the asynchronous key state and the default beep.
target_sources(tintora_platform PRIVATE
    Edit.cpp Edit.h edit_p.h
    KeyState.cpp KeyState.h
    ControlsExt.cpp ControlsExt.h
)
# The asynchronous state of the mouse buttons is asked of the X server when its client library
# is there (it comes with the toolkit's X11 support); otherwise the newest event's state is used.
find_library(TINTORA_XCB_LIBRARY xcb)
find_path(TINTORA_XCB_INCLUDE_DIR xcb/xcb.h)
if(TINTORA_XCB_LIBRARY AND TINTORA_XCB_INCLUDE_DIR)
  target_link_libraries(tintora_platform PRIVATE ${TINTORA_XCB_LIBRARY})
  target_include_directories(tintora_platform PRIVATE ${TINTORA_XCB_INCLUDE_DIR})
  set_source_files_properties(KeyState.cpp PROPERTIES COMPILE_DEFINITIONS TINTORA_HAVE_XCB=1)
endif()
