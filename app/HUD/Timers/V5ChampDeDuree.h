#pragma once
// The typed-duration field: a few digits of minutes that start a countdown from the notch panel. The rules (what a
// change keeps, how the text reads, what a launch or Escape does and in which order) live here so the view only
// forwards its edits, focus changes and keys.

#include <QString>

#include <functional>
#include <optional>

class V5ChampDeDuree {
public:
    static constexpr int kChiffresAuPlus = 3;
    static constexpr double kSecondesAuPlus = 43200;  // twelve hours

    V5ChampDeDuree(std::function<void(double)> surLancer, std::function<void(bool)> surSaisie);

    // Of a text: the user-perceived characters whose first code point has a Unicode numeric type, in order, the
    // first three.
    static QString filtrer(const QString& texte);
    // Whole minutes of a non-empty text of ASCII digits, when at least 1.
    static std::optional<int> minutes(const QString& texte);
    // Minutes as seconds, at most twelve hours.
    static double secondes(int minutes);

    const QString& saisieDuree() const { return m_saisieDuree; }
    bool saisieActive() const { return m_saisieActive; }

    // An edit of the text: the text as the change rule leaves it.
    void changerLeTexte(const QString& texte);
    // The field took or lost the focus; reports a change only.
    void changerLeFocus(bool actif);
    // Return, or the launch button.
    void lancerLaSaisie();
    // Escape while typing.
    void annuler();

    // The launch button is shown while the text reads as minutes.
    bool boutonVisible() const { return minutes(m_saisieDuree).has_value(); }
    // "Lancer 5 minutes"; empty without minutes.
    QString libelleDuBouton() const;

private:
    void quitterLaSaisie();

    std::function<void(double)> m_surLancer;
    std::function<void(bool)> m_surSaisie;
    QString m_saisieDuree;
    bool m_saisieActive = false;
};
