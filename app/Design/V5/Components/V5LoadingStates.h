#pragma once
// Texts and choices of the empty state, the card loading placeholder, the long-loading block and the progress
// bar. None of them keeps state or a timer: they draw what their owner gives them.

#include "Design/V5/V5LoadProgress.h"

#include <QString>

#include <optional>

struct V5EmptyState {
    QString title;
    std::optional<QString> message;
    std::optional<QString> actionLabel;
    bool hasAction = false;

    // Only a caption together with an action makes a button; either alone shows none.
    bool showsButton() const { return actionLabel.has_value() && hasAction; }
};

struct V5CardLoading {
    QString what;
    QString accessibilityLabel() const;  // "Chargement : <what>"
};

struct V5LongLoading {
    QString what;
    V5LoadProgress progress;             // its `current` is never drawn: owners put the step into `what`
    QString accessibilityLabel() const;  // "<what>, <done> sur <total>"
};

struct V5Progress {
    // Nullopt when no fraction can be given, including one that is not a finite number: the bar is indeterminate.
    static std::optional<double> determinate(std::optional<double> fraction);
    // The fraction as a whole percentage, halves away from zero: 0.125 gives "13 %". Not clamped: a fraction
    // above 1 reads above 100.
    static QString percentText(double fraction);
};
