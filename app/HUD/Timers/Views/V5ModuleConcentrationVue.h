#pragma once
// What the focus start module's QML binds to: the cards, chips, start button and chime switch of
// V5ModuleConcentration, kept across the controller's new values with the choice the user picked, and its gestures
// forwarded as signals. Methods cross as their stored names ("pomodoro"...), choices as maps
// {sorte: "seance" | "minuteur", methode, duree}.

#include "V5ModuleConcentration.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <optional>
#include <vector>

class V5ModuleConcentrationVue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString methode READ methode WRITE setMethode NOTIFY entreesChanged)
    Q_PROPERTY(QList<double> dureesDuMinuteur READ dureesDuMinuteur WRITE setDureesDuMinuteur NOTIFY entreesChanged)
    Q_PROPERTY(bool sonActif READ sonActif WRITE setSonActif NOTIFY entreesChanged)
    // {travail, pauseCourte, pauseLongue, avantLaLongue}; a missing key keeps its default.
    Q_PROPERTY(QVariantMap reglagePerso READ reglagePerso WRITE setReglagePerso NOTIFY entreesChanged)

    Q_PROPERTY(QVariantList cartes READ cartes NOTIFY presentationChanged)
    Q_PROPERTY(QVariantList pastilles READ pastilles NOTIFY presentationChanged)
    Q_PROPERTY(QString texteDuDepart READ texteDuDepart NOTIFY presentationChanged)
    Q_PROPERTY(bool departAgit READ departAgit NOTIFY presentationChanged)
    Q_PROPERTY(QVariantMap interrupteur READ interrupteur NOTIFY presentationChanged)
    Q_PROPERTY(int methodesOffertes READ methodesOffertes CONSTANT)

    Q_PROPERTY(int glyphe READ glyphe CONSTANT)
    Q_PROPERTY(QFont titreDeCarte READ titreDeCarte CONSTANT)
    Q_PROPERTY(QFont sousTitreDeCarte READ sousTitreDeCarte CONSTANT)
    Q_PROPERTY(QFont texteDePastille READ texteDePastille CONSTANT)
    Q_PROPERTY(QFont etiquetteDeSection READ etiquetteDeSection CONSTANT)

public:
    explicit V5ModuleConcentrationVue(QObject* parent = nullptr);

    QString methode() const;
    void setMethode(const QString& methode);
    QList<double> dureesDuMinuteur() const;
    void setDureesDuMinuteur(const QList<double>& durees);
    bool sonActif() const { return m_sonActif; }
    void setSonActif(bool actif);
    QVariantMap reglagePerso() const;
    void setReglagePerso(const QVariantMap& reglage);

    QVariantList cartes() const;
    QVariantList pastilles() const;
    QString texteDuDepart() const { return m_module.texteDuDepart(); }
    bool departAgit() const { return m_module.departAgit(); }
    QVariantMap interrupteur() const;
    int methodesOffertes() const { return V5ModuleConcentration::kMethodesOffertes; }

    static int glyphe();                // the summary tile's icon
    static QFont titreDeCarte();        // notch font, 15, semibold
    static QFont sousTitreDeCarte();    // notch font, 11, medium
    static QFont texteDePastille();     // notch font, 12, semibold: chips and the start button
    static QFont etiquetteDeSection();  // the label face, upper case and tracked

    Q_INVOKABLE static double largeurDeLaPause(double travail, double pause, double largeur);
    static QVariantMap enCarte(const V5DepartDeConcentration& choix);

    Q_INVOKABLE void toucherLaCarte(const QString& methode);
    Q_INVOKABLE void toucherLaPastille(double secondes);
    Q_INVOKABLE void demarrer();
    Q_INVOKABLE void basculerLeSon();

signals:
    void entreesChanged();
    void presentationChanged();
    void surMethode(const QString& methode);
    void surDepart(const QVariantMap& choix);
    void surSon(bool actif);

private:
    void reconstruire();
    void emettre();

    V5MethodeDeConcentration m_methode = V5MethodeDeConcentration::pomodoro;
    V5MinuteurDurees m_durees = V5MinuteurDurees::parDefaut;
    bool m_sonActif = true;
    V5PomodoroReglage m_perso;
    V5ModuleConcentration m_module;
    std::vector<std::function<void()>> m_aEmettre;
};
