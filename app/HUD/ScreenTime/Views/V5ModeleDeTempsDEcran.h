#pragma once
// The screen-time module's inputs as its QML view reads them (today, yesterday's total, the icon lookup) and the
// view's values computed from them.

#include "V5IconeAjustee.h"
#include "V5TempsDEcranVue.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

class V5ModeleDeTempsDEcran : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(V5FournisseurDIcones* icones READ icones CONSTANT)

public:
    explicit V5ModeleDeTempsDEcran(QObject* parent = nullptr);
    void setJournee(V5JourneeDEcran journee);
    void setTotalDHier(std::optional<double> total);
    void setIconeDeLApplication(std::function<std::optional<QImage>(const QString&)> icone);
    int revision() const { return m_revision; }
    V5FournisseurDIcones* icones() const { return m_icones; }

    // {vide, mot, precision, glyphe, total, ecart, changements, voix, lignes: [{identifiant, nom, duree, part,
    // teinte, voix, avecIcone}]}; icons come from `icones`.
    Q_INVOKABLE QVariantMap presentation() const;
    // The distribution bar's segments [{largeur, teinte}] within `largeur`.
    Q_INVOKABLE QVariantList repartition(double largeur) const;
    Q_INVOKABLE double barreDeLigne(double part, double largeur) const;
    Q_INVOKABLE QFont total() const;  // 46 points, semibold, even digits
    Q_INVOKABLE QFont duree() const;  // 13 points, semibold, even digits

signals:
    void changed();

private:
    V5JourneeDEcran m_journee;
    std::optional<double> m_hier;
    V5FournisseurDIcones* m_icones;
    int m_revision = 0;
};
