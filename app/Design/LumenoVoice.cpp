/*
 * Turns the loose values QML hands over (tone names, an optional flag, a list of run objects) into
 * typed ones and derives a card's wash, owl and rich text from them. The QML-facing functions only
 * convert and delegate to the namespace's functions, which keep no state. The shimmer item stands
 * apart: its setters ask for a repaint, and painting masks a moving gradient with the text's
 * letters.
 */
#include "LumenoVoice.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace LumenoVoice {
QString washOf(Tone tone)
{
    switch (tone) {
    case Tone::proposal: return QStringLiteral("amber");
    case Tone::confirm: return QStringLiteral("good");
    case Tone::alert: return QStringLiteral("alert");
    }
    return QStringLiteral("amber");
}

// A set flag overrides the tone; an unset one shows the owl for a proposal only. So an alert has
// no owl when unset and a wide-eyed one when the flag is true.
Owl owlOf(Tone tone, std::optional<bool> showsOwl)
{
    if (!showsOwl) return tone == Tone::proposal ? Owl{true, QStringLiteral("normal")} : Owl{};
    if (!*showsOwl) return {};
    return {true, tone == Tone::alert ? QStringLiteral("wide") : QStringLiteral("normal")};
}

QString styledMessage(const QList<Run>& runs)
{
    QString styled;
    for (const Run& run : runs) {
        // Line breaks survive the escaping as breaks.
        const QString escaped = run.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        // Escaping comes before the tags are added; the other way round, the tags themselves would
        // show as text.
        QString piece = run.bold ? QStringLiteral("<b>") + escaped + QStringLiteral("</b>") : escaped;
        if (run.colour.isValid())
            piece = QStringLiteral("<font color=\"%1\">").arg(run.colour.name()) + piece + QStringLiteral("</font>");
        styled += piece;
    }
    return styled;
}
}  // namespace LumenoVoice

namespace {
LumenoVoice::Tone toneOf(const QString& tone)
{
    if (tone == u"confirm") return LumenoVoice::Tone::confirm;
    if (tone == u"alert") return LumenoVoice::Tone::alert;
    return LumenoVoice::Tone::proposal;
}
// Only a real bool counts as set; toBool alone would also read an answer into a number or a
// string.
std::optional<bool> optionalBool(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<bool>()) return value.toBool();
    return std::nullopt;
}
}  // namespace

QString LumenoVoiceValues::wash(const QString& tone) { return LumenoVoice::washOf(toneOf(tone)); }
bool LumenoVoiceValues::showsOwl(const QString& tone, const QVariant& showsOwl)
{
    return LumenoVoice::owlOf(toneOf(tone), optionalBool(showsOwl)).shown;
}
QString LumenoVoiceValues::owlMood(const QString& tone, const QVariant& showsOwl)
{
    const LumenoVoice::Owl owl = LumenoVoice::owlOf(toneOf(tone), optionalBool(showsOwl));
    return owl.shown ? owl.mood : QStringLiteral("normal");
}
QString LumenoVoiceValues::message(const QVariantList& runs)
{
    QList<LumenoVoice::Run> list;
    for (const QVariant& run : runs) {
        const QVariantMap map = run.toMap();
        // An absent colour and a string that names no colour both end as an invalid QColor, which
        // leaves the run uncoloured.
        const QVariant colour = map.value(QStringLiteral("colour"));
        list.push_back({map.value(QStringLiteral("text")).toString(), map.value(QStringLiteral("bold")).toBool(),
                        !colour.isValid()                                     ? QColor()
                        : colour.metaType() == QMetaType::fromType<QString>() ? QColor(colour.toString())
                                                                              : colour.value<QColor>()});
    }
    return LumenoVoice::styledMessage(list);
}

LumenoShimmerBand::LumenoShimmerBand(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void LumenoShimmerBand::setText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    emit changed();
    update();
}
void LumenoShimmerBand::setFont(const QFont& font)
{
    if (font == m_font) return;
    m_font = font;
    emit changed();
    update();
}
void LumenoShimmerBand::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    emit changed();
    update();
}
void LumenoShimmerBand::setPhase(double phase)
{
    if (phase == m_phase) return;
    m_phase = phase;
    emit changed();
    update();
}

void LumenoShimmerBand::paint(QPainter* painter)
{
    const double w = width();
    if (w <= 0 || m_text.isEmpty()) return;
    // The letters first, then the band kept only where they are.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_font);
    // SourceIn scales the band by the alpha already drawn, so the pen must be opaque; its black
    // never shows.
    painter->setPen(Qt::black);
    const QFontMetricsF metrics(m_font);
    painter->drawText(QPointF(0, metrics.ascent()), m_text);
    painter->setCompositionMode(QPainter::CompositionMode_SourceIn);
    // Phase -1 puts the band from -1.6 w to -w, left of the text; 0 puts it from 0 to 0.6 w; 1
    // starts it at 1.6 w, past the right edge.
    const double left = m_phase * w * 1.6;
    QLinearGradient band(QPointF(left, 0), QPointF(left + 0.6 * w, 0));
    QColor clear = m_color;
    clear.setAlpha(0);
    band.setColorAt(0, clear);
    band.setColorAt(0.5, m_color);
    band.setColorAt(1, clear);
    // The fill covers the whole item: the gradient's clear ends extend past the band and wipe the
    // black letters there.
    painter->fillRect(QRectF(0, 0, w, height()), band);
}

#include "moc_LumenoVoice.cpp"
