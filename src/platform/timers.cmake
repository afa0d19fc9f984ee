# Timers, with a clock tests can drive.
target_sources(tintora_platform PRIVATE
    Timers.cpp Timers.h
)
