# The open and save file dialogs.
target_sources(tintora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp ${CMAKE_CURRENT_LIST_DIR}/Dialogs.h
)
