// What a player sees when the game cannot start: the same words on standard error and in a desktop box,
// in the player's language when the game's texts and the player's choice of language can be read. A game
// that stops later on a failure says so in the same two places.
#pragma once

#include "desktop/MessageBox.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace launch {

/// Where the words are looked for.
struct RefusalPlace {
    /// The game's own files, when they were found.
    std::optional<std::filesystem::path> resources;
    /// The data folder, whose save may say the player's language.
    std::filesystem::path documents;
    /// The device's language, as a code like "pt".
    std::string deviceLanguage;
};

struct RefusalWords {
    std::string title;
    std::string message;
};

RefusalWords refusalWords(const std::exception& refusal, const RefusalPlace& place);

/// Says why the start was refused, on `errors` and in `box`; gives the exit status.
int refuseStart(const std::exception& refusal, const RefusalPlace& place, desktop::MessageBox& box,
                std::FILE* errors);
/// The same for a game that had started and then stopped on `failure`: it is not said not to have started.
int tellStopped(const std::exception& failure, desktop::MessageBox& box, std::FILE* errors);

} // namespace launch
