/*
 * Turns one colour value into the data a drag offers. The base object carries the colour as
 * "#RRGGBB" text under two formats; the desktop object appends a binary colour format and may swap
 * in another text for CF_TEXT. A request reaches RenderData, which answers those two cases itself
 * and passes the rest down to the text object. Both format numbers are registered during static
 * initialisation.
 */
#include "ole/uOLE2Color.h"

#include "ClipboardFormats.h"
#include "SysUtils.h"
#include "XColor.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace tintora {

namespace {

CLIPFORMAT registerColorFormat()
{
    const CLIPFORMAT format = RegisterClipboardFormat("Plx_Color");
    // Thrown before main is entered, so no handler inside main can catch it.
    if (format == 0) throw EUserError("uOLE2Color : RegisterClipboardFormat Failed.");
    return format;
}

std::string colorText(TColor colour)
{
    char text[16];
    // SwapRedBlue leaves the top byte zero, so the result is exactly six digits: 0x000000FF (red)
    // gives "#FF0000".
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(SwapRedBlue(colour)));
    return text;
}

} // namespace

// Registered before main runs, as the program's other formats are, before any window exists.
const CLIPFORMAT cfColor = registerColorFormat();

const CLIPFORMAT cfXColor = RegisterClipboardFormat(kXColorMime);

std::string XColorBytes(TColor colour)
{
    const auto c = static_cast<std::uint32_t>(colour);
    return XColorEncode(TXColor{XColorFrom8(c & 0xFF), XColorFrom8((c >> 8) & 0xFF),
                                XColorFrom8((c >> 16) & 0xFF), 0xFFFF});
}

TComPtr<TOle2DataObjColorDesktop> TOle2DataObjColorDesktop::Create(TColor colour, std::string text)
{
    return Construct(new TOle2DataObjColorDesktop(colour, std::move(text)));
}

TOle2DataObjColorDesktop::TOle2DataObjColorDesktop(TColor colour, std::string text)
    : TOle2DataObjColorPlx(colour), FColour(colour), FCopyText(std::move(text))
{}

void TOle2DataObjColorDesktop::GetFormats(TaFormatEtc &formats)
{
    TOle2DataObjColorPlx::GetFormats(formats);
    formats.push_back(FORMATETC{cfXColor, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
}

HRESULT TOle2DataObjColorDesktop::RenderData(const FORMATETC &format, STGMEDIUM &medium)
{
    // With an empty FCopyText, CF_TEXT falls through to the inherited "#RRGGBB".
    if (format.cfFormat == CF_TEXT && !FCopyText.empty())
        return renderBytes(FCopyText + '\0', medium);
    if (format.cfFormat != cfXColor) return TOle2DataObjColorPlx::RenderData(format, medium);
    return renderBytes(XColorBytes(FColour), medium);
}

HRESULT TOle2DataObjColorDesktop::renderBytes(const std::string &bytes, STGMEDIUM &medium)
{
    TGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size()));
    if (!block.Get()) return STG_E_MEDIUMFULL;
    {
        // The inner scope ends the lock before the block is detached and handed over; medium is
        // written only once the copy has succeeded.
        TGlobalLock lock(block.Get());
        if (!lock.Data()) return STG_E_MEDIUMFULL;
        std::memcpy(lock.Data(), bytes.data(), bytes.size());
    }
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block.Detach();
    return S_OK;
}

std::int32_t SwapRedBlue(TColor c)
{
    // The shift drops the top byte and the byte swap then reverses the other three: 0x00112233
    // becomes 0x11223300, then 0x00332211.
    const std::uint32_t shifted = static_cast<std::uint32_t>(c) << 8;
    return static_cast<std::int32_t>(__builtin_bswap32(shifted));
}

TComPtr<TOle2DataObjColorPlx> TOle2DataObjColorPlx::Create(TColor colour)
{
    return Construct(new TOle2DataObjColorPlx(colour));
}

TOle2DataObjColorPlx::TOle2DataObjColorPlx(TColor colour) : TTextDataObject(colorText(colour)) {}

void TOle2DataObjColorPlx::GetFormats(TaFormatEtc &formats)
{
    FORMATETC color{cfColor, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC text = color;
    text.cfFormat = CF_TEXT;
    formats = {color, text};
}

} // namespace tintora
