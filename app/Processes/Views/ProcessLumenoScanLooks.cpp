/*
 * Packs the scan scene into one map per call, so the ring, counter, phases and pulse QML draws
 * belong to the same instant. The caller supplies the elapsed time and the variant, and the
 * wording and timing come from ProcessLumenoScan, to which the card and button functions simply
 * forward.
 */
#include "ProcessLumenoScanLooks.h"

#include "ProcessLumenoScan.h"

#include "Design/V5/V5Icon.h"

#include <QVariantList>

using namespace Qt::StringLiterals;
namespace Scene = ProcessLumenoScan::Scene;

QString ProcessLumenoScanLooks::cardTitle() { return ProcessLumenoScan::cardTitle(); }
QString ProcessLumenoScanLooks::cardSubtitle() { return ProcessLumenoScan::cardSubtitle(); }

QString ProcessLumenoScanLooks::checkGlyph() { return V5Symbols::text(u"checkmark"); }
QString ProcessLumenoScanLooks::symbolFamily() { return QString::fromLatin1(V5Symbols::kFamily); }

QVariantMap ProcessLumenoScanLooks::scene(double elapsed, bool closing, qint64 total)
{
    const auto states = Scene::states(elapsed, closing);
    QVariantList phases;
    // States and labels are paired by index, so both must be asked for with the same closing flag.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const char* state = states[i] == Scene::PhaseState::done     ? "done"
                            : states[i] == Scene::PhaseState::active ? "active"
                                                                     : "pending";
        // The labels contain accented letters and need UTF-8 decoding; the state names are plain
        // ASCII.
        phases.append(QVariantMap{{u"label"_s, QString::fromUtf8(Scene::phases(closing)[i].label)},
                                  {u"state"_s, QString::fromLatin1(state)}});
    }
    return {{u"progress"_s, Scene::ringProgress(elapsed)},
            {u"counter"_s, QVariant::fromValue<qint64>(Scene::counter(elapsed, total))},
            {u"title"_s, Scene::title(closing)},
            {u"footnote"_s, Scene::footnote(closing)},
            {u"phases"_s, phases},
            {u"pulse"_s, Scene::pulse(elapsed)}};
}

QString ProcessLumenoScanLooks::fullButtonLabel(bool scanning) { return ProcessLumenoScan::fullButtonLabel(scanning); }

QString ProcessLumenoScanLooks::compactButtonLabel(bool scanning, double pageWidth)
{
    return ProcessLumenoScan::compactButtonLabel(scanning, pageWidth);
}

bool ProcessLumenoScanLooks::buttonEnabled(bool scanning, bool closing)
{
    // The qualified name reaches the shared rule instead of calling this member again. Scanning or
    // closing is enough to disable the button.
    return ProcessLumenoScan::buttonEnabled(scanning, closing);
}

double ProcessLumenoScanLooks::buttonOpacity(bool scanning, bool closing)
{
    return ProcessLumenoScan::buttonOpacity(scanning, closing);
}
