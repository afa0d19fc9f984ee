// One Tintora per session, reached over the session bus: the running window owns a well-known
// name there, and another start of the program (a pick from the command line) hands it a
// colour for its list. Only a caller of the same user is heard. Nothing here names the toolkit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tintora {

// The name on the session bus, its object and its interface (method AddColour(y r, y g, y b)).
inline constexpr const char *kInstanceService = "com.vornix.Tintora";
inline constexpr const char *kInstancePath = "/com/vornix/Tintora";
inline constexpr const char *kInstanceInterface = "com.vornix.Tintora";

enum class TInstanceAnswer {
    iaAdded,  // the running window took it
    iaNone,   // no window runs in this session (or there is no session bus)
    iaFailed, // one runs but did not take it; why says so
};
TInstanceAnswer SendColourToInstance(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::string &why);

// The window's side: takes the name and calls add (through the program's call guard) for every
// colour sent by a process of the same user. False when the name could not be had.
bool ServeInstance(std::function<void(std::uint8_t, std::uint8_t, std::uint8_t)> add);

} // namespace tintora
