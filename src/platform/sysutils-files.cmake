# File services: plain POSIX, so they live in the window-system-free part of the library.
target_sources(tintora_sysutils PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Files.cpp ${CMAKE_CURRENT_LIST_DIR}/Files.h
)
