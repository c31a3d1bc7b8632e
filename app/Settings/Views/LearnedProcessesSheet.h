#pragma once
// The process names the user declared normal, as the first-generation settings page's sheet lists them: distinct,
// sorted, capitalised for showing, each forgotten through the process learning store, or all at once by removing
// the key. Main thread only.

#include "Processes/ProcessLearningStore.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

class Defaults;

class LearnedProcessesSheet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY namesChanged)  // [{name, shown, tooltip, first}]
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY namesChanged)
public:
    explicit LearnedProcessesSheet(Defaults& defaults, QObject* parent = nullptr);

    const QStringList& names() const { return m_names; }
    QVariantList rows() const;
    bool isEmpty() const { return m_names.isEmpty(); }

    // Reads the stored names again.
    Q_INVOKABLE void load();
    // Takes `name`, as listed, off the store (every stored spelling of it) and off the list.
    Q_INVOKABLE void forget(const QString& name);
    // Removes the key altogether.
    Q_INVOKABLE void forgetAll();

signals:
    void namesChanged();

private:
    Defaults& m_defaults;
    ProcessLearningStore m_store;
    QStringList m_names;
};
