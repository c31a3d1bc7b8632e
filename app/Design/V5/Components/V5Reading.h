#pragma once
// A figure ready to show, or the reason in words why there is none. An unknown reading is never drawn as a
// number: its owner shows a dash and the reason.

#include <QString>

#include <optional>

struct V5Reading {
    bool isMeasured = false;
    QString value;                // the formatted figure; empty when unknown
    std::optional<QString> unit;  // drawn small beside the figure
    QString reason;               // why there is no figure; empty when measured

    static V5Reading measured(QString value, std::optional<QString> unit = std::nullopt)
    {
        return {true, std::move(value), std::move(unit), {}};
    }
    static V5Reading unknown(QString reason) { return {false, {}, std::nullopt, std::move(reason)}; }

    friend bool operator==(const V5Reading&, const V5Reading&) = default;
};
