// Edit masks of the masked edit (and so of the grid's in-place editor), in the form the
// component library has always taken them:  body[;save-literals[;blank]]
//
//   0  a digit, required          9  a digit, optional         #  a digit or sign, optional
//   L  a letter, required         l  a letter, optional
//   A  a letter or digit, required  a  a letter or digit, optional
//   C  any character, required    c  any character, optional
//   >  what follows in upper case  <  what follows in lower case  <>  case left as typed
//   \  the next character is a literal      _  a blank literal (a space)
//   !  accepted and ignored (blanks are always taken from the end)
//   any other character is a literal (":" and "/" among them, the time and date separators).
//   save-literals "0" means the literals are not part of the value; blank is the character
//   shown in empty positions ("_" unless given).
// The editor runs on the toolkit's own input-mask engine; this unit translates the syntax and
// derives the value from the edit text. Plain C++.
#pragma once

#include <string>
#include <vector>

namespace tintora {

struct TEditMask
{
    enum class Kind { Literal, Digit, DigitOrSign, Letter, AlphaNum, Any };
    struct Slot
    {
        Kind kind = Kind::Literal;
        bool required = false;
    };
    // Not "slots": the toolkit defines that word as a macro in every file that includes it.
    std::vector<Slot> FSlots;
    // The toolkit's input mask for the same syntax, with the blank character appended.
    std::string inputMask;
    bool saveLiterals = true;
    char blank = '_';

    static TEditMask Parse(const std::string &mask);
    bool Empty() const { return FSlots.empty(); }
    // The value of an edit text as the masked edit gives it: literals dropped unless they are
    // saved, blanks (the toolkit shows them as spaces) removed from the end.
    std::string Value(const std::string &editText) const;
    // True when every required position of the edit text holds a character.
    bool Complete(const std::string &editText) const;
};

} // namespace tintora
