#pragma once

#include "platform/loop/EventLoop.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

// Takes the first count elements off list when a dialog's controls are
// replaced by a new layout: their windows go at once, the objects once the
// current dispatch is over, since the click that asked for the new layout
// may still be running inside one of them.
template <typename T> void RetireLater(std::vector<std::unique_ptr<T>>& list, std::size_t count)
{
    count = std::min(count, list.size());
    if (count == 0)
        return;
    auto retired = std::make_shared<std::vector<std::unique_ptr<T>>>();
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_base_of_v<CWnd, T>)
            if (list[i]->IsWindow())
                list[i]->DestroyWindow();
        retired->push_back(std::move(list[i]));
    }
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    EventLoop::ForThisThread().DeferDelete([retired] {});
}
