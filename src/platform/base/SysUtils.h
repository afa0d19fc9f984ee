// Exceptions of the component library and of the program.
//
// Everything here is plain C++: the pure layers (colour model, file formats, placement text)
// raise these without depending on the widget toolkit.
#pragma once

#include "Translate.h"
#include "Utf8.h"
#include <cstdint>
#include <exception>
#include <string>

namespace tintora {

// The process-wide window for two-digit years (0: years are taken as they stand).
inline std::uint16_t TwoDigitYearCenturyWindow = 0;

// The base of every exception the program raises. Each exception remembers the code address
// it was raised from, because a message built while another exception is being handled
// names that address (see EUserError).
class Exception : public std::exception
{
public:
    explicit Exception(std::string message);
    const char *what() const noexcept override { return FMessage.c_str(); }
    const std::string &Message() const { return FMessage; }
    std::uintptr_t ExceptAddr() const { return FAddress; }

protected:
    std::string FMessage;
    std::uintptr_t FAddress;
};

// The silent abort: unwinds the running command and is dropped without a message.
class EAbort : public Exception
{
public:
    EAbort() : Exception("Operation aborted") {}
};
[[noreturn]] void Abort();

// The program's class for internal faults. Raised while another exception is being handled,
// its message is prefixed by that exception's message, ":", the address it was raised at as
// eight upper-case hexadecimal digits, and CR LF.
class EUserError : public Exception
{
public:
    explicit EUserError(const std::string &message);
};

// Files and streams.
class EStreamError : public Exception
{
public:
    using Exception::Exception;
};
class EFCreateError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};
class EReadError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

// A resource the program looked for by name is missing.
class EResNotFound : public Exception
{
public:
    using Exception::Exception;
};

// A menu operation on an item in the wrong place.
class EMenuError : public Exception
{
public:
    using Exception::Exception;
};

// The registry (the settings store).
class ERegistryException : public Exception
{
public:
    using Exception::Exception;
};

// A file name as a message shows it: a name longer than a person reads (a setting of
// megabytes, say) is cut, its end marked, with its length in bytes.
std::string MessageFileName(const std::string &fileName);

// Messages of the original library's errors, as the program shows them.
namespace Messages {
std::string FCreateError(const std::string &fileName); // "ファイル <name> を作成できません"
std::string FOpenError(const std::string &fileName); // "ファイル <name> は開けません"
// A folder, a device or a pipe where a document was asked for.
std::string NotAFileError(const std::string &fileName);
// A save that could not write its new contents: the disk full, or another write error.
std::string DiskFullError(const std::string &fileName);
std::string SaveWriteError(const std::string &fileName);
// A file that opened but could not be read to its end.
std::string ReadFailedError(const std::string &fileName);
inline constexpr const char *ReadError =
    TINTORA_TR_NOOP("Messages", "ストリームからの読み込みエラー");
inline constexpr const char *WriteError =
    TINTORA_TR_NOOP("Messages", "ストリームへの書き込みエラー");
// The settings store's failures, in the user's words, naming the store's file.
std::string RegSetDataFailed(const std::string &valueName, const std::string &storeFile);
std::string RegCreateFailed(const std::string &keyName, const std::string &storeFile);
} // namespace Messages

// The message of the exception being handled, or the empty text outside a handler; and the
// message of any exception pointer (what the error box shows).
std::string ExceptionMessage(const std::exception_ptr &e);

// The error box's text: the message with a "." appended unless its last character already
// sorts at or before "." (so "Failed." and "100%" keep their ends but "Failed" gains one).
std::string ErrorBoxText(const std::string &message);

// Text comparison without regard to letter case, as the original library's string lists and
// Win32's file names compare: ASCII, Latin-1, Greek, Cyrillic and full-width Latin letters
// fold to lower case; a byte that starts no valid UTF-8 sequence equals only itself.
bool SameText(const std::string &a, const std::string &b);

} // namespace tintora
