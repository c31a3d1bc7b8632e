#pragma once
// What the account page's last four cards say: this computer's eight facts, the local data's size, retention,
// erase rule and confirmation texts, the outgoing flows' sentence and the application's engine. Pure functions,
// any thread; the readings of this machine are done by the caller.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace V5CompteCartes {

struct Fait {
    QString label;
    QString value;
    friend bool operator==(const Fait&, const Fait&) = default;
};

struct Machine {
    QString modelName;
    std::optional<QString> processorBrand;
    std::optional<int> physicalCores;
    std::optional<std::uint64_t> memoryBytes;  // written as every page writes the memory
    std::optional<std::int64_t> diskGB;
    QString osVersion;  // shown whole: this system's name and version
    std::optional<QString> uptime;
    std::optional<QString> language;
    QString timeZoneId;
    std::optional<QString> serialNumber;
    friend bool operator==(const Machine&, const Machine&) = default;
};

// The brand ("Processeur" when unreadable) and, with at least one core, " · N cœurs".
QString pucEtCoeurs(const std::optional<QString>& brand, std::optional<int> cores);
// The zone's last part, "_" read as spaces; a zone without "/" whole.
QString zonePlace(const QString& timeZoneId);
std::vector<Fait> faitsMachine(const Machine& machine);

struct Taille {
    bool isMeasured = false;
    QString figure;  // "< 1", "999", "1,0"
    QString unit;    // "Mo" or "Go"
    friend bool operator==(const Taille&, const Taille&) = default;
};
Taille taille(std::optional<std::int64_t> historyBytes);
QString tailleLegende(const Taille& taille);  // "Mo d’historique local"

// The retention in days of a stored choice (0, 1, 2; below 0 as 0, above 2 as 2).
int retentionDays(int historyRange);
std::vector<Fait> faitsDonnees(int historyRange, std::optional<std::int64_t> conversations);
bool peutEffacer(std::optional<std::int64_t> historyBytes, std::optional<std::int64_t> conversations);
QString sujetEffacement(std::optional<std::int64_t> historyBytes, std::optional<std::int64_t> conversations);
QString consequenceEffacement();

inline constexpr char16_t kEchecHistorique[] = u"l’historique de mesures";
inline constexpr char16_t kEchecConversations[] = u"les conversations";
// Empty without failures.
QString texteEchec(const std::vector<QString>& failures);

// The model's short name: its last "/" part, then its first two "-" parts.
QString modelShortName(const QString& modelId);
QString modelShortName();  // of the shipped model
QString poidsMoteur(std::optional<std::int64_t> modelBytes);
std::vector<Fait> faitsApplication(std::optional<std::int64_t> modelBytes);

}  // namespace V5CompteCartes
