/*
 * Keeps the accepted identifiers in one ordered set, read from the defaults by the constructor.
 * Every change takes the same path: alter the set, stop if nothing changed, write the whole set
 * back, then signal, so a listener that reads the defaults finds the new value there.
 */
#include "Security/SecurityDismissals.h"

#include "Defaults/Defaults.h"

#include <vector>

SecurityDismissals::SecurityDismissals(Defaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    // Building a set from the stored array also sorts it and drops duplicates, whatever order it
    // was written in.
    if (const auto stored = m_defaults.stringArrayValue(kDefaultsKey)) m_ids.insert(stored->begin(), stored->end());
}

QStringList SecurityDismissals::ids() const
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(m_ids.size()));
    for (const std::string& id : m_ids) list.append(QString::fromStdString(id));
    return list;
}

std::optional<QString> SecurityDismissals::family(const QString& id)
{
    for (const QStringView piece : QStringView(id).split(u':', Qt::SkipEmptyParts)) return piece.toString();
    return std::nullopt;
}

void SecurityDismissals::dismiss(const QString& id)
{
    if (!m_ids.insert(id.toStdString()).second) return;
    persist();
    emit idsChanged();
}

void SecurityDismissals::restore(const QString& id)
{
    if (m_ids.erase(id.toStdString()) == 0) return;
    persist();
    emit idsChanged();
}

void SecurityDismissals::purge(const QSet<QString>& current)
{
    QSet<QString> families;
    std::set<std::string> kept;
    for (const QString& id : current) {
        if (const auto name = family(id)) families.insert(*name);
        kept.insert(id.toStdString());
    }
    const auto stale = [&](const std::string& id) {
        // An identifier without a family is never stale. With "port:22" accepted, a current
        // "port:80" drops it, while an empty `current` drops nothing.
        const auto name = family(QString::fromStdString(id));
        return name && families.contains(*name) && !kept.contains(id);
    };
    if (std::erase_if(m_ids, stale) == 0) return;
    persist();
    emit idsChanged();
}

void SecurityDismissals::persist()
{
    m_defaults.setStringArray(kDefaultsKey, std::vector<std::string>(m_ids.begin(), m_ids.end()));
}
