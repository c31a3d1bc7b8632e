/*
 * Keeps a set of names in the settings by reading the whole array, changing the set in memory and
 * writing the whole array back through store(), so nothing is cached between calls.
 */
#include "ProcessLearningStore.h"

#include "Defaults/Defaults.h"

#include <algorithm>
#include <string>
#include <vector>

QSet<QString> ProcessLearningStore::knownNormal() const
{
    QSet<QString> names;
    for (const std::string& name : m_defaults.stringArrayValue(kKey).value_or(std::vector<std::string>{}))
        names.insert(QString::fromStdString(name));
    return names;
}

QSet<QString> ProcessLearningStore::markNormal(const QString& name)
{
    QSet<QString> names = knownNormal();
    names.insert(name.toLower());
    store(names);
    return names;
}

QSet<QString> ProcessLearningStore::forget(const QString& name)
{
    QSet<QString> names = knownNormal();
    // Lower-cased in the same way as in markNormal(), or "Foo" would not remove the stored "foo";
    // a name that is not stored removes nothing.
    names.remove(name.toLower());
    store(names);
    return names;
}

void ProcessLearningStore::store(const QSet<QString>& names)
{
    // Any order would do; a sorted array keeps the settings file stable from one write to the next.
    std::vector<std::string> array;
    array.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) array.push_back(name.toStdString());
    std::sort(array.begin(), array.end());
    m_defaults.setStringArray(kKey, array);
}
