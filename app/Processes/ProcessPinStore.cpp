/*
 * Holds the pinned ids in memory only during a call; the settings array is the lasting copy,
 * rewritten whole by toggle().
 */
#include "ProcessPinStore.h"

#include "Defaults/Defaults.h"

#include <algorithm>
#include <vector>

QSet<QString> ProcessPinStore::pins() const
{
    QSet<QString> ids;
    for (const std::string& id : m_defaults.stringArrayValue(m_key).value_or(std::vector<std::string>{}))
        ids.insert(QString::fromStdString(id));
    return ids;
}

QSet<QString> ProcessPinStore::toggle(const QString& groupId)
{
    QSet<QString> ids = pins();
    // remove() tells whether the id was there, so its answer decides between unpinning and
    // pinning.
    if (!ids.remove(groupId)) ids.insert(groupId);
    // Ascending text order: UTF-8 bytes compare in code-point order.
    std::vector<std::string> array;
    array.reserve(static_cast<std::size_t>(ids.size()));
    for (const QString& id : ids) array.push_back(id.toStdString());
    std::sort(array.begin(), array.end());
    m_defaults.setStringArray(m_key, array);
    return ids;
}
