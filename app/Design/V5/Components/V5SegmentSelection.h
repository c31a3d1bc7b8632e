#pragma once
// The segmented control's memory of what the user tapped: which option is chosen for the caller's selection, and
// whether the indicator's next move glides (a tap asked for it) or jumps (the selection changed from outside, or
// Reduce Motion is on). The selection stays the caller's: a tap only asks for it through selectionRequested().
// Main thread only.

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

class V5SegmentSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each option is a map with a "tag" (any value) and a "label"; tags are distinct.
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariant selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY chosenIndexChanged)  // -1: the selection matches no option
    // Whether the move to the current chosen option glides; it changes before chosenIndex does.
    Q_PROPERTY(bool glides READ glides NOTIFY glidesChanged)

public:
    using QObject::QObject;

    QVariantList options() const { return m_options; }
    void setOptions(const QVariantList& options);
    QVariant selection() const { return m_selection; }
    void setSelection(const QVariant& selection);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    int chosenIndex() const { return m_chosenIndex; }
    bool glides() const { return m_glides; }

    // A tap on the option at `index`: nothing on the chosen option or outside the list; otherwise asks for its tag.
    Q_INVOKABLE void tap(int index);

signals:
    void optionsChanged();
    void selectionChanged();
    void reduceMotionChanged();
    void chosenIndexChanged();
    void glidesChanged();
    void selectionRequested(const QVariant& tag);

private:
    QVariant tagAt(int index) const;
    int indexOf(const QVariant& tag) const;
    void choose(int index, bool glides);

    QVariantList m_options;
    QVariant m_selection;
    bool m_reduceMotion = false;
    int m_chosenIndex = -1;
    bool m_glides = false;
    std::optional<QVariant> m_tapped;  // asked for by a tap whose glide is still to come
};
