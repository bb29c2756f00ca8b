#pragma once

#include "model/SharedList.h"

#include <algorithm>

// Where two versions of a list differ, found from the elements they share: one run of `removed`
// elements of the older list, from `first` on, replaced by `added` elements of the newer one;
// everything before and after the run is the very same elements in both. An insertion, a
// deletion and their undo each make one short run, so indexes kept over the list can be brought
// up to date for the run alone.
struct ListRun
{
    qsizetype first = 0;
    qsizetype removed = 0;
    qsizetype added = 0;

    qsizetype changed() const { return removed + added; }

    template <typename T> static ListRun between(const SharedList<T> &before, const SharedList<T> &after)
    {
        const qsizetype common = std::min(before.size(), after.size());
        qsizetype prefix = 0;
        while (prefix < common && after.sharesElement(prefix, before, prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix
            && after.sharesElement(after.size() - 1 - suffix, before, before.size() - 1 - suffix))
            ++suffix;
        return { prefix, before.size() - prefix - suffix, after.size() - prefix - suffix };
    }
};
