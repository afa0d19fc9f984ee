#include "platform/SysUtils.h"

#include <cstdio>

namespace tintora {

// Not inlined, so that the return address lies in the code that raised the exception.
[[gnu::noinline]] Exception::Exception(std::string message)
    : FMessage(std::move(message)),
      FAddress(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)))
{
}

void Abort()
{
    throw EAbort();
}

namespace {
std::string nestedPrefix()
{
    std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const Exception &e) {
        char address[16];
        std::snprintf(address, sizeof address, "%08X",
                      static_cast<unsigned>(e.ExceptAddr() & 0xFFFFFFFFu));
        return e.Message() + ":" + address + "\r\n";
    } catch (const std::exception &e) {
        return std::string(e.what()) + ":00000000\r\n";
    } catch (...) {
        return "Unknown exception:00000000\r\n";
    }
}
} // namespace

// The handled exception's message may itself carry a prefix, so repeated wrapping builds a chain
// with the oldest error first.
EUserError::EUserError(const std::string &message) : Exception(nestedPrefix() + message) {}

namespace Messages {
std::string FCreateError(const std::string &fileName)
{
    return "ファイル " + fileName + " を作成できません";
}
std::string FOpenError(const std::string &fileName)
{
    return "ファイル " + fileName + " は開けません";
}
std::string RegSetDataFailed(const std::string &valueName)
{
    return "Failed to set data for '" + valueName + "'";
}
std::string RegCreateFailed(const std::string &keyName)
{
    return "Failed to create key " + keyName;
}
} // namespace Messages

std::string ExceptionMessage(const std::exception_ptr &e)
{
    if (!e)
        return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &ex) {
        return ex.what();
    } catch (...) {
        return "Unknown exception";
    }
}

std::string ErrorBoxText(const std::string &message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + ".";
}

} // namespace tintora
