#pragma once
// What the monitor module's QML binds to: the values of V5ApercuVue for the module built from its inputs, colours
// resolved for the appearance. The module is rebuilt, and its age measured on `horloge` (the system's clock when
// none is given), whenever an input changes. From QML: `sante` is a map {overall, cpuScore, memoryScore, diskScore,
// batteryScore, thermalScore, timestamp (seconds since 2001-01-01)} or nothing, the score the window shows;
// `severite` the window's status; `avis` the window's verdict {titre, detail, versProcessus}; each vital a map {titre,
// valeur, unite, fraction (a number; absent when not measured), severite (a V5Status), icone (a V5Icon)}.

#include "V5ApercuVue.h"
#include "V5ModuleApercu.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

class V5ModuleApercuVue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant sante READ sante WRITE setSante NOTIFY changed)
    Q_PROPERTY(int severite READ severite WRITE setSeverite NOTIFY changed)
    Q_PROPERTY(QVariant avis READ avis WRITE setAvis NOTIFY changed)
    Q_PROPERTY(QVariantList vitaux READ vitaux WRITE setVitaux NOTIFY changed)
    Q_PROPERTY(QString pourquoiRien READ pourquoiRien WRITE setPourquoiRien NOTIFY changed)
    Q_PROPERTY(QObject* horloge READ horloge WRITE setHorloge NOTIFY changed)
    Q_PROPERTY(bool sombre READ sombre WRITE setSombre NOTIFY changed)

    Q_PROPERTY(QString chiffre READ chiffre NOTIFY changed)
    Q_PROPERTY(QString valeurAccessible READ valeurAccessible NOTIFY changed)
    Q_PROPERTY(QColor teinte READ teinte NOTIFY changed)
    Q_PROPERTY(QList<double> remplissages READ remplissages NOTIFY changed)
    Q_PROPERTY(QString libelleDeRole READ libelleDeRole NOTIFY changed)
    Q_PROPERTY(bool peseeAgit READ peseeAgit NOTIFY changed)
    Q_PROPERTY(QVariantList mesures READ mesures NOTIFY changed)
    // The folded composition's dials, without captions but the disk's.
    Q_PROPERTY(QVariantList cadrans READ cadrans NOTIFY changed)
    // {glyphe, couleur, texte, police, cote, taille} of the weighed line, wide and compact.
    Q_PROPERTY(QVariantMap pesee READ pesee NOTIFY changed)
    Q_PROPERTY(QVariantMap peseeCompacte READ peseeCompacte NOTIFY changed)
    Q_PROPERTY(QString fraicheur READ fraicheur NOTIFY changed)
    Q_PROPERTY(QString fraicheurAccessible READ fraicheurAccessible NOTIFY changed)
    Q_PROPERTY(int glypheDeFraicheur READ glypheDeFraicheur CONSTANT)

    Q_PROPERTY(QFont etiquette READ etiquette CONSTANT)
    Q_PROPERTY(QFont titreDeMesure READ titreDeMesure CONSTANT)
    Q_PROPERTY(QFont uniteDeMesure READ uniteDeMesure CONSTANT)
    Q_PROPERTY(QFont valeurDeMesure READ valeurDeMesure CONSTANT)
    Q_PROPERTY(QFont valeurDeCadran READ valeurDeCadran CONSTANT)
    Q_PROPERTY(QFont motDuBouton READ motDuBouton CONSTANT)
    Q_PROPERTY(QFont texteDeFraicheur READ texteDeFraicheur CONSTANT)

public:
    explicit V5ModuleApercuVue(QObject* parent = nullptr);

    // The module a C++ owner built (its callbacks are not used: the view has its own).
    void setModule(V5ModuleApercu module);
    const V5ModuleApercu& module() const { return m_module; }

    QVariant sante() const { return V5ModuleApercu::carteDeSante(m_module.sante); }
    void setSante(const QVariant& sante);
    QVariant avis() const { return V5ModuleApercu::carteDAvis(m_module.avis); }
    void setAvis(const QVariant& avis);
    int severite() const { return int(m_module.severite); }
    void setSeverite(int severite);
    QVariantList vitaux() const;
    void setVitaux(const QVariantList& vitaux);
    QString pourquoiRien() const;
    void setPourquoiRien(const QString& pourquoiRien);
    QObject* horloge() const { return m_horloge; }
    void setHorloge(QObject* horloge);
    bool sombre() const { return m_sombre; }
    void setSombre(bool sombre);

    QString chiffre() const { return V5ApercuVue::chiffreDuScore(m_module); }
    QString valeurAccessible() const { return V5ApercuVue::valeurAccessibleDuScore(m_module); }
    QColor teinte() const;
    QList<double> remplissages() const { return V5ApercuVue::remplissagesDuMetre(m_module); }
    QString libelleDeRole() const { return m_module.libelleDeRole(); }
    // The verdict names what the processes page explains: the wide composition offers "Voir Processus".
    bool peseeAgit() const { return V5ApercuVue::montreProcessus(m_module, true); }
    QVariantList mesures() const;
    QString fraicheur() const;
    QString fraicheurAccessible() const;
    static int glypheDeFraicheur();

    static QFont etiquette();         // the label face, upper case, tracked 1.1
    static QFont titreDeMesure();     // notch font 11, regular: titles and captions
    static QFont uniteDeMesure();     // notch font 11, medium
    static QFont valeurDeMesure();    // dense metric, semibold
    static QFont valeurDeCadran();    // readout metric, semibold
    static QFont motDuBouton();       // notch font 11, semibold
    static QFont texteDeFraicheur();  // notch font 11, medium

    Q_INVOKABLE static bool estAmple(double hauteur) { return V5ApercuVue::estAmple(hauteur); }
    QVariantMap ligneDePesee(bool compact) const;
    QVariantMap pesee() const { return ligneDePesee(false); }
    QVariantMap peseeCompacte() const { return ligneDePesee(true); }
    QVariantList cadrans(bool avecLegende) const;
    QVariantList cadrans() const { return cadrans(false); }
    Q_INVOKABLE static QFont scoreAuCran(bool ample);

signals:
    void changed();

private:
    void rebatir();

    V5ModuleApercu m_module;
    QPointer<QObject> m_horloge;
    bool m_sombre = true;
};
