# The eyedropper on Wayland desktops: the path chosen at start, the desktop portal's
# screenshot frozen at the press, and the full-screen overlays of the native drag.
find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
qt_wrap_cpp(tintora_portal_moc ${CMAKE_CURRENT_LIST_DIR}/PortalScreenshot_p.h)
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FrozenScreen.h ${CMAKE_CURRENT_LIST_DIR}/FrozenScreen_p.h
    ${CMAKE_CURRENT_LIST_DIR}/FrozenScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PortalScreenshot_p.h ${CMAKE_CURRENT_LIST_DIR}/PortalScreenshot.cpp
    ${tintora_portal_moc}
    ${CMAKE_CURRENT_LIST_DIR}/WaylandOverlay.cpp
)
target_link_libraries(tintora_platform PRIVATE Qt6::DBus)
