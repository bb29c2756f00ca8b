#pragma once

#include <functional>
#include <utility>

// A value owned elsewhere that a panel reads and writes, such as the host's "is this sheet
// shown" flag: the panel closes itself by setting the flag to false.
template <typename T> struct Binding
{
    std::function<T()> get;
    std::function<void(T)> set;

    // A binding over a variable that outlives it.
    static Binding of(T &variable)
    {
        return { [&variable] { return variable; }, [&variable](T value) { variable = std::move(value); } };
    }
};
