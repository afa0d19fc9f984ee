# Application services: hint timing, push buttons, the program's version resource and the
# desktop's "open" of an address.
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Hints.cpp ${CMAKE_CURRENT_LIST_DIR}/Hints.h
    ${CMAKE_CURRENT_LIST_DIR}/hints_p.h
    ${CMAKE_CURRENT_LIST_DIR}/StdButtons.cpp ${CMAKE_CURRENT_LIST_DIR}/StdButtons.h
    ${CMAKE_CURRENT_LIST_DIR}/VersionInfo.cpp ${CMAKE_CURRENT_LIST_DIR}/VersionInfo.h
    ${CMAKE_CURRENT_LIST_DIR}/Shell.cpp ${CMAKE_CURRENT_LIST_DIR}/Shell.h
)
