# The native edit, the asynchronous key state and the default beep.
target_sources(tintora_platform PRIVATE
    Edit.cpp Edit.h edit_p.h
    KeyState.cpp KeyState.h
    ControlsExt.cpp ControlsExt.h
)
