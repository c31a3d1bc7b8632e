#pragma once
// What the connection inspector shows of one connection, without a window: the about block (the built-in
// explainer's sentence, else the offer to ask the local model), the seven fact rows, the pid as the kernel's
// process table reads it, the question put to the model and whether the model may be asked at all. Pure over its
// arguments.

#include "AI/MLXEngine.h"
#include "Network/NetworkConnection.h"
#include "Proc/ProcessTable.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace ConnectionInspector {

inline constexpr int kMaxTokens = 160;
inline constexpr float kTemperature = 0.4F;

inline const QString kUnknownValue = QStringLiteral("—");
inline const QString kClose = QStringLiteral("Fermer");
inline const QString kUnknownProcess = QStringLiteral("Process inconnu du catalogue local.");
inline const QString kAsk = QStringLiteral("Demander à Orvanel AI");
inline const QString kThinking = QStringLiteral("Analyse locale par Qwen3…");
inline const QString kFailed = QStringLiteral("L'assistant local n'a pas pu répondre. Réessaie dans un instant.");
inline const QString kRetry = QStringLiteral("Réessayer");
inline const QString kNotLoaded =
    QStringLiteral("L'assistant local n'est pas encore chargé — ouvre l'assistant (la chouette) une fois pour "
                   "préparer le modèle, puis réessaie.");

enum class AIState { idle, loading, done, failed };

// The about block: the explainer's descriptor of the program, else of the address; neither gives the ask form.
struct About {
    bool known = false;
    bool isSystemService = false;
    QString symbol;   // "gearshape.fill" for a system service, "app.badge.fill" otherwise; empty in the ask form
    QString caption;  // as written; the sheet draws it in capitals
    QString summary;  // empty in the ask form
    friend bool operator==(const About&, const About&) = default;
};
About about(const NetworkConnection& connection);

struct FactRow {
    QString label, value;
    bool mono = false;
    bool isLast = false;
    friend bool operator==(const FactRow&, const FactRow&) = default;
};
// "PID", "Exécutable", "IP distante", "Port distant", "Protocole", "Chiffrement", "État", in that order.
QList<FactRow> rows(const NetworkConnection& connection, const QString& executablePath);
QString statusWording(NetworkConnection::Status status);
// "→ " then the address, a colon and the port.
QString destination(const NetworkConnection& connection);

// The pid text as a decimal integer: an optional sign, then digits only, within 64 bits.
std::optional<std::int64_t> readPid(const QString& text);
// The process to look up: a pid that reads and can name a running process (1 and above, within the kernel's
// range); nothing otherwise, and then nothing is read.
std::optional<std::int32_t> processToRead(const QString& pidText);
// The executable's path as the process table read it; "—" for a process gone or whose link is unreadable.
QString executableText(const std::optional<ProcessRecord>& record);

// Asked only when a model is in memory, or was loaded in this run and its last reload did not fail.
bool mayAsk(const MLXEngineFacts& facts);
// Three instruction lines, a blank line, then the name, the address and the port. The name and the address come
// from other programs and the network: each is put on one line, so neither can add a line of its own.
QString prompt(const NetworkConnection& connection);
// The state an answer leads to: an answer of white space only is a failure.
AIState stateAfterAnswer(const QString& answer);

}  // namespace ConnectionInspector
