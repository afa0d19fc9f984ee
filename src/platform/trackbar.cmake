# The native track bar and popup forms.
target_sources(tintora_platform PRIVATE
    TrackBar.cpp TrackBar.h
)
