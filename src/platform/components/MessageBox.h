// Message boxes, with a hook through which tests answer them without any window.
#pragma once

#include <functional>
#include <string>

namespace tintora {

// Buttons and icons, combined with |, and the answers (Win32's values).
enum : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_ICONSTOP = 0x0010,
    MB_ICONERROR = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONWARNING = 0x0030,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Shows a modal message box and returns the button chosen; Esc or closing the box answers
// Cancel when there is one (No for Yes/No, OK for OK).
int MessageBox(const std::string &text, const std::string &caption, unsigned flags);

// Tests set a hook that answers instead of the box (and can record what was asked);
// an empty function removes it.
using TMessageBoxHook =
    std::function<int(const std::string &text, const std::string &caption, unsigned flags)>;
void SetMessageBoxHook(TMessageBoxHook hook);

// End-to-end tests follow what the program is doing from its output: with the logging category
// tintora.boxes switched on (QT_LOGGING_RULES), the line is printed there, as the boxes' texts
// are.
void AnnounceForTests(const std::string &line);

} // namespace tintora
