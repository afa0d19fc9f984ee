# Object linking and drag and drop: the interfaces, result codes, global memory and clipboard
# format numbers need no window system and go with the system services; the drag loop and the
# clipboard's text are Qt.
target_sources(tintora_sysutils PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Ole.cpp ${CMAKE_CURRENT_LIST_DIR}/Ole.h
    ${CMAKE_CURRENT_LIST_DIR}/GlobalMemory.cpp ${CMAKE_CURRENT_LIST_DIR}/GlobalMemory.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardFormats.cpp ${CMAKE_CURRENT_LIST_DIR}/ClipboardFormats.h
)
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DragDrop.cpp ${CMAKE_CURRENT_LIST_DIR}/DragDrop.h
    ${CMAKE_CURRENT_LIST_DIR}/DragDrop_p.h
    ${CMAKE_CURRENT_LIST_DIR}/Clipboard.cpp ${CMAKE_CURRENT_LIST_DIR}/Clipboard.h
    ${CMAKE_CURRENT_LIST_DIR}/DropTarget.cpp ${CMAKE_CURRENT_LIST_DIR}/DropTarget.h
)
