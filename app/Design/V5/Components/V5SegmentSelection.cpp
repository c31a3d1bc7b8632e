/*
 * Maps the caller's selection to an option index and works out whether the move there glides. A
 * tap moves no index: it asks for a tag, and the index follows when the caller writes that tag
 * back through setSelection. Index changes go through choose, which settles glides first.
 */
#include "V5SegmentSelection.h"

#include "Design/V5/Components/V5Segment.h"

#include <QVariantMap>

void V5SegmentSelection::setOptions(const QVariantList& options)
{
    if (options == m_options) return;
    m_options = options;
    emit optionsChanged();
    // The same selection may now sit at another index or match nothing; such a move jumps.
    choose(indexOf(m_selection), false);
}

void V5SegmentSelection::setSelection(const QVariant& selection)
{
    if (selection == m_selection) return;
    m_selection = selection;
    const bool fromTap = m_tapped && *m_tapped == selection;
    // One tap accounts for one change at most, so the next outside change jumps.
    m_tapped.reset();
    emit selectionChanged();
    // Glide only between two options: with no indicator shown before, there is nothing to glide from.
    choose(indexOf(selection), fromTap && m_chosenIndex >= 0);
}

void V5SegmentSelection::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion) return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
}

void V5SegmentSelection::tap(int index)
{
    if (index < 0 || index >= m_options.size()) return;
    const V5Segment::TapOutcome outcome = V5Segment::tap(index == m_chosenIndex, m_reduceMotion);
    if (!outcome.writesSelection) return;
    const QVariant tag = tagAt(index);
    // Remembered before the signal, since a directly connected handler may call setSelection
    // before emit returns.
    if (outcome.glides)
        m_tapped = tag;
    else
        m_tapped.reset();
    emit selectionRequested(tag);
}

QVariant V5SegmentSelection::tagAt(int index) const { return m_options.at(index).toMap().value(QStringLiteral("tag")); }

int V5SegmentSelection::indexOf(const QVariant& tag) const
{
    if (!tag.isValid()) return -1;
    for (int index = 0; index < m_options.size(); ++index)
        if (tagAt(index) == tag) return index;
    return -1;
}

void V5SegmentSelection::choose(int index, bool glides)
{
    if (glides != m_glides) {
        m_glides = glides;
        emit glidesChanged();
    }
    if (index == m_chosenIndex) return;
    m_chosenIndex = index;
    emit chosenIndexChanged();
}

#include "moc_V5SegmentSelection.cpp"
