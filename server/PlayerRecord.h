#pragma once

#include "platform/base/CString.h"

// One account of the server: the name, the password field as the rating
// file holds it (a salted hash, or a clear password from an older file
// until the next save) and the score.
struct CPlayerRecord {
    CString name;
    CString password;
    int score = 0;
};
