// The colour list file: one line per colour, red, green, blue and comment in comma text,
// CR LF line ends, code page 932 on disk (see ColourListText.h for the encoding rules).
//
// Plain C++ on the library's streams. The list in memory is what the main window's grid holds:
// per row its seven cell texts (UTF-8), cell 0 the row number, 1 the swatch cell, 2 the
// hexadecimal text, 3..5 red, green and blue, 6 the comment.
//
// How the main window uses it (the list pane keeps the grid; everything else is here):
//
//   opening a list: a TColourListReader reads and decodes the whole file before anything is
//       touched (it raises first), the pane fills a row store from its ForEachRow and only then
//       puts the store in the grid's place, so a failed or given-up open leaves the list;
//
//   saving it: every row checked first (ColourListCheckLineEnds, ColourListRowFitsShiftJIS),
//       before the document component creates its temporary file, then each row
//       handed from the grid to a TColourListWriter as it comes; the document renames the
//       temporary file over the name only once the writer has finished.
#pragma once

#include "SysUtils.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

class TStream;

inline constexpr int ColourListCellCount = 7;
using TColourListRow = std::array<std::string, ColourListCellCount>;
using TColourList = std::vector<TColourListRow>;

// A list that cannot be written: a character the file's code page cannot hold, or a line
// break inside a cell (which would split the row when it is read again).
class EColourListSaveError : public Exception
{
public:
    using Exception::Exception;
};

// The text encoding of a list file. A file read in one is saved in the same, so it comes back
// byte for byte; new lists are Shift_JIS, the format's own.
enum class TColourListEncoding {
    cleShiftJIS, // code page 932, no byte order mark
    cleUtf8,     // UTF-8 without a byte order mark
    cleUtf8Bom,  // UTF-8 that starts with the byte order mark EF BB BF
};

// The encoding a file's bytes are read in (ColourListEncoding.cpp): UTF-8 with the byte order
// mark when they start with it; otherwise the one of the two that can read them, and when both
// can, the one whose reading looks more like written text; Shift_JIS for plain ASCII, for bytes
// neither reads and on a tie. The program writes its UTF-8 lists with the mark, so its own
// files are never in doubt.
TColourListEncoding ColourListDetectEncoding(std::string_view bytes);

// UTF-8 file bytes to the program's text and back. Every byte that is not part of a valid
// UTF-8 character, and every byte of a character in U+F700..U+F7FF (the range that stands for
// raw bytes), becomes the byte escape of ColourListText.h, so any file comes back byte for byte.
std::string Utf8FileToText(std::string_view bytes);
std::string TextToUtf8File(std::string_view text);

// Reads one line and decodes it. CR LF, a lone CR, a lone LF and SUB (26) each end one line
// and are not part of it; so does the end of the stream. A byte read only to look at it is
// given back (the stream moves back by one). Stream errors propagate.
std::string ReadLine(TStream &stream);

// Encodes text and writes it followed by CR LF; EColourListSaveError when a character cannot
// be encoded (nothing written then), EWriteError on a short write.
void WriteLine(TStream &stream, std::string_view text);

// The comma text of fields: a field holding a character with code 1..32, a double quote or a
// comma is written in double quotes with inner quotes doubled; the others as they are.
std::string ColourListCommaText(const std::vector<std::string_view> &fields);

// Reads comma text into the seven cells of a row, which are emptied first: every non-empty
// field goes to the next empty cell, fields beyond the seventh are dropped.
void ColourListReadCells(std::string_view text, TColourListRow &cells);

// A cell read as a colour component: a decimal integer (optional sign, 32-bit), 0 otherwise.
std::int32_t ColourListCellValue(std::string_view text);

// "#" + (R shl 16) + (G shl 8) + B in upper-case hexadecimal, at least six digits.
std::string ColourListHexText(std::int32_t r, std::int32_t g, std::int32_t b);

// Fills a row from one line of a file (decoded): cell 0 the row number, cell 1 two
// apostrophes, 3..6 the line's fields by the comma-text rules, 2 the hexadecimal text. A line
// with more fields than four keeps the rest of the line, from the start of its fourth field,
// as the comment (an unquoted fourth field only; trailing blanks go): "255, 0, 0, dark red"
// has the comment "dark red". Lines of four fields read as ColourListReadCells reads them.
void ColourListReadLine(std::string_view line, std::size_t rowNumber, TColourListRow &row);

// The rows of a list file, one at a time: the constructor reads the stream's rest at once (a
// stream error propagates from there, before any row exists) and settles the encoding; the
// rows are then read from memory, each into the one row buffer ForEachRow hands on.
//
// A long file tells how far the reading has come: progress, when given, is called after every
// megabyte read and every piece decoded, with done counting up to total (each byte counts once
// read and once decoded). What it throws (EAbort for a read the user gave up) propagates, and
// no reader is made.
using TColourListProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

class TColourListReader
{
public:
    explicit TColourListReader(TStream &stream, const TColourListProgress &progress = {});
    // Reads the stream in the encoding the user chose instead of the one detected (UTF-8 keeps
    // a byte order mark the file starts with as the mark).
    TColourListReader(TStream &stream, TColourListEncoding chosen,
                      const TColourListProgress &progress = {});
    TColourListEncoding Encoding() const { return FEncoding; }
    std::size_t RowCount() const { return FRowCount; }
    void
    ForEachRow(const std::function<void(std::size_t index, const TColourListRow &row)> &f) const;

private:
    void read(TStream &stream, const TColourListEncoding *chosen,
              const TColourListProgress &progress);
    std::string FText; // the file's text after the byte order mark, decoded
    std::size_t FRowCount = 0;
    TColourListEncoding FEncoding = TColourListEncoding::cleShiftJIS;
};

// Reads the whole list from the stream's position to its end, into a new list. A stream error
// propagates and no list is returned, so the caller's list is never left half replaced.
// encoding, when given, receives the encoding the file was read in.
TColourList ColourListLoadFromStream(TStream &stream, TColourListEncoding *encoding = nullptr);

// Raises EColourListSaveError, naming the first row and cell that cannot be written in the
// encoding.
void ColourListCheckSave(const TColourList &list,
                         TColourListEncoding encoding = TColourListEncoding::cleShiftJIS);
// The line breaks alone, which no encoding can hold in a cell: what can be told before the
// file's encoding is settled, at a fraction of the cost of encoding the row.
void ColourListCheckLineEnds(const TColourListRow &row, std::size_t rowNumber);

// Whether every cell of the list (of the row) can be written in Shift_JIS (line breaks aside).
bool ColourListFitsShiftJIS(const TColourList &list);
bool ColourListRowFitsShiftJIS(const TColourListRow &row);

// Writes a list file a row at a time: each row is encoded as it comes and the bytes go to the
// stream in blocks, so a list of millions of rows is never held a second time, whole or
// encoded. The bytes are those of ColourListSaveToStream for the same rows. A row that cannot
// be written raises EColourListSaveError (see ColourListCheckSave) with the rows before it
// written or still buffered: a caller that must not leave part of a file checks first, or
// writes where a failed save is thrown away (the document's temporary file).
class TColourListWriter
{
public:
    TColourListWriter(TStream &stream, TColourListEncoding encoding);
    TColourListWriter(const TColourListWriter &) = delete;
    TColourListWriter &operator=(const TColourListWriter &) = delete;
    void Add(const TColourListRow &row);
    // Writes what is buffered: the file is whole once it returns. Stream errors propagate.
    void Finish();
    std::size_t Count() const { return FCount; }

private:
    void flush();
    TStream &FStream;
    TColourListEncoding FEncoding;
    std::string FBuffer;
    std::size_t FCount = 0;
};

// Writes one line per row (cells 3..6), after the byte order mark for cleUtf8Bom; checks every
// row before writing anything.
void ColourListSaveToStream(TStream &stream, const TColourList &list,
                            TColourListEncoding encoding = TColourListEncoding::cleShiftJIS);

} // namespace tintora
