#pragma once
// The shape shared by the agent's sampling collectors: a record part `Output` and one `collect()` that always
// returns a whole one. Collectors are created once by the agent service and called only from its collection queue.

#include <concepts>

template <class C>
concept Collectable = requires(C& collector)
{
    typename C::Output;
    {
        collector.collect()
        } -> std::same_as<typename C::Output>;
};
