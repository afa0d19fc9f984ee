/*
 * Builds error texts and compares text without regard to case. An Exception takes its message and
 * return address at construction, and an EUserError also picks up whatever exception is being
 * handled at that moment. The file messages shorten the name through MessageFileName, then fill a
 * translated pattern with FormatText. SameText decodes both strings one character at a time
 * through nextChar and compares the results of foldLetter.
 */
#include "SysUtils.h"

#include <cstdint>
#include <cstdio>

namespace tintora {

// Not inlined, so that the return address lies in the code that raised the exception.
[[gnu::noinline]] Exception::Exception(std::string message)
    : FMessage(std::move(message)),
      FAddress(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)))
{}

void Abort()
{
    throw EAbort();
}

namespace {
// Gives the empty text when no exception is being handled. Otherwise the current exception is
// rethrown into a local try, since its type can only be told by catching it. Exception must be
// caught before its base std::exception, or the address would be lost.
std::string nestedPrefix()
{
    std::exception_ptr current = std::current_exception();
    if (!current) return {};
    try {
        std::rethrow_exception(current);
    } catch (const Exception &e) {
        char address[16];
        // Only the low 32 bits are shown, which keeps the text at eight digits: 0x55501234ABCD
        // gives 1234ABCD.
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

EUserError::EUserError(const std::string &message) : Exception(nestedPrefix() + message) {}

std::string MessageFileName(const std::string &fileName)
{
    constexpr std::size_t kShown = 240;
    // Names up to 300 bytes pass whole, so below this line byte 240 always exists.
    if (fileName.size() <= kShown + 60) return fileName;
    std::size_t cut = kShown;
    // If byte 240 is the last of a three-byte character, cut steps back to 238, its lead byte, and
    // substr leaves the whole character out.
    while (cut > 0 && (static_cast<unsigned char>(fileName[cut]) & 0xC0) == 0x80)
        --cut; // never half a character
    return FormatText(Tr("Messages", "%1… (%2 バイトの名前)"),
                      {fileName.substr(0, cut), std::to_string(fileName.size())});
}

namespace Messages {
std::string FCreateError(const std::string &fileName)
{
    return FormatText(Tr("Messages", "ファイル %1 を作成できません"), {MessageFileName(fileName)});
}
std::string FOpenError(const std::string &fileName)
{
    return FormatText(Tr("Messages", "ファイル %1 は開けません"), {MessageFileName(fileName)});
}
std::string NotAFileError(const std::string &fileName)
{
    return FormatText(Tr("Messages", "ファイル %1 は開けません: 通常のファイルではありません "
                                     "(フォルダ、デバイスまたはパイプ)"),
                      {MessageFileName(fileName)});
}
std::string DiskFullError(const std::string &fileName)
{
    return FormatText(Tr("Messages", "ディスクがいっぱいです: %1 を保存できませんでした"),
                      {MessageFileName(fileName)});
}
std::string SaveWriteError(const std::string &fileName)
{
    return FormatText(Tr("Messages", "書き込みに失敗しました: %1 を保存できませんでした"),
                      {MessageFileName(fileName)});
}
std::string ReadFailedError(const std::string &fileName)
{
    return FormatText(Tr("Messages", "読み込みに失敗しました: %1 を開けませんでした"),
                      {MessageFileName(fileName)});
}
std::string RegSetDataFailed(const std::string &valueName, const std::string &storeFile)
{
    // Both names go in uncut; a "%2" inside valueName stays as it is, because FormatText does not
    // scan inserted text.
    return FormatText(Tr("Messages", "設定「%1」を %2 に保存できませんでした"),
                      {valueName, storeFile});
}
std::string RegCreateFailed(const std::string &keyName, const std::string &storeFile)
{
    return FormatText(Tr("Messages", "設定のグループ「%1」を %2 に作成できませんでした"),
                      {keyName, storeFile});
}
} // namespace Messages

std::string ExceptionMessage(const std::exception_ptr &e)
{
    if (!e) return {};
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
    // The unsigned comparison matters for UTF-8: the last byte of a Japanese message is 0x80 or
    // more, so it sorts above '.' and gains one.
    if (!message.empty() && static_cast<unsigned char>(message.back()) <= '.') return message;
    return message + ".";
}

namespace {
char32_t foldLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) // Latin-1 capitals, not the multiplication sign
        return c + 32;
    // 0x3A2 is unassigned; adding 32 would make it equal to the final sigma, 0x3C2.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) // Greek capitals
        return c + 32;
    if (c >= 0x410 && c <= 0x42F) // Cyrillic capitals
        return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) // full-width Latin capitals
        return c + 32;
    return c;
}

// One character at i; a byte that starts no valid character stands for itself (offset into a
// private range so that it never equals a real character).
char32_t nextChar(const std::string &s, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    if (const std::optional<char32_t> c = Utf8Next(s, i)) return *c;
    // Unicode ends at 0x10FFFF, so a stray byte 0xFF becomes 0x1100FF, which foldLetter leaves
    // alone.
    return 0x110000 + lead;
}
} // namespace

bool SameText(const std::string &a, const std::string &b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (foldLetter(nextChar(a, i)) != foldLetter(nextChar(b, j))) return false;
    }
    // Both strings must be used up: "abc" against "ABCD" leaves the loop with j at 3 of 4 and is
    // unequal.
    return i == a.size() && j == b.size();
}

} // namespace tintora
