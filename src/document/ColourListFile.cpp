#include "document/ColourListFile.h"
#include "platform/Translate.h"

#include "document/ColourListText.h"
#include "platform/Classes.h"

#include <algorithm>
#include <cstdio>

namespace tintora {

namespace {

constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;
constexpr unsigned char kSUB = 26;

bool isBlank(char c)
{
    auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}

std::string readLineBytes(TStream &stream)
{
    std::string line;
    unsigned char b = 0;
    while (stream.Read(&b, 1) == 1) {
        if (b == kLF || b == kSUB) return line;
        if (b == kCR) {
            // CR LF is one line end; anything else after a CR starts the next line.
            if (stream.Read(&b, 1) == 1 && b != kLF) stream.Seek(-1, TSeekOrigin::soCurrent);
            return line;
        }
        line += static_cast<char>(b);
    }
    return line;
}

void writeLineBytes(TStream &stream, const std::string &bytes)
{
    stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    stream.WriteBuffer("\r\n", 2);
}

// The rest of the stream, read in one go: the lines are then taken from memory, which keeps
// reading byte by byte cheap whatever stream the document component hands us, and a read
// error surfaces before a single row exists.
std::vector<char> readRest(TStream &stream)
{
    const std::int64_t pos = stream.Position();
    const std::int64_t size = stream.Size();
    if (pos < 0 || size < pos) throw EReadError(Tr("Messages", Messages::ReadError));
    std::vector<char> data(static_cast<std::size_t>(size - pos));
    constexpr std::size_t kChunk = 1 << 20;
    for (std::size_t done = 0; done < data.size();) {
        const std::size_t take = std::min(kChunk, data.size() - done);
        stream.ReadBuffer(data.data() + done, static_cast<int>(take));
        done += take;
    }
    return data;
}

const char *const kCellNames[ColourListCellCount] = {
    TINTORA_TR_NOOP("ColourListFile", "行"),      TINTORA_TR_NOOP("ColourListFile", "色"),
    TINTORA_TR_NOOP("ColourListFile", "16進"),    TINTORA_TR_NOOP("ColourListFile", "赤"),
    TINTORA_TR_NOOP("ColourListFile", "緑"),      TINTORA_TR_NOOP("ColourListFile", "青"),
    TINTORA_TR_NOOP("ColourListFile", "コメント")};

[[noreturn]] void throwUnsavable(std::size_t row, int cell, const std::string &text,
                                 std::size_t offset)
{
    throw EColourListSaveError(FormatText(
        Tr("ColourListFile", "行 %1 の%2に、ファイル (Shift_JIS) に書けない文字%3 があります。"
                             "保存を中止しました (ファイルは変更されていません)"),
        {std::to_string(row), Tr("ColourListFile", kCellNames[cell]),
         DescribeCharAt(text, offset)}));
}

std::string rowLine(const TColourListRow &row)
{
    return ColourListCommaText({row[3], row[4], row[5], row[6]});
}

// The file bytes of row number rowNumber's line, or EColourListSaveError naming the cell.
std::string encodeRow(const TColourListRow &row, std::size_t rowNumber)
{
    for (int c = 3; c < ColourListCellCount; ++c) {
        // A line end inside a cell would split the row when the file is read again.
        std::size_t lineEnd = row[c].find_first_of("\r\n\x1a");
        if (lineEnd != std::string::npos) throwUnsavable(rowNumber, c, row[c], lineEnd);
    }
    std::string bytes;
    if (Utf8ToCp932(rowLine(row), bytes)) return bytes;
    for (int c = 3; c < ColourListCellCount; ++c) {
        std::string cellBytes;
        std::size_t bad = 0;
        if (!Utf8ToCp932(row[c], cellBytes, &bad)) throwUnsavable(rowNumber, c, row[c], bad);
    }
    // Every cell encodes on its own, and the comma text adds only ASCII: unreachable, but a
    // save must never go on when the line did not convert.
    throw EColourListSaveError(
        FormatText(Tr("ColourListFile", "行 %1 を保存できません"), {std::to_string(rowNumber)}));
}

std::vector<std::string> encodeList(const TColourList &list)
{
    std::vector<std::string> lines;
    lines.reserve(list.size());
    for (std::size_t r = 0; r < list.size(); ++r)
        lines.push_back(encodeRow(list[r], r + 1));
    return lines;
}

} // namespace

std::string ReadLine(TStream &stream)
{
    return Cp932ToUtf8(readLineBytes(stream));
}

void WriteLine(TStream &stream, std::string_view text)
{
    std::string bytes;
    std::size_t bad = 0;
    if (!Utf8ToCp932(text, bytes, &bad))
        throw EColourListSaveError(
            FormatText(Tr("ColourListFile", "ファイル (Shift_JIS) に書けない文字%1 があります"),
                       {DescribeCharAt(text, bad)}));
    writeLineBytes(stream, bytes);
}

std::string ColourListCommaText(const std::vector<std::string_view> &fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        std::string_view f = fields[i];
        bool quote = std::any_of(f.begin(), f.end(),
                                 [](char c) { return isBlank(c) || c == '"' || c == ','; });
        if (!quote) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

void ColourListReadCells(std::string_view text, TColourListRow &cells)
{
    for (std::string &cell : cells)
        cell.clear();
    // The text ends at a NUL, as a zero-terminated text would.
    text = text.substr(0, text.find('\0'));
    const std::size_t n = text.size();
    std::size_t i = 0;
    int next = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    while (i < n) {
        std::string field;
        if (text[i] == '"') {
            // A quote that is never closed takes the rest of the line: nothing is lost.
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            const std::size_t start = i;
            while (i<n &&static_cast<unsigned char>(text[i])> 32 && text[i] != ',')
                ++i;
            field.assign(text.substr(start, i - start));
        }
        if (!field.empty() && next < ColourListCellCount) cells[next++] = std::move(field);
        while (i < n && isBlank(text[i]))
            ++i;
        if (i < n && text[i] == ',') {
            ++i;
            while (i < n && isBlank(text[i]))
                ++i;
        }
    }
}

std::int32_t ColourListCellValue(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t(1) << 31) return 0;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return 0;
    return static_cast<std::int32_t>(value);
}

std::string ColourListHexText(std::int32_t r, std::int32_t g, std::int32_t b)
{
    // Shifted as 32-bit values, so out-of-range components wrap as the colour value does.
    const std::uint32_t value = (static_cast<std::uint32_t>(r) << 16) +
                                (static_cast<std::uint32_t>(g) << 8) +
                                static_cast<std::uint32_t>(b);
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(value));
    return text;
}

TColourList ColourListLoadFromStream(TStream &stream)
{
    TMemoryStream data;
    data.SetData(readRest(stream));
    TColourList list;
    const std::int64_t size = data.Size();
    while (data.Position() != size) {
        const std::string line = ReadLine(data);
        TColourListRow &row = list.emplace_back();
        // The row number and two placeholder cells go first, so that the line's fields land
        // in cells 3 to 6 by the same rules as any comma text.
        ColourListReadCells(std::to_string(list.size()) + ",'',''," + line, row);
        row[2] = ColourListHexText(ColourListCellValue(row[3]), ColourListCellValue(row[4]),
                                   ColourListCellValue(row[5]));
    }
    return list;
}

void ColourListCheckSave(const TColourList &list)
{
    for (std::size_t r = 0; r < list.size(); ++r)
        encodeRow(list[r], r + 1);
}

void ColourListSaveToStream(TStream &stream, const TColourList &list)
{
    const std::vector<std::string> lines = encodeList(list);
    for (const std::string &line : lines)
        writeLineBytes(stream, line);
}

} // namespace tintora
