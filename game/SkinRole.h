#pragma once

#include <array>

// The three parts of a skin, each taken from a module of its own choice (they
// may all name one file): the board, the flat pieces and the perspective
// pieces. A module serves a role when it holds the role's TXT text.
enum SkinRole {
    SKIN_BOARD = 0,
    SKIN_PLAIN = 1,
    SKIN_VOLUME = 2,
    SKIN_ROLE_COUNT = 3,
};

// The folder below the current directory that holds the modules, and the
// module that stands in for one that cannot be loaded.
constexpr const char* SKIN_FOLDER = "skin";
constexpr const char* DEFAULT_SKIN_MODULE = "skin01.dll";

struct SkinRoleInfo {
    const char* registryValue; // string value naming the module, default DEFAULT_SKIN_MODULE
    const char* textName;      // TXT resource the role reads
};

constexpr std::array<SkinRoleInfo, SKIN_ROLE_COUNT> SKIN_ROLES = {{
    {"skin\\board", "BOARD"},
    {"skin\\plain", "PLAIN"},
    {"skin\\volume", "VOLUME"},
}};

// Sprites of the piece texts, in sprite order (colour * 6 + piece type - 1).
constexpr int SKIN_SPRITE_COUNT = 12;
