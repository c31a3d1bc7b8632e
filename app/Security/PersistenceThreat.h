#pragma once
// A startup item the security audit points out, and why: its program is gone, it runs from a place where no
// installed software lives, or it runs with administrator rights without a signature. A plain value; the startup
// entry's id identifies it in lists.

#include <QString>

#include <optional>

struct PersistenceThreat {
    // In this order, which is also the order of the audit's list. The raw value is the case name, "unsigned" for
    // unsignedCode.
    enum class Reason { orphan, anomalousPath, unsignedCode };
    static QString toString(Reason reason);
    static std::optional<Reason> reasonFromString(const QString& rawValue);  // exact raw values only

    QString id;
    QString name;
    Reason reason = Reason::orphan;
    std::optional<QString> programPath;  // as the startup entry stores it, letter case included
    bool needsAuth = false;
    bool togglable = false;  // whether the item may be switched off at all
    bool vendorGone = false;

    friend bool operator==(const PersistenceThreat&, const PersistenceThreat&) = default;
};
