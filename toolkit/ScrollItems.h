#pragma once

#include "platform/base/CString.h"

#include <vector>

// How the navigation buttons of a scroll group move through its items. An
// item's key is its text up to its first blank (the whole text without one).
enum class ScrollStep {
    NextKey,     // the next item with another key, wrapping round
    PreviousKey, // the previous item with another key, wrapping round
    SameKey,     // the next item with the same key, wrapping round
};

CString ScrollItemKey(const CString& item);
// The new position from position (an index into items); position itself
// when no item qualifies.
int StepScrollItems(const std::vector<CString>& items, int position, ScrollStep step);
