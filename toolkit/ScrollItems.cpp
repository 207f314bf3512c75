#include "toolkit/ScrollItems.h"

CString ScrollItemKey(const CString& item)
{
    const int blank = item.Find(' ');
    return blank < 0 ? item : item.Left(blank);
}

int StepScrollItems(const std::vector<CString>& items, int position, ScrollStep step)
{
    const int n = static_cast<int>(items.size());
    if (position < 0 || position >= n)
        return position;
    const CString key = ScrollItemKey(items[static_cast<std::size_t>(position)]);
    for (int k = 1; k < n; ++k) {
        const int i = step == ScrollStep::PreviousKey ? (position - k + n) % n : (position + k) % n;
        const bool same = ScrollItemKey(items[static_cast<std::size_t>(i)]) == key;
        if (same == (step == ScrollStep::SameKey))
            return i;
    }
    return position;
}
