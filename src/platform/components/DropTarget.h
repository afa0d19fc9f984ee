// Drops from other programs onto a control. No window system in this header.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tintora {

class TControl;

// What another program dropped: each offered MIME format with its bytes ("text/plain" as
// UTF-8 text, "application/x-color" as its eight bytes).
struct TDroppedData
{
    std::vector<std::pair<std::string, std::string>> Formats;
    // The bytes of a format, or nullptr when it was not offered.
    const std::string *Find(const std::string &mimeType) const;
};

// Decides at the drag's entry whether the control would take the data (read then, so that the
// pointer shows at once whether a drop would do anything).
using TDropAccept = std::function<bool(const TDroppedData &data)>;
// Takes the dropped data at the point (control coordinates); false when it could not use it
// after all (the drop is then refused). Called through the library's dispatch point.
using TDropHandler = std::function<bool(const TDroppedData &data, int x, int y)>;

// Makes the control (and, for a scrolled control, its visible area) a drop target. Only drags
// that come from another program are offered to accept and handler: a drag this program
// started itself is refused, so that its own drags never change anything inside it. Only the
// formats named in mimeTypes are read from a drop.
void RegisterDropTarget(TControl *control, std::vector<std::string> mimeTypes, TDropAccept accept,
                        TDropHandler handler);

} // namespace tintora
