#pragma once
// The rows and section state of the developer cockpit. Every row carries an id made when the row is built (a scan,
// an agent reply, a read of the cache); it is the row's identity in a list, never stored and never compared: two
// rows are equal when their values are.

#include "Date.h"

#include <QRandomGenerator>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>

// A fresh row id: a random (version 4) UUID drawn from the program's generator. The system's source that
// QUuid::createUuid() asks costs microseconds a call on some machines, and one listing makes a thousand rows.
inline QUuid newRowId()
{
    std::array<quint32, 4> words;
    QRandomGenerator::global()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    std::array<char, 16> bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The state of one of the cockpit's four sections. The two failure cases carry a French text.
struct SectionState {
    enum class Kind { permissionDenied, error, idle, loading, ready };
    Kind kind = Kind::idle;
    QString text;  // permissionDenied and error only

    static SectionState permissionDenied(QString text) { return {Kind::permissionDenied, std::move(text)}; }
    static SectionState error(QString text) { return {Kind::error, std::move(text)}; }
    static SectionState idle() { return {Kind::idle, {}}; }
    static SectionState loading() { return {Kind::loading, {}}; }
    static SectionState ready() { return {Kind::ready, {}}; }

    // Finished, one way or the other.
    bool isSettled() const { return kind == Kind::ready || kind == Kind::error || kind == Kind::permissionDenied; }

    // The same case and, for the two failure cases, the same text.
    friend bool operator==(const SectionState& a, const SectionState& b)
    {
        if (a.kind != b.kind) return false;
        return (a.kind != Kind::permissionDenied && a.kind != Kind::error) || a.text == b.text;
    }
};

struct PortEntry {
    enum class ServiceKind { system, dev, info, suspicious, unknown };

    QUuid id = newRowId();
    std::int64_t port = 0;
    QString processName;   // as the source gives it (lsof's command column, or the agent's record)
    std::int64_t pid = 0;  // 0 when the source gives none that parses
    QString proto;         // "TCP" from the local scan
    std::optional<QString> serviceName;
    std::optional<QString> serviceDescription;
    ServiceKind serviceKind = ServiceKind::unknown;
    std::optional<QString> processHumanName;
    std::optional<QString> processDescription;
    bool isAppleSystem = false;  // the process is a component of the operating system

    // The case name, as the cache stores it.
    static QString toString(ServiceKind kind);
    // Exactly "system", "dev", "info" or "suspicious" give that case; any other text, whatever its letter case, is
    // `unknown`.
    static ServiceKind serviceKindFromString(const QString& text);

    friend bool operator==(const PortEntry& a, const PortEntry& b)
    {
        return a.port == b.port && a.processName == b.processName && a.pid == b.pid && a.proto == b.proto &&
               a.serviceName == b.serviceName && a.serviceDescription == b.serviceDescription &&
               a.serviceKind == b.serviceKind && a.processHumanName == b.processHumanName &&
               a.processDescription == b.processDescription && a.isAppleSystem == b.isAppleSystem;
    }
};

struct ServiceEntry {
    QUuid id = newRowId();
    QString name;
    bool status = false;  // found and answering (or, for the SSH agent, running)
    QString detail;       // version or state text shown beside the name
    std::optional<QString> path;
    QString description;

    friend bool operator==(const ServiceEntry& a, const ServiceEntry& b)
    {
        return a.name == b.name && a.status == b.status && a.detail == b.detail && a.path == b.path &&
               a.description == b.description;
    }
};

struct DockerContainer {
    QUuid id = newRowId();
    QString name;
    QString status;  // "running" or "stopped" from the local scan; the agent's or the cache's text otherwise
    bool isRunning = false;

    friend bool operator==(const DockerContainer& a, const DockerContainer& b)
    {
        return a.name == b.name && a.status == b.status && a.isRunning == b.isRunning;
    }
};

struct GitRepo {
    QUuid id = newRowId();
    QString name;    // the working copy's folder name
    QString path;    // absolute path of the folder holding ".git"
    QString branch;  // "—" when the head cannot be read
    QString status;  // "dirty", "ahead", "clean", "unknown" when Git could not tell, "tooLarge" when not read
    std::optional<Date> lastCommitDate;
    std::optional<QString> language;
    std::optional<QString> framework;
    std::optional<QString> summary;

    friend bool operator==(const GitRepo& a, const GitRepo& b)
    {
        return a.name == b.name && a.path == b.path && a.branch == b.branch && a.status == b.status &&
               a.lastCommitDate == b.lastCommitDate && a.language == b.language && a.framework == b.framework &&
               a.summary == b.summary;
    }
};
