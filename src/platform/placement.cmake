# Window placement and work areas.
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.h
)
