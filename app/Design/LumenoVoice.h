#pragma once
// The persona's voice cards: the regard card's wash by tone, whether it shows the owl and in which mood, and its
// message written as styled text from runs whose characters are never read as markup; and the shimmer sentence's
// band, painted through its letters.

#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace LumenoVoice {
enum class Tone { proposal, confirm, alert };
// "amber", "good" or "alert", the wash the card wears.
QString washOf(Tone tone);
struct Owl {
    bool shown = false;
    QString mood;  // "normal" or "wide"
    friend bool operator==(const Owl&, const Owl&) = default;
};
Owl owlOf(Tone tone, std::optional<bool> showsOwl);
struct Run {
    QString text;
    bool bold = false;
    QColor colour;  // invalid: the card's own
};
// Each run escaped, the bold ones between <b> and </b>, a coloured one in its colour.
QString styledMessage(const QList<Run>& runs);
}  // namespace LumenoVoice

// What the regard card binds to.
class LumenoVoiceValues : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LumenoVoice)
    QML_SINGLETON
public:
    using QObject::QObject;
    // Tone "proposal", "confirm" or "alert"; `showsOwl` true, false, or anything else for unset.
    Q_INVOKABLE static QString wash(const QString& tone);
    Q_INVOKABLE static bool showsOwl(const QString& tone, const QVariant& showsOwl);
    Q_INVOKABLE static QString owlMood(const QString& tone, const QVariant& showsOwl);
    // Runs as a list of {text, bold, colour} objects (colour optional).
    Q_INVOKABLE static QString message(const QVariantList& runs);
};

// The shimmer's light: a band 0.6 of the text's width, clear to `color` to clear, moved by phase × width × 1.6,
// seen only through the letters of `text` set in `font`.
class LumenoShimmerBand : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY changed)
public:
    explicit LumenoShimmerBand(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double phase() const { return m_phase; }
    void setPhase(double phase);

signals:
    void changed();

private:
    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    double m_phase = -1;
};
