# The string grid and what it stands on: the stored-property reader and writer, number
# formatting and edit masks (plain C++, in tintora_sysutils), and the grid with its in-place
# editor and list box (in tintora_platform, once the component library core is there).
target_sources(tintora_sysutils PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Filer.cpp ${CMAKE_CURRENT_LIST_DIR}/Filer.h
    ${CMAKE_CURRENT_LIST_DIR}/FormatFloat.cpp ${CMAKE_CURRENT_LIST_DIR}/FormatFloat.h
    ${CMAKE_CURRENT_LIST_DIR}/EditMask.cpp ${CMAKE_CURRENT_LIST_DIR}/EditMask.h
    ${CMAKE_CURRENT_LIST_DIR}/GridLayout.cpp ${CMAKE_CURRENT_LIST_DIR}/GridLayout.h
)
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Grids.cpp ${CMAKE_CURRENT_LIST_DIR}/Grids.h
    ${CMAKE_CURRENT_LIST_DIR}/ListBox.cpp ${CMAKE_CURRENT_LIST_DIR}/ListBox.h
)
