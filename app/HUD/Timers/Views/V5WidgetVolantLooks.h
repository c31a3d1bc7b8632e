#pragma once
// The faces of the floating countdown and focus windows, as their views bind to them.

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class V5WidgetVolantLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont nombreLibre READ nombreLibre CONSTANT)
    Q_PROPERTY(QFont nombreEpingle READ nombreEpingle CONSTANT)
    Q_PROPERTY(QFont statut READ statut CONSTANT)
    Q_PROPERTY(QFont legende READ legende CONSTANT)
    Q_PROPERTY(QFont libelle READ libelle CONSTANT)
    Q_PROPERTY(QFont bouton READ bouton CONSTANT)
    Q_PROPERTY(QFont termine READ termine CONSTANT)
    Q_PROPERTY(QFont symbolePetit READ symbolePetit CONSTANT)
    Q_PROPERTY(QFont symboleMoyen READ symboleMoyen CONSTANT)
    Q_PROPERTY(QFont symboleGrand READ symboleGrand CONSTANT)

public:
    using QObject::QObject;

    QFont nombreLibre() const;    // the free window's figure, 34 points
    QFont nombreEpingle() const;  // the pinned one's, 24 points
    QFont statut() const;         // the free countdown's status line, spaced out
    QFont legende() const;        // the pinned countdown's total length
    QFont libelle() const;        // the focus window's phase words, in the case they are written
    QFont bouton() const;
    QFont termine() const;       // "Terminé" without a caption, 17 points
    QFont symbolePetit() const;  // symbols as tall as 9-point text
    QFont symboleMoyen() const;  // 11 points
    QFont symboleGrand() const;  // 17 points
    Q_INVOKABLE QString symbole(const QString& nom) const;
};
