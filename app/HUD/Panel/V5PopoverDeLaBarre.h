#pragma once
// What the menu-bar popover draws: the record of its content (the score and its status, the verdict, the measure
// rows with their detail lines and page) and the view's own rules: the status colours, read dark because the
// popover always is, what screen readers read of a row, and which row is unfolded. Plain values.

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

struct V5LigneDuPopover {
    Q_GADGET
    Q_PROPERTY(QString nom MEMBER nom CONSTANT)
    Q_PROPERTY(QString valeur MEMBER valeur CONSTANT)
public:
    QString nom;
    QString valeur;  // may be empty
    friend bool operator==(const V5LigneDuPopover&, const V5LigneDuPopover&) = default;
};

struct V5ModuleDuPopover {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString titre MEMBER titre CONSTANT)
    Q_PROPERTY(QString valeur MEMBER valeur CONSTANT)
    Q_PROPERTY(QString unite MEMBER unite CONSTANT)
    Q_PROPERTY(QString pageOuVide READ pageOuVide CONSTANT)
public:
    QString id;  // "cpu", "mem", "disque", "reseau", "temp", "batterie": identity and key of the unfolded row
    QString titre;
    V5Icon icone = V5Icon::measureCPU;
    QString valeur;
    QString unite;  // empty for none
    V5Status severite = V5Status::unknown;
    std::vector<V5LigneDuPopover> lignes;
    std::optional<QString> page;  // a main-window page offered by the detail's button

    QString pageOuVide() const { return page.value_or(QString()); }
    friend bool operator==(const V5ModuleDuPopover&, const V5ModuleDuPopover&) = default;
};

struct V5ContenuDuPopover {
    Q_GADGET
    Q_PROPERTY(QString verdict MEMBER verdict CONSTANT)
public:
    using Module = V5ModuleDuPopover;
    using Ligne = V5LigneDuPopover;

    std::optional<int> note;                // 0…100 as the window shows it; absent without a score
    V5Status severite = V5Status::unknown;  // the window's status of that score
    QString verdict;                        // the window's verdict title
    std::vector<Module> modules;            // empty without a fresh sample

    friend bool operator==(const V5ContenuDuPopover&, const V5ContenuDuPopover&) = default;
};

namespace V5PopoverDeLaBarre {

inline constexpr double kLargeur = 300;
inline constexpr int kDureeDuDepli = 220;  // milliseconds, on the (0.2, 0.8)(0.2, 1.0) curve

// The status colour as the dark popover draws its rows.
QColor teinte(V5Status severite);
// The score's colour: the window's tone of its status, dark.
QColor couleurDeLaNote(V5Status severite);
// Title, ", ", figure, " ", unit.
QString libelleAccessible(const V5ModuleDuPopover& module);
QString valeurAccessible(bool deplie);  // "déplié" or "replié"

// The row unfolded after pressing `id`: none when it was the unfolded one, else `id` (one row at most).
std::optional<QString> apresPression(const std::optional<QString>& ouvert, const QString& id);
// At first appearance, with none unfolded, the initial one.
std::optional<QString> aLApparition(const std::optional<QString>& ouvert, const std::optional<QString>& initial);

// The record for the view: {note (a number or undefined), couleurDeLaNote, verdict, modules: [{id, titre, glyphe (the
// icon's text), valeur, unite, couleur, libelle, lignes: [{nom, valeur}], page ("" for none)}]}.
QVariantMap pourLaVue(const V5ContenuDuPopover& contenu);

}  // namespace V5PopoverDeLaBarre
