/*
 * Turns one connection into the texts of an inspector sheet and into a question for a local model.
 * The executable's path takes three steps: processToRead makes a usable number of the pid text,
 * the caller looks that process up, and executableText turns the record into the text that rows
 * places among the facts. Separately, about looks for a built-in description, and stateAfterAnswer
 * sorts the model's reply to prompt. Nothing is kept between calls.
 */
#include "Network/ConnectionInspector.h"

#include "Network/ConnectionExplainer.h"
#include "Network/EncryptionVerdict.h"
#include "PromptLine.h"
#include "WholeNumber.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace ConnectionInspector {

About about(const NetworkConnection& connection)
{
    std::optional<ConnectionDescriptor> descriptor = ConnectionExplainer::describeProcess(connection.processName);
    // The address is tried only when the program has no description, so a known program keeps its
    // own summary whatever host it talks to.
    if (!descriptor) descriptor = ConnectionExplainer::describeIP(connection.remoteIP);
    if (!descriptor) return About{.caption = u"À propos"_s};
    return About{
        .known = true,
        .isSystemService = descriptor->isSystemService,
        .symbol = descriptor->isSystemService ? u"gearshape.fill"_s : u"app.badge.fill"_s,
        .caption = descriptor->isSystemService ? u"Service système Linux"_s : u"À propos"_s,
        .summary = descriptor->summary,
    };
}

QString statusWording(NetworkConnection::Status status)
{
    switch (status) {
    case NetworkConnection::Status::listening: return u"En écoute"_s;
    case NetworkConnection::Status::closing: return u"Fermeture"_s;
    case NetworkConnection::Status::established: break;
    }
    return u"Établie"_s;
}

QList<FactRow> rows(const NetworkConnection& connection, const QString& executablePath)
{
    // The sheet shows the facts in this order, and only the final row has isLast set: a row added
    // at the end must take that flag over.
    return {
        {u"PID"_s, connection.pid, false, false},
        {u"Exécutable"_s, executablePath, true, false},
        {u"IP distante"_s, connection.remoteIP, true, false},
        {u"Port distant"_s, QString::number(connection.remotePort), true, false},
        {u"Protocole"_s, connection.proto, true, false},
        {u"Chiffrement"_s, EncryptionVerdict::inspectorWording(connection.encryption()), false, false},
        {u"État"_s, statusWording(connection.status), false, true},
    };
}

QString destination(const NetworkConnection& connection)
{
    return u"→ "_s + connection.remoteIP + u':' + QString::number(connection.remotePort);
}

std::optional<std::int64_t> readPid(const QString& text) { return parseWholeNumber(text); }

std::optional<std::int32_t> processToRead(const QString& pidText)
{
    const std::optional<std::int64_t> pid = readPid(pidText);
    // The range is checked before the cast, as narrowing a larger number would name another
    // process. "2147483647" passes; "0", "-5" and "2147483648" give nothing.
    if (!pid || *pid < 1 || *pid > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(*pid);
}

QString executableText(const std::optional<ProcessRecord>& record)
{
    if (!record) return kUnknownValue;
    const QString path = QString::fromStdString(record->path);
    // A record without a path reads the same as no record at all, so the row never shows an empty
    // value.
    return path.isEmpty() ? kUnknownValue : path;
}

bool mayAsk(const MLXEngineFacts& facts) { return facts.isLoaded(); }

QString prompt(const NetworkConnection& connection)
{
    // The adjacent literals join into one string before the suffix applies. The port is a number
    // and cannot hold a line break, so it alone goes in without oneLine.
    return u"Tu es Orvanel, assistant Linux local. L'utilisateur regarde une connexion réseau.\n"
           u"Explique en 1-2 phrases ce qu'est probablement le process, en français simple.\n"
           u"Si tu n'es pas sûr, dis-le franchement. N'invente jamais. Pas de markdown.\n\n"
           u"Process : "_s +
           PromptLine::oneLine(connection.processName) + u"\nIP distante : "_s +
           PromptLine::oneLine(connection.remoteIP) + u"\nPort : "_s + QString::number(connection.remotePort);
}

AIState stateAfterAnswer(const QString& answer) { return answer.trimmed().isEmpty() ? AIState::failed : AIState::done; }

}  // namespace ConnectionInspector
