#pragma once
// What the metric readout and the unknown-value text show and announce. An unknown value is drawn as a dash with
// its reason in words, never as a number, and drops the unit and the context meant for a measured value.

#include <QString>

#include <optional>

struct V5MetricReadout {
    // Either a measured value, already formatted, or an unknown one with the reason in words.
    struct Value {
        bool isMeasured = false;
        QString text;  // the formatted value, or the reason
        static Value measured(QString formatted) { return {true, std::move(formatted)}; }
        static Value unknown(QString reason) { return {false, std::move(reason)}; }
        friend bool operator==(const Value&, const Value&) = default;
    };

    Value value;
    std::optional<QString> unit;
    std::optional<QString> context;

    static QString unknownMark();               // "—"
    QString shownValue() const;                 // the measured text, or the dash
    bool showsUnit() const;                     // measured and a unit given
    std::optional<QString> secondLine() const;  // the reason, or the context of a measured value
    // "Non mesuré : <reason>", or "<value>[ <unit>][, <context>]".
    QString accessibilityLabel() const;

    friend bool operator==(const V5MetricReadout&, const V5MetricReadout&) = default;
};

// The reason alone, where a readout has no room; it is also the pointer's tooltip.
struct V5UnknownValue {
    QString reason;
    QString accessibilityLabel() const;  // "Non mesuré : <reason>"
};
