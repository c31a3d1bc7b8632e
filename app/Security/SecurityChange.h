#pragma once
// One thing that became worse or better since the reference snapshot, as the French sentence the pages show.
// A plain value; never stored.

#include <QString>

#include <optional>

struct SecurityChange {
    // Raw value: the case name.
    enum class Kind { gainedAccess, lostAccess, postureWorse, postureBetter, startup, profile, hosts };
    static QString rawValue(Kind kind);
    static std::optional<Kind> kindFromRaw(const QString& raw);  // nothing for any other text

    QString id;  // unique within one list: "hyg-<check>", "tcc+<client>", "tcc-<client>", "startup", ...
    Kind kind = Kind::postureWorse;
    QString text;
    int severity = 0;  // 1 for a change for the worse, else 0; higher sorts first

    friend bool operator==(const SecurityChange&, const SecurityChange&) = default;
};
