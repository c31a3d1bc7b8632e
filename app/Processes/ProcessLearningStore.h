#pragma once
// The process names the user declared normal, kept under one user-defaults key as an array of lower-case names
// in no particular order. Every call reads the stored array first and writes it back, so stores sharing one
// Defaults stay consistent. An absent or unreadable array reads as empty. Thread: the Defaults' own.

#include <QSet>
#include <QString>

class Defaults;

class ProcessLearningStore {
public:
    static constexpr const char* kKey = "orvanel.knownNormalProcesses";

    explicit ProcessLearningStore(Defaults& defaults) : m_defaults(defaults) {}

    // The names stored now, lower-cased as stored.
    QSet<QString> knownNormal() const;
    // Each stores the lower-cased name added or removed and returns the stored set; the array is written back
    // even when nothing changed.
    QSet<QString> markNormal(const QString& name);
    QSet<QString> forget(const QString& name);

private:
    void store(const QSet<QString>& names);

    Defaults& m_defaults;
};
