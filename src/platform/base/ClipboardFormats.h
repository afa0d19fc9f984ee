// Clipboard formats by number: the predefined text format and the formats registered by name
// for this process. Plain C++; DragDrop and Clipboard turn them into the MIME types that other
// programs see.
#pragma once

#include "Ole.h"

#include <string>
#include <string_view>

namespace tintora {

// The number for a format name, the same for every call with the same name (letters compared
// without case), from 0xC000 up; 0 for an empty name or when every number is taken.
CLIPFORMAT RegisterClipboardFormat(std::string_view name);

// The name a format was registered with; empty for any other number.
std::string GetClipboardFormatName(CLIPFORMAT format);

// The MIME type a format is offered under: CF_TEXT as "text/plain", a registered format under
// its very name; empty for the formats this platform does not carry.
std::string ClipboardFormatMimeType(CLIPFORMAT format);

} // namespace tintora
