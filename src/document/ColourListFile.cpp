#include "document/ColourListFile.h"
#include "Translate.h"

#include "Classes.h"
#include "Utf8.h"
#include "document/ColourListText.h"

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
std::vector<char> readRest(TStream &stream, const TColourListProgress &progress)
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
        if (progress) progress(done, 2 * static_cast<std::uint64_t>(data.size()));
    }
    return data;
}

const char *const kCellNames[ColourListCellCount] = {
    TINTORA_TR_NOOP("ColourListFile", "行"),      TINTORA_TR_NOOP("ColourListFile", "色"),
    TINTORA_TR_NOOP("ColourListFile", "16進"),    TINTORA_TR_NOOP("ColourListFile", "赤"),
    TINTORA_TR_NOOP("ColourListFile", "緑"),      TINTORA_TR_NOOP("ColourListFile", "青"),
    TINTORA_TR_NOOP("ColourListFile", "コメント")};

[[noreturn]] void throwLineEnd(std::size_t row, int cell, const std::string &text,
                               std::size_t offset)
{
    throw EColourListSaveError(
        FormatText(Tr("ColourListFile", "行 %1 の%2に改行文字%3 があります。"
                                        "保存を中止しました (ファイルは変更されていません)"),
                   {std::to_string(row), Tr("ColourListFile", kCellNames[cell]),
                    DescribeCharAt(text, offset)}));
}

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

namespace {

// Where the field that went into the last cell started, and what followed it.
struct TLastField
{
    std::size_t start = 0; // offset of its first character (its quote, when quoted)
    bool quoted = false;
    bool followed = false; // a further non-empty field came after it
};

void readCells(std::string_view text, TColourListRow &cells, TLastField *last)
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
        const std::size_t start = i;
        const bool quoted = text[i] == '"';
        if (quoted) {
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
            while (i<n &&static_cast<unsigned char>(text[i])> 32 && text[i] != ',')
                ++i;
            field.assign(text.substr(start, i - start));
        }
        if (!field.empty()) {
            if (next < ColourListCellCount) {
                if (last && next == ColourListCellCount - 1) *last = {start, quoted, false};
                cells[next++] = std::move(field);
            } else if (last) {
                last->followed = true;
            }
        }
        while (i < n && isBlank(text[i]))
            ++i;
        if (i < n && text[i] == ',') {
            ++i;
            while (i < n && isBlank(text[i]))
                ++i;
        }
    }
}

} // namespace

void ColourListReadCells(std::string_view text, TColourListRow &cells)
{
    readCells(text, cells, nullptr);
}

void ColourListReadLine(std::string_view line, std::size_t rowNumber, TColourListRow &row)
{
    // The row number and two placeholder cells go first, so that the line's fields land in
    // cells 3 to 6 by the same rules as any comma text.
    std::string text = std::to_string(rowNumber) + ",'','',";
    text.append(line);
    TLastField last;
    readCells(text, row, &last);
    // A line written by hand or by another tool may carry more words than the four fields:
    // the comment keeps them, so the next save does not lose them.
    if (last.followed && !last.quoted) {
        std::string_view rest = std::string_view(text).substr(last.start);
        rest = rest.substr(0, rest.find('\0'));
        while (!rest.empty() && isBlank(rest.back()))
            rest.remove_suffix(1);
        row[ColourListCellCount - 1].assign(rest);
    }
    row[2] = ColourListHexText(ColourListCellValue(row[3]), ColourListCellValue(row[4]),
                               ColourListCellValue(row[5]));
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

std::string Utf8FileToText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b != 0 && b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const std::size_t len = b == 0 ? 0 : Utf8ValidLength(bytes, i);
        // U+F700..U+F7FF is EF 9C 80 .. EF 9F BF: such a character in the file stands for
        // itself, so its bytes are kept one by one rather than taken for raw-byte escapes.
        const bool escapeRange = len == 3 && b == 0xEF &&
                                 static_cast<unsigned char>(bytes[i + 1]) >= 0x9C &&
                                 static_cast<unsigned char>(bytes[i + 1]) <= 0x9F;
        if (len > 0 && !escapeRange) {
            out.append(bytes.substr(i, len));
            i += len;
            continue;
        }
        const std::size_t raw = len > 0 ? len : 1;
        for (std::size_t k = 0; k < raw; ++k)
            AppendByteEscape(out, static_cast<unsigned char>(bytes[i + k]));
        i += raw;
    }
    return out;
}

std::string TextToUtf8File(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int escaped = ByteEscapeAt(text, i);
        if (escaped >= 0) {
            out += static_cast<char>(escaped);
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

namespace {

// The end of the line that starts at i and where the next one starts: CR LF, a lone CR, a lone
// LF and SUB each end one line, as ReadLine reads them.
std::size_t lineEnd(std::string_view bytes, std::size_t i, std::size_t &next)
{
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '\x1a')
        ++end;
    next = end;
    if (next < bytes.size()) {
        if (bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n') ++next;
        ++next;
    }
    return end;
}

} // namespace

TColourListReader::TColourListReader(TStream &stream, const TColourListProgress &progress)
{
    read(stream, nullptr, progress);
}

TColourListReader::TColourListReader(TStream &stream, TColourListEncoding chosen,
                                     const TColourListProgress &progress)
{
    read(stream, &chosen, progress);
}

void TColourListReader::read(TStream &stream, const TColourListEncoding *chosen,
                             const TColourListProgress &progress)
{
    const std::vector<char> data = readRest(stream, progress);
    const std::uint64_t total = 2 * static_cast<std::uint64_t>(data.size());
    std::string_view bytes(data.data(), data.size());
    const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (!chosen)
        FEncoding = ColourListDetectEncoding(bytes);
    else if (*chosen == TColourListEncoding::cleShiftJIS)
        FEncoding = TColourListEncoding::cleShiftJIS;
    else
        FEncoding = bom ? TColourListEncoding::cleUtf8Bom : TColourListEncoding::cleUtf8;
    if (FEncoding == TColourListEncoding::cleUtf8Bom) bytes.remove_prefix(3);
    // The whole file is decoded in one go, then taken apart into lines: a line end is a byte
    // below 0x20 that no character of either encoding holds, so each decoded line is what
    // decoding that line alone gives, at a fraction of the cost for a long list.
    // Taken in pieces of whole lines, so that a character that needs the slow, careful way
    // (a duplicated code, a byte no text) costs only its own piece.
    constexpr std::size_t kPiece = 64 * 1024;
    const bool sjis = FEncoding == TColourListEncoding::cleShiftJIS;
    FText.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t start = 0, next = 0; start < bytes.size(); start = next) {
        next = start;
        while (next < bytes.size() && next - start < kPiece)
            lineEnd(bytes, next, next);
        const std::string_view piece = bytes.substr(start, next - start);
        FText += sjis ? Cp932ToUtf8(piece) : Utf8FileToText(piece);
        if (progress) progress(total - (bytes.size() - next), total);
    }
    FText.shrink_to_fit();
    for (std::size_t i = 0, next = 0; i < FText.size(); i = next) {
        lineEnd(FText, i, next);
        ++FRowCount;
    }
}

void TColourListReader::ForEachRow(
    const std::function<void(std::size_t index, const TColourListRow &row)> &f) const
{
    const std::string_view text(FText);
    TColourListRow row;
    std::size_t index = 0;
    for (std::size_t i = 0, next = 0; i < text.size(); i = next) {
        const std::size_t end = lineEnd(text, i, next);
        ColourListReadLine(text.substr(i, end - i), index + 1, row);
        f(index++, row);
    }
}

TColourList ColourListLoadFromStream(TStream &stream, TColourListEncoding *encoding)
{
    const TColourListReader reader(stream);
    if (encoding) *encoding = reader.Encoding();
    TColourList list(reader.RowCount());
    reader.ForEachRow([&](std::size_t i, const TColourListRow &row) { list[i] = row; });
    return list;
}

namespace {

std::string encodeRowAs(const TColourListRow &row, std::size_t rowNumber,
                        TColourListEncoding encoding)
{
    if (encoding == TColourListEncoding::cleShiftJIS) return encodeRow(row, rowNumber);
    ColourListCheckLineEnds(row, rowNumber);
    return TextToUtf8File(rowLine(row));
}

// The blocks the writer hands the stream: large enough that the stream's calls cost nothing
// beside the encoding, small beside any list worth writing in blocks.
constexpr std::size_t kWriteBlock = 1 << 20;

} // namespace

void ColourListCheckLineEnds(const TColourListRow &row, std::size_t rowNumber)
{
    for (int c = 3; c < ColourListCellCount; ++c) {
        std::size_t lineEnd = row[c].find_first_of("\r\n\x1a");
        if (lineEnd != std::string::npos) throwLineEnd(rowNumber, c, row[c], lineEnd);
    }
}

void ColourListCheckSave(const TColourList &list, TColourListEncoding encoding)
{
    for (std::size_t r = 0; r < list.size(); ++r)
        encodeRowAs(list[r], r + 1, encoding);
}

bool ColourListRowFitsShiftJIS(const TColourListRow &row)
{
    std::string bytes;
    for (int c = 3; c < ColourListCellCount; ++c) {
        bytes.clear();
        if (!Utf8ToCp932(row[c], bytes)) return false;
    }
    return true;
}

bool ColourListFitsShiftJIS(const TColourList &list)
{
    return std::all_of(list.begin(), list.end(), ColourListRowFitsShiftJIS);
}

TColourListWriter::TColourListWriter(TStream &stream, TColourListEncoding encoding)
    : FStream(stream), FEncoding(encoding)
{
    FBuffer.reserve(kWriteBlock + 4096);
    if (encoding == TColourListEncoding::cleUtf8Bom) FBuffer = "\xEF\xBB\xBF";
}

void TColourListWriter::Add(const TColourListRow &row)
{
    std::string line = encodeRowAs(row, FCount + 1, FEncoding);
    // A file without the byte order mark must not begin with its bytes, or it would be read
    // as UTF-8 with the mark taken away. Such a first field has no quote or comma (it would be
    // quoted and begin with the quote): quoting it reads the same.
    if (FCount == 0 && FEncoding != TColourListEncoding::cleUtf8Bom &&
        line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        const std::size_t end = std::min(line.find(','), line.size());
        line.insert(end, 1, '"');
        line.insert(0, 1, '"');
    }
    FBuffer += line;
    FBuffer += "\r\n";
    ++FCount;
    if (FBuffer.size() >= kWriteBlock) flush();
}

void TColourListWriter::flush()
{
    if (!FBuffer.empty()) FStream.WriteBuffer(FBuffer.data(), static_cast<int>(FBuffer.size()));
    FBuffer.clear();
}

void TColourListWriter::Finish()
{
    flush();
}

void ColourListSaveToStream(TStream &stream, const TColourList &list, TColourListEncoding encoding)
{
    // Nothing is written for a list with a row the file cannot hold.
    ColourListCheckSave(list, encoding);
    TColourListWriter writer(stream, encoding);
    for (const TColourListRow &row : list)
        writer.Add(row);
    writer.Finish();
}

} // namespace tintora
