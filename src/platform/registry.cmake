# The registry of the current user on the settings store.
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Registry.cpp ${CMAKE_CURRENT_LIST_DIR}/Registry.h
)
