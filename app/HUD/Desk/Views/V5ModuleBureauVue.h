#pragma once
// What the desk module's QML binds to: the composition it is given (eight widget numbers, -1 for an empty slot),
// its edit mode, and its own view state (the designated slot and the slot under a drag), with the rules of
// V5GrilleDuBureau over them. Gestures leave only through the signals; the owner changes the composition.

#include "V5GrilleDuBureau.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

class V5ModeleDuBureau;

class V5ModuleBureauVue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList emplacements READ emplacements WRITE setEmplacements NOTIFY changed)
    Q_PROPERTY(bool enComposition READ enComposition WRITE setEnComposition NOTIFY changed)
    // The desk's data, for whether a tile's key reading is there.
    Q_PROPERTY(V5ModeleDuBureau* bureau READ bureau WRITE setBureau NOTIFY changed)
    Q_PROPERTY(QVariant caseDesignee READ caseDesignee NOTIFY changed)
    Q_PROPERTY(QVariant survole READ survole NOTIFY changed)
    Q_PROPERTY(QVariant cible READ cible NOTIFY changed)
    // [{brut, widget, titre, glyphe}] of the gallery's chips; empty with the full-desk sentence.
    Q_PROPERTY(QVariantList puces READ puces NOTIFY changed)
    Q_PROPERTY(QString phrase READ phrase NOTIFY changed)
    Q_PROPERTY(QString symboleDeRetrait READ symboleDeRetrait CONSTANT)
    Q_PROPERTY(QString symboleDePlace READ symboleDePlace CONSTANT)
    Q_PROPERTY(QFont policeDeRetrait READ policeDeRetrait CONSTANT)
    Q_PROPERTY(QFont policeDePlace READ policeDePlace CONSTANT)
    Q_PROPERTY(QFont policeDuTitre READ policeDuTitre CONSTANT)
    Q_PROPERTY(QFont policeDePuce READ policeDePuce CONSTANT)
    Q_PROPERTY(QFont policeDeLaPhrase READ policeDeLaPhrase CONSTANT)
    // The owl's sign, tinted like the other kinds' icons.
    Q_PROPERTY(QColor teinteDuSigne READ teinteDuSigne CONSTANT)

public:
    explicit V5ModuleBureauVue(QObject* parent = nullptr);

    static QVariantList versQml(const V5CompositionDuBureau& composition);
    // Numbers that name no kind leave their slot empty; the list is normalised like any composition.
    static V5CompositionDuBureau depuisQml(const QVariantList& emplacements);

    QVariantList emplacements() const { return versQml(m_composition); }
    void setEmplacements(const QVariantList& emplacements);
    const V5CompositionDuBureau& composition() const { return m_composition; }
    bool enComposition() const { return m_enComposition; }
    void setEnComposition(bool enComposition);
    V5ModeleDuBureau* bureau() const { return m_bureau; }
    void setBureau(V5ModeleDuBureau* bureau);
    QVariant caseDesignee() const { return m_caseDesignee ? QVariant(*m_caseDesignee) : QVariant(); }
    QVariant survole() const { return m_survole ? QVariant(*m_survole) : QVariant(); }
    QVariant cible() const;
    QVariantList puces() const;
    QString phrase() const;
    QString symboleDeRetrait() const;
    QString symboleDePlace() const;
    QFont policeDeRetrait() const;
    QFont policeDePlace() const;
    QFont policeDuTitre() const;
    QFont policeDePuce() const;
    QFont policeDeLaPhrase() const;
    QColor teinteDuSigne() const;

    // The kind in a slot, or -1.
    Q_INVOKABLE int widget(int emplacement) const;
    Q_INVOKABLE QString titre(int widget) const;
    Q_INVOKABLE QString titreCourt(int widget) const;
    Q_INVOKABLE int glyphe(int widget) const;
    // The owl's sign is the product's mark rather than a catalogue icon.
    Q_INVOKABLE bool filigrane(int widget) const;
    // The tile's body sits at the bottom; false: it is centred.
    Q_INVOKABLE bool enBas(int emplacement) const;
    // What a drag of the slot carries: its payload in edit mode when it is filled, else nothing.
    Q_INVOKABLE QString charge(int emplacement) const;
    Q_INVOKABLE QString libelleDeLaPlace(int emplacement) const;
    Q_INVOKABLE QString libelleDuRetrait(int emplacement) const;

    Q_INVOKABLE void toucher(int emplacement);
    Q_INVOKABLE void survoler(int emplacement);
    Q_INVOKABLE void quitter(int emplacement);
    Q_INVOKABLE bool deposer(const QStringList& textes, int cible);
    // A chip: its kind into the target slot, when there is one.
    Q_INVOKABLE void poser(int widget);
    Q_INVOKABLE void retirer(int emplacement);

signals:
    void changed();
    void surOuvrir(int module);
    void surPoser(int widget, int emplacement);
    void surRetirer(int emplacement);
    // A payload's number beyond an int saturates, so it stays outside the slots instead of wrapping onto one.
    void surDeplacer(int de, int vers);
    void surComposer();

private:
    bool aUneBatterie() const;
    V5CompositionDuBureau m_composition = V5CompositionDuBureau::parDefaut();
    bool m_enComposition = false;
    QPointer<V5ModeleDuBureau> m_bureau;
    std::optional<int> m_caseDesignee;
    std::optional<int> m_survole;
};
