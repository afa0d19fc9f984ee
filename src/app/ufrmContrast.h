// The Contrast window: the current colour as text on a background colour, with the WCAG 2
// ratio and its verdicts, APCA's lightness contrast and a sample of text in both colours.
// Each colour has an entry that takes any text Paste Colour reads, showing as it is typed
// what it reads (or why it is no colour); the first entry's colour becomes the current one.
//
// The window knows nothing of the main window: its owner hands it the current colour when it
// changes and learns of a typed one through OnCurrentTyped.
#pragma once

#include "Edit.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdButtons.h"
#include "StdCtrls.h"
#include "colour/ColourText.h"
#include "colour/Contrast.h"

#include <functional>
#include <optional>
#include <string>

namespace tintora {

// What an entry's text reads as: "#3399CC" for a colour, else the reason in words.
std::string ColourEntryStatus(const std::string &text, std::optional<TRgb> &colour);

class TfrmContrast : public TForm
{
public:
    explicit TfrmContrast(TComponent *AOwner);

    TLabel *lblForeground = nullptr, *lblBackground = nullptr;
    TPaintBox *pboxForeground = nullptr, *pboxBackground = nullptr;
    TEdit *edtForeground = nullptr, *edtBackground = nullptr;
    TLabel *lblForegroundRead = nullptr, *lblBackgroundRead = nullptr;
    TButton *btnCurrentAsBackground = nullptr, *btnSwap = nullptr;
    TLabel *lblRatio = nullptr, *lblApca = nullptr;
    TLabel *lblAANormal = nullptr, *lblAALarge = nullptr, *lblAAANormal = nullptr,
           *lblAAALarge = nullptr, *lblGraphics = nullptr;
    TPaintBox *pboxSample = nullptr;
    TButton *btnClose = nullptr;

    // The current colour changed (a pick, a field, a paste): shown at once.
    void SetForeground(TRgb colour);
    TRgb Foreground() const { return FForeground; }
    void SetBackground(TRgb colour);
    TRgb Background() const { return FBackground; }
    const TContrast &Result() const { return FResult; }

    // Shows the window in front and puts the caret into the colour entry, its text selected.
    void ShowForTyping();

    // A colour typed into the first entry, to become the current one.
    std::function<void(TRgb)> OnCurrentTyped;

protected:
    void DoShow() override;

private:
    TLabel *label(const char *name, int left, int top, int width, const std::string &caption);
    void update();
    void entryChange(bool foreground);
    void paintSwatch(TPaintBox *box, TRgb colour);
    void paintSample();
    TRgb FForeground{0, 0, 0};
    TRgb FBackground{255, 255, 255};
    TContrast FResult;
    bool FTyping = false; // the colour comes from the entry itself: its text stays
};

} // namespace tintora
