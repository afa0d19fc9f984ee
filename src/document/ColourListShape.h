// Whether a file's bytes look like a colour list at all: a text file opened by mistake (notes,
// a picture, random bytes) reads as rows of words or garbage, and a Save would then replace
// the file with those rows. Plain C++, no window system.
#pragma once

#include <cstddef>
#include <string_view>

namespace tintora {

struct TColourListShape
{
    std::size_t Lines = 0;          // non-empty lines looked at
    std::size_t NotColourLines = 0; // of which the first three fields are not whole numbers
    std::size_t FirstNotColour = 0; // the line number (from 1) of the first such line, 0 if none
    // Most lines are not colour rows: the file is probably no colour list.
    bool Suspicious() const { return Lines > 0 && NotColourLines * 2 > Lines; }
};

// Looks at the lines of bytes (the start of a file is enough: a list's first lines are rows
// like all the others), by the list's own line and field rules. Encoding does not matter:
// the fields that count are ASCII digits.
TColourListShape ColourListShapeOf(std::string_view bytes, std::size_t maxLines = 2000);

} // namespace tintora
