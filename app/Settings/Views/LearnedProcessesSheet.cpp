/*
 * Keeps a list of learned names in memory for the sheet, empty until load() is called, and applies
 * each removal both to the stored setting and to that list.
 */
#include "Settings/Views/LearnedProcessesSheet.h"

#include "Defaults/Defaults.h"
#include "Settings/Views/SettingsContentRules.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

LearnedProcessesSheet::LearnedProcessesSheet(Defaults& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_store(defaults)
{}

QVariantList LearnedProcessesSheet::rows() const
{
    // Built afresh at each read. "name" keeps the listed spelling, which is what forget() must be
    // given; "shown" is for display only.
    QVariantList rows;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QString shown = SettingsContentRules::capitalised(m_names[i]);
        rows.append(QVariantMap{{u"name"_s, m_names[i]},
                                {u"shown"_s, shown},
                                {u"tooltip"_s, u"Oublier « "_s + shown + u" »"_s},
                                {u"first"_s, i == 0}});
    }
    return rows;
}

void LearnedProcessesSheet::load()
{
    m_names = SettingsContentRules::learnedNames(m_defaults);
    emit namesChanged();
}

void LearnedProcessesSheet::forget(const QString& name)
{
    // An equivalent spelling left behind would still count once the sheet closes.
    const QStringList spellings = SettingsContentRules::storedSpellings(m_defaults, name);
    // With no stored spelling found, the store is still asked to forget the name as listed.
    if (spellings.isEmpty()) m_store.forget(name);
    for (const QString& spelling : spellings) m_store.forget(spelling);
    // The list is edited in place rather than read again, so changes made elsewhere appear only at
    // the next load().
    m_names.removeAll(name);
    emit namesChanged();
}

void LearnedProcessesSheet::forgetAll()
{
    m_defaults.remove(ProcessLearningStore::kKey);
    m_names.clear();
    emit namesChanged();
}
