// The clipboard's text.
#pragma once

#include "SysUtils.h"

#include <string>

namespace tintora {

class EClipboardException : public Exception
{
public:
    using Exception::Exception;
};

class TClipboard
{
public:
    // The clipboard's plain text (UTF-8); empty when it holds none.
    std::string AsText() const;
    // Replaces the clipboard's whole content by the text. EClipboardException "Cannot open
    // clipboard" when there is no clipboard to write (no application yet).
    void SetAsText(const std::string &text);
};

// The one clipboard of the program.
TClipboard *Clipboard();

} // namespace tintora
