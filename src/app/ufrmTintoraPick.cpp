// What the eyedropper picks and how the magnifier shows it: the averaging area, the zoom (the
// magnifier's context menu, the wheel over it, keys while picking), all kept in the settings.
#include "app/PickOptions.h"
#include "app/ufrmTintora.h"

#include "Magnifier.h"
#include "Registry.h"
#include "Translate.h"

#include <algorithm>
#include <vector>

namespace tintora {

namespace {
constexpr const char *kAverageValue = kPickAverageValue;
constexpr const char *kZoomValue = kMagnifierZoomValue;
constexpr const char *kManagedValue = kColourManagedValue;

int storedInt(const char *name, int fallback)
{
    const std::string v = GetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, name);
    if (v.empty() || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::stoi(v);
}
} // namespace

void ApplyStoredPickOptions(TEyedropper &session)
{
    session.Sampler().SetAverage(storedInt(kAverageValue, 1));
    session.SetZoom(storedInt(kZoomValue, kMagnifierZoom));
    session.Sampler().SetManaged(storedInt(kManagedValue, 0) == 1);
}

void TfrmTintora::buildPickOptions()
{
    FZoomMenu = new TPopupMenu(this);
    FZoomMenu->SetName("pmnuZoom");
    auto add = [this](const char *name, const std::string &caption, std::function<void()> run) {
        auto *item = new TMenuItem(this);
        item->SetName(name);
        item->SetCaption(caption);
        item->OnClick = [run](TObject *) { run(); };
        FZoomMenu->Items()->Add(item);
        return item;
    };
    for (int side : kAverageSides) {
        const std::string caption =
            side == 1 ? Tr("TfrmTintora", "1 ピクセルの色(&1)")
                      : FormatText(Tr("TfrmTintora", "%1 × %1 ピクセルの平均(&%1)"),
                                   {std::to_string(side)});
        FAverageItems.push_back(add(("mitemAverage" + std::to_string(side)).c_str(), caption,
                                    [this, side] { SetPickAverage(side); }));
        FAverageItems.back()->SetTag(side);
    }
    add("N26", "-", [] {});
    for (int zoom : kMagnifierZooms) {
        FZoomItems.push_back(add(("mitemZoom" + std::to_string(zoom)).c_str(),
                                 FormatText(Tr("TfrmTintora", "%1 倍"), {std::to_string(zoom)}),
                                 [this, zoom] { SetMagnifierZoom(zoom); }));
        FZoomItems.back()->SetTag(zoom);
    }
    pboxZoom->OnMouseWheel = [this](TObject *, TShiftState, int delta) {
        if (FDragging || delta == 0) return false;
        StepMagnifierZoom(delta > 0 ? 1 : -1);
        return true;
    };
    // Colour management: the View menu's switch, and the line beside the magnifier that says
    // which display profile the values come through while it is in use.
    mitemManaged = new TMenuItem(this);
    mitemManaged->SetName("mitemManaged");
    mitemManaged->SetCaption(Tr("TfrmTintora", "色管理した値(&M)"));
    mitemManaged->OnClick = [this](TObject *) { SetColourManaged(!ColourManaged()); };
    Show1->Add(mitemManaged);
    lblProfile = new TLabel(this);
    lblProfile->SetName("lblProfile");
    lblProfile->SetParent(Panel2);
    lblProfile->SetAutoSize(false);
    lblProfile->WordWrap = true;
    lblProfile->ShowAccelChar = false;
    lblProfile->SetBounds(4, 6, 88, 34);
    lblProfile->SetCaption("");
    lblProfile->SetShowHint(true);

    // What the user chose last time; a value that is no choice gives the default.
    ApplyStoredPickOptions(Eyedropper());
    checkPickOptions();
}

bool TfrmTintora::ColourManaged()
{
    return Eyedropper().Sampler().Managed();
}

void TfrmTintora::SetColourManaged(bool managed)
{
    Eyedropper().Sampler().SetManaged(managed);
    SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, kManagedValue, managed ? "1" : "0");
    checkPickOptions();
    ShowProfileInUse(FPickedOnce ? Eyedropper().Sampler().ProfileAt(FPickPoint) : std::string());
}

void TfrmTintora::ShowProfileInUse(const std::string &name)
{
    // Nothing while the values are the device's own: no profile known, or not managed.
    // Two lines beside the magnifier: the word, and the profile's name as far as it fits (the
    // hint holds all of it).
    std::string shown = name;
    constexpr std::size_t kFits = 12; // characters of the label's width
    std::size_t chars = 0, cut = std::string::npos;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if ((static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80 && ++chars == kFits) cut = i;
    if (cut != std::string::npos && chars > kFits) shown = shown.substr(0, cut) + "\xE2\x80\xA6";
    const std::string caption =
        name.empty() ? std::string() : FormatText(Tr("TfrmTintora", "色管理：\n%1"), {shown});
    if (lblProfile->Caption() == caption) return;
    lblProfile->SetCaption(caption);
    lblProfile->SetHint(name.empty()
                            ? std::string()
                            : FormatText(Tr("TfrmTintora", "画面のプロファイル「%1」から sRGB に"
                                                           "変換した値を表示しています"),
                                         {name}));
}

void TfrmTintora::checkPickOptions()
{
    for (TMenuItem *i : FAverageItems)
        i->SetChecked(i->Tag() == Eyedropper().Sampler().Average());
    for (TMenuItem *i : FZoomItems)
        i->SetChecked(i->Tag() == Eyedropper().Zoom());
    if (mitemManaged) mitemManaged->SetChecked(Eyedropper().Sampler().Managed());
}

int TfrmTintora::PickAverage()
{
    return Eyedropper().Sampler().Average();
}

int TfrmTintora::MagnifierZoom()
{
    return Eyedropper().Zoom();
}

void TfrmTintora::SetPickAverage(int side)
{
    side = ValidAverageSide(side);
    if (side == Eyedropper().Sampler().Average()) return;
    Eyedropper().Sampler().SetAverage(side);
    SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, kAverageValue, std::to_string(side));
    checkPickOptions();
    // While picking the value follows at once; the outline changes in any case.
    if (FDragging) {
        FPickPending = true;
        FlushPick();
    } else
        pboxZoom->Invalidate();
}

void TfrmTintora::SetMagnifierZoom(int zoom)
{
    zoom = ValidMagnifierZoom(zoom);
    if (zoom == Eyedropper().Zoom()) return;
    Eyedropper().SetZoom(zoom);
    SetRegistryVal(HKEY_CURRENT_USER, TintoraRegistryKey, kZoomValue, std::to_string(zoom));
    checkPickOptions();
    // The box keeps its size and shows more or fewer pixels round the same one: taken again
    // from the screen where the last pick was, without picking (the colour stays).
    CreateZoomPicture();
    if (FPickedOnce) CaptureZoom(FPickPoint);
    if (FDragging) {
        FPickPending = true;
        FlushPick();
    } else
        pboxZoom->Invalidate();
}

void TfrmTintora::StepMagnifierZoom(int steps)
{
    const int *first = std::begin(kMagnifierZooms), *last = std::end(kMagnifierZooms);
    const int *at = std::find(first, last, Eyedropper().Zoom());
    const long i = std::clamp<long>((at - first) + steps, 0, (last - first) - 1);
    SetMagnifierZoom(first[i]);
}

bool TfrmTintora::PickOptionKey(int Key)
{
    switch (Key) {
    case '1':
    case '3':
    case '5':
    case '9':
        SetPickAverage(Key - '0');
        return true;
    case VK_OEM_PLUS:
    case VK_ADD:
        StepMagnifierZoom(1);
        return true;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        StepMagnifierZoom(-1);
        return true;
    default:
        return false;
    }
}

void TfrmTintora::ZoomMenuPopup()
{
    FZoomMenu->Popup();
}

int TfrmTintora::ZoomColumns() const
{
    return MagnifierSpan(pboxZoom->Width(), FEyedropper ? FEyedropper->Zoom() : kMagnifierZoom);
}

int TfrmTintora::ZoomRows() const
{
    return MagnifierSpan(pboxZoom->Height(), FEyedropper ? FEyedropper->Zoom() : kMagnifierZoom);
}

TPickSample TfrmTintora::CaptureZoom(TPoint P)
{
    // One read of the screen for the magnifier's block and the pick's value alike.
    const int w = FZoomPicture.pBIHeader->biWidth, h = FZoomPicture.pBIHeader->biHeight;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    FZoomBlock.assign(std::size_t(w) * h, face);
    const TPickSample s = Eyedropper().Sample(P, FZoomBlock.data(), w, h);
    ShowProfileInUse(s.Profile);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = FZoomBlock[std::size_t(y) * w + x];
            std::uint8_t *px = RecPicturePixel(FZoomPicture, x, y); // blue, green, red
            px[0] = std::uint8_t(c >> 16);
            px[1] = std::uint8_t(c >> 8);
            px[2] = std::uint8_t(c);
        }
    FPickedOnce = true;
    return s;
}

bool TfrmTintora::ZoomCellAt(int X, int Y, int &col, int &row) const
{
    const int z = FEyedropper ? FEyedropper->Zoom() : kMagnifierZoom;
    const int w = FZoomPicture.pBIHeader->biWidth, h = FZoomPicture.pBIHeader->biHeight;
    // The centre pixel's enlargement sits at the box's centre (the magnifier's painter).
    const int cx = (pboxZoom->Width() - z) / 2, cy = (pboxZoom->Height() - z) / 2;
    auto cell = [z](int v, int c) { return v >= c ? (v - c) / z : -((c - v + z - 1) / z); };
    col = std::clamp(w / 2 + cell(X, cx), 0, w - 1);
    row = std::clamp(h / 2 + cell(Y, cy), 0, h - 1);
    return true;
}

} // namespace tintora

namespace tintora {

bool TfrmTintora::PreciseFloatText(std::string &text) const
{
    if (!FPickedOnce || FLastPick.Colour == CLR_INVALID) return false;
    const TRgb rgb = ColourEditor->Rgb();
    const TColor c = RGB(rgb.R, rgb.G, rgb.B);
    if (static_cast<COLORREF>(c) != FLastPick.Colour) return false;
    text = FormatFloatColourText(FLastPick.R, FLastPick.G, FLastPick.B, FLastPick.Decimals);
    return true;
}

} // namespace tintora
