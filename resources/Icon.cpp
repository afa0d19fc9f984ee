// The program's icon, 32 x 32, #FF00FF where it is transparent. Written by make_icon.py.
#include "resources/Icon.h"

#include "Resources.h"

namespace tintora {

namespace {
// XPM text: the first string gives width, height, number of colours and characters per pixel, so
// 10 colour lines and then 32 rows of 32 characters must follow, 43 strings in all. A colour added
// to the table needs the 10 raised with it, or its line would be read as a row of pixels. In "c c
// #30C0D0" the first c is the pixel's character and the second the XPM key for colour.
const char *const xMainIcon[] = {
    "32 32 10 1",
    ". c #FF00FF",
    "k c #282828",
    "w c #F4F4F0",
    "r c #E03030",
    "g c #30B040",
    "b c #3060E0",
    "y c #F0C020",
    "s c #C8C8C8",
    "c c #30C0D0",
    "m c #C040C0",
    "................................",
    ".............kkkkkk.............",
    "..........kkkkkkkkkkkk..........",
    "........kkkgggggyyyyykkkkkkk....",
    ".......kkgggggggyyyyyyykkkkkk...",
    "......kkggggggggyyyyyykkkkkkk...",
    ".....kggggggggggyyyyyykkkkkkk...",
    "....kkggggggggggyyyyyykkkkkkk...",
    "...kkgggggggggggyyyyykskkkkkk...",
    "...kcgggggggggggyyyykssskkkrk...",
    "..kkccggggggggggyyykssskyyrrkk..",
    "..kcccccggggggggyykssskyrrrrrk..",
    "..kcccccccggggkkkkssskrrrrrrrk..",
    ".kkcccccccccgkkwkssskrrrrrrrrkk.",
    ".kkccccccccckkwkssskrrrrrrrrrkk.",
    ".kkccccccccckwkssskkrrrrrrrrrkk.",
    ".kkccccccccckkssskwkrrrrrrrrrkk.",
    ".kkccccccccckssskwkkrrrrrrrrrkk.",
    ".kkcccccccckssskwkkmrrrrrrrrrkk.",
    "..kccccccckssskkkkmmmmrrrrrrrk..",
    "..kcccccbkksskbbmmmmmmmmrrrrrk..",
    "..kkccbbbkkkkbbbmmmmmmmmmmrrkk..",
    "...kcbbbkkkkbbbbmmmmmmmmmmmrk...",
    "...kkbbkkkbbbbbbmmmmmmmmmmmkk...",
    "....kkkkkbbbbbbbmmmmmmmmmmkk....",
    ".....kkkbbbbbbbbmmmmmmmmmmk.....",
    "....kkkkbbbbbbbbmmmmmmmmkk......",
    ".....k.kkbbbbbbbmmmmmmmkk.......",
    "........kkkbbbbbmmmmmkkk........",
    "..........kkkkkkkkkkkk..........",
    ".............kkkkkk.............",
    "................................",
};
} // namespace

// Hands over an array with static storage, so its strings stay valid until the program ends.
void RegisterProgramIcon()
{
    // No length is passed beside the array; its size follows from the counts in its first string.
    RegisterXpmResource("MAINICON", xMainIcon);
}

} // namespace tintora
