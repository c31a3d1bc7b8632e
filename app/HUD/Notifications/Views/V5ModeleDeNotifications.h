#pragma once
// The notifications module's state as its QML view reads it, with the lookups of an application's name and icon,
// and the view's values computed from it. Elapsed times are read on the clock given, the system's by default.

#include "V5IconeAjustee.h"
#include "V5NotificationsVue.h"

#include <QImage>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

#include <functional>
#include <map>
#include <optional>

class Clock;

class V5ModeleDeNotifications : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(V5FournisseurDIcones* icones READ icones CONSTANT)

public:
    explicit V5ModeleDeNotifications(QObject* parent = nullptr);
    void setEtat(V5EtatDesNotifications etat);
    void setNomDeLApplication(std::function<QString(const QString&)> nom);
    void setIconeDeLApplication(std::function<std::optional<QImage>(const QString&)> icone);
    // Whether an identifier names an application this desktop starts; asked once per identifier. None by default.
    void setOuvrable(std::function<bool(const QString&)> ouvrable);
    void setHorloge(const Clock& horloge);
    int revision() const { return m_revision; }
    V5FournisseurDIcones* icones() const { return m_icones; }

    // {vue: "attente" | "refus" | "vide" | "liste", vide, figure, legende, controle, lignes: [{id, application,
    // nom, ecoule, titre, corps, aide, ouvrable}]; icons come from `icones`, glyphe}.
    Q_INVOKABLE QVariantMap presentation(bool deploye) const;
    // Who keeps the hovered row once the pointer leaves `id`: nobody when it still held it.
    Q_INVOKABLE QVariant apresSortie(const QVariant& survolee, const QString& id) const;

signals:
    void changed();

private:
    V5EtatDesNotifications m_etat;
    std::function<QString(const QString&)> m_nom;
    std::function<bool(const QString&)> m_ouvrable;
    mutable std::map<QString, bool> m_ouvrables;
    V5FournisseurDIcones* m_icones;
    const Clock* m_horloge;
    int m_revision = 0;
};
