#pragma once
// A span of time shared by the agenda and screen time: from debut to fin. The agenda reads it with the start
// included and the end excluded; screen time measures it and intersects spans.

#include "Date.h"

#include <algorithm>
#include <optional>

struct V5Intervalle {
    Date debut;
    Date fin;

    // A span whose end would come before its start has zero length.
    static V5Intervalle de(Date debut, Date fin) { return {debut, fin < debut ? debut : fin}; }
    double duree() const { return fin.secondsSinceReference() - debut.secondsSinceReference(); }
    // They share at least one instant (intervals that only touch meet).
    bool rencontre(const V5Intervalle& autre) const { return !(autre.fin < debut) && !(fin < autre.debut); }
    // The common part, zero-length when they only touch; none when they do not meet.
    std::optional<V5Intervalle> intersection(const V5Intervalle& autre) const
    {
        if (!rencontre(autre)) return std::nullopt;
        return V5Intervalle{std::max(debut, autre.debut), std::min(fin, autre.fin)};
    }
    friend bool operator==(const V5Intervalle&, const V5Intervalle&) = default;
};
