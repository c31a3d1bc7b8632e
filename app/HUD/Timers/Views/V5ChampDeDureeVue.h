#pragma once
// What the typed-duration field's QML binds to: the text as the change rule leaves it, the focus as last reported,
// the launch button, and the field's two callbacks as signals, in the order V5ChampDeDuree makes them.

#include "V5ChampDeDuree.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <functional>
#include <vector>

class V5ChampDeDureeVue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString saisieDuree READ saisieDuree NOTIFY etatChanged)
    Q_PROPERTY(bool saisieActive READ saisieActive NOTIFY etatChanged)
    Q_PROPERTY(bool boutonVisible READ boutonVisible NOTIFY etatChanged)
    Q_PROPERTY(QString libelleDuBouton READ libelleDuBouton NOTIFY etatChanged)
    Q_PROPERTY(QFont police READ police CONSTANT)
    Q_PROPERTY(QFont symboleDuBouton READ symboleDuBouton CONSTANT)
    Q_PROPERTY(QString glypheDuBouton READ glypheDuBouton CONSTANT)

public:
    explicit V5ChampDeDureeVue(QObject* parent = nullptr);

    QString saisieDuree() const { return m_champ.saisieDuree(); }
    bool saisieActive() const { return m_champ.saisieActive(); }
    bool boutonVisible() const { return m_champ.boutonVisible(); }
    QString libelleDuBouton() const { return m_champ.libelleDuBouton(); }
    static QFont police();           // the body's strong face
    static QFont symboleDuBouton();  // the symbol font, as tall as that face
    static QString glypheDuBouton();

    // An edit of the field's text; the field then shows `saisieDuree`.
    Q_INVOKABLE void changerLeTexte(const QString& texte);
    Q_INVOKABLE void changerLeFocus(bool actif);
    Q_INVOKABLE void lancerLaSaisie();
    Q_INVOKABLE void annuler();

signals:
    void etatChanged();
    void surLancer(double secondes);
    void surSaisie(bool actif);

private:
    void apres(const QString& avant, bool actifAvant);

    V5ChampDeDuree m_champ;
    std::vector<std::function<void()>> m_aEmettre;
};
