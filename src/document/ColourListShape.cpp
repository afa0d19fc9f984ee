/*
 * Counts how many of a file's non-blank lines, up to a limit, do not start with three whole
 * numbers, and notes where the first of them is. Each line is split by ColourListReadLine, so the
 * verdict rests on the same fields a list row would get.
 */
#include "document/ColourListShape.h"

#include "document/ColourListFile.h"

namespace tintora {

namespace {
bool isWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}
} // namespace

TColourListShape ColourListShapeOf(std::string_view bytes, std::size_t maxLines)
{
    TColourListShape shape;
    std::size_t lineNumber = 0;
    TColourListRow row;
    for (std::size_t at = 0; at < bytes.size() && shape.Lines < maxLines;) {
        // CR LF, a lone CR, a lone LF and SUB end a line, as the list's reader has it.
        std::size_t end = bytes.find_first_of(std::string_view("\r\n\x1a", 3), at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(at, end - at);
        // For a last line without a line end the compare sees an empty rest, so at goes one past
        // the size and the loop stops.
        at = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++lineNumber;
        // Blank lines advance the line number but are not judged.
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        ++shape.Lines;
        ColourListReadLine(line, lineNumber, row);
        if (!isWholeNumber(row[3]) || !isWholeNumber(row[4]) || !isWholeNumber(row[5])) {
            if (shape.NotColourLines++ == 0) shape.FirstNotColour = lineNumber;
        }
    }
    return shape;
}

} // namespace tintora
