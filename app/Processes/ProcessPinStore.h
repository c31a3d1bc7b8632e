#pragma once
// The process groups the user pinned to the top of the first-generation process page: group ids kept under one
// user-defaults key, stored sorted in ascending text order. Every call reads the stored array first and writes
// it back. An absent or unreadable array reads as empty. Thread: the Defaults' own.

#include <QSet>
#include <QString>

#include <string>

class Defaults;

class ProcessPinStore {
public:
    static constexpr const char* kPageKey = "orvanel.pinnedProcessGroups";  // the first-generation page's key

    ProcessPinStore(std::string key, Defaults& defaults) : m_key(std::move(key)), m_defaults(defaults) {}

    const std::string& key() const { return m_key; }
    QSet<QString> pins() const;
    // Unpins the id when pinned, pins it otherwise; stores and returns the new set.
    QSet<QString> toggle(const QString& groupId);

private:
    std::string m_key;
    Defaults& m_defaults;
};
