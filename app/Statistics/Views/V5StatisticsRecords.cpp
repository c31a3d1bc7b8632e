/*
 * Keeps a formatted copy of the model's top processes next to its stability summary, and signals a
 * change only when the new copy differs. setModel() wires the model to two read functions, which
 * go through the same showWorkload() and showStability() that a caller without a model uses.
 * Wording and choice of state come from the V5StatisticsRegisters functions, whose results are
 * copied into QML values here. Workload rows are built once per update, while tallies, culprits
 * and sentences are derived again from the stored summary on each read.
 */
#include "V5StatisticsRecords.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

using namespace Qt::StringLiterals;
using namespace V5StatisticsRegisters;

// Replaces the followed model. Passing null stops the following but leaves the last workload and
// stability in place, since neither show function is called.
void V5StatisticsRecords::setModel(StatisticsViewModel* model)
{
    if (model == m_model) return;
    // Cuts every connection from the old model to this object; otherwise it would keep triggering
    // reads after being replaced.
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        // The braced list compiles only while the three signals share one signature. One handler
        // serves them all because the state and the summary depend on records, period and loading
        // together.
        for (auto signal : {&StatisticsViewModel::topProcessesChanged, &StatisticsViewModel::isLoadingChanged,
                            &StatisticsViewModel::selectedDaysChanged})
            connect(m_model, signal, this, &V5StatisticsRecords::readWorkload);
        connect(m_model, &StatisticsViewModel::stabilityChanged, this, &V5StatisticsRecords::readStability);
        // Signals report later changes only, so the current values are read once here. This comes
        // before modelChanged, whose listeners then find the new model's data.
        readWorkload();
        readStability();
    }
    emit modelChanged();
}

// Runs only with a non-null model: from setModel() after its check, or from a signal of the
// connected model. Reads all four values afresh, whichever signal fired.
void V5StatisticsRecords::readWorkload()
{
    showWorkload(m_model->topProcesses(), m_model->selectedDays(), m_model->isLoading(),
                 m_model->topProcessesUnreadable());
}

void V5StatisticsRecords::readStability() { showStability(m_model->stability()); }

void V5StatisticsRecords::showWorkload(const std::vector<TopProcessRecord>& records, int selectedDays, bool isLoading,
                                       bool isUnreadable)
{
    QList<V5WorkloadItemValue> items;
    // The values are filled by position, and most are strings, so two swapped entries would still
    // compile. Keep this order equal to the field order of V5WorkloadItemValue.
    for (const WorkloadItem& item : V5StatisticsRegisters::workloadItems(records))
        items << V5WorkloadItemValue{item.name,       item.rank,       item.averageText,
                                     item.peakText,   item.memoryText, item.countText,
                                     item.cardDetail, item.cardLabel,  item.registerLabel};
    const WorkloadState state = V5StatisticsRegisters::workloadState(!records.empty(), isLoading, isUnreadable);
    // Compares the displayed texts, not the raw records: an average moving from 12.3 to 12.4 still
    // reads 12, so if nothing else changes QML is not told.
    if (items == m_items && selectedDays == m_selectedDays && state == m_state) return;
    // The three fields are stored before the signal, so a binding that reads several properties
    // never sees old rows with a new period or state.
    m_items = std::move(items);
    m_selectedDays = selectedDays;
    m_state = state;
    emit workloadChanged();
}

void V5StatisticsRecords::showStability(const std::optional<CrashReportReader::Summary>& stability)
{
    // Two absent summaries compare equal, so repeating "no stability" emits nothing.
    if (stability == m_stability) return;
    m_stability = stability;
    emit stabilityChanged();
}

QString V5StatisticsRecords::workloadState() const
{
    // There is no default case, which lets the compiler warn about a state added later. `empty`
    // leaves the switch so that the final return covers it.
    switch (m_state) {
    case WorkloadState::records: return QStringLiteral("records");
    case WorkloadState::loading: return QStringLiteral("loading");
    case WorkloadState::unreadable: return QStringLiteral("unreadable");
    case WorkloadState::empty: break;
    }
    return QStringLiteral("empty");
}

QString V5StatisticsRecords::registerSummary() const
{
    // The namespace must be spelt out: inside the class the plain name finds this member, which
    // takes no arguments. The same goes for the tallies, the window text, the forced restart line
    // and the columns.
    return V5StatisticsRegisters::registerSummary(m_state, std::size_t(m_items.size()), m_selectedDays);
}

namespace {
V5TallyValue tallyValue(const Tally& tally)
{
    // The status travels as an int and is turned back into a V5Status by
    // V5StatisticsRegisterLooks::tallyColor().
    return {tally.value, tally.unit, static_cast<int>(tally.status), tally.accessibilityLabel};
}
}  // namespace

V5TallyValue V5StatisticsRecords::crashTally() const
{
    // Without a summary the value has empty texts, unlike a summary with no crash, which reads "0
    // plantages".
    return m_stability ? tallyValue(V5StatisticsRegisters::crashTally(*m_stability)) : V5TallyValue{};
}

V5TallyValue V5StatisticsRecords::hangTally() const
{
    return m_stability ? tallyValue(V5StatisticsRegisters::hangTally(*m_stability)) : V5TallyValue{};
}

QList<V5CulpritValue> V5StatisticsRecords::culprits() const
{
    QList<V5CulpritValue> lines;
    if (!m_stability) return lines;
    // Keeps the summary's own order; nothing is sorted here, and firstCulprit() relies on that
    // order.
    for (const CrashReportReader::Culprit& culprit : m_stability->culprits) {
        const CulpritLine line = culpritLine(culprit);
        lines << V5CulpritValue{line.app, line.countText, line.lastText, line.cardLabel, line.registerLabel};
    }
    return lines;
}

V5CulpritValue V5StatisticsRecords::firstCulprit() const
{
    const QList<V5CulpritValue> lines = culprits();
    return lines.isEmpty() ? V5CulpritValue{} : lines.first();
}

QString V5StatisticsRecords::explanation() const { return m_stability ? crashExplanation(*m_stability) : QString(); }

QString V5StatisticsRecords::windowText() const
{
    return m_stability ? V5StatisticsRegisters::windowText(*m_stability) : QString();
}

QString V5StatisticsRecords::forcedRestartLine() const
{
    return m_stability ? V5StatisticsRegisters::forcedRestartLine(*m_stability) : QString();
}

QList<V5RegisterColumnValue> V5StatisticsRegisterLooks::columns(double rowWidth) const
{
    QList<V5RegisterColumnValue> list;
    // Frames and column table share one index, so frame i always belongs to title i. Both are
    // arrays of five.
    const auto frames = columnFrames(rowWidth);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Column& column = V5StatisticsRegisters::columns()[i];
        list << V5RegisterColumnValue{column.title, frames[i].x, frames[i].width, column.isTrailing};
    }
    return list;
}

// Texts with typographic apostrophes, which QStringLiteral would need spelt as escapes.
QString V5StatisticsRegisterLooks::cardEmptyText() const
{
    return u"Aucun relevé d’application sur la période. Le collecteur les enregistre au fil des jours."_s;
}
QString V5StatisticsRegisterLooks::unreadableText() const
{
    return u"Relevé illisible : le collecteur n’a pas répondu."_s;
}
QString V5StatisticsRegisterLooks::registerEmptyTitle() const { return u"Aucun relevé d’application"_s; }
QString V5StatisticsRegisterLooks::sourcesLabel() const { return u"D’où viennent ces nombres"_s; }
QString V5StatisticsRegisterLooks::whyNothingNote() const
{
    // Adjacent literals join before the suffix applies, so one `_s` at the end covers the whole
    // sentence.
    return u"Les rapports d’incident de cet ordinateur ne sont pas lisibles par Orvanel. Plutôt qu’un zéro rassurant "
           u"mais faux, la carte ne montre rien."_s;
}
QString V5StatisticsRegisterLooks::incidentEmptyMessage() const
{
    return u"Les rapports d’incident de cet ordinateur ne sont pas accessibles à Orvanel. Rien n’est affiché plutôt "
           u"qu’un zéro trompeur."_s;
}

QFont V5StatisticsRegisterLooks::titleFont() const { return v5Label(kPageTone).font; }

QFont V5StatisticsRegisterLooks::noteFont() const
{
    // Works on a copy of the label font, so everything but the weight follows the shared label
    // style.
    QFont font = V5Type::label();
    font.setWeight(QFont::Normal);
    return font;
}

QFont V5StatisticsRegisterLooks::bodyFont() const { return V5Type::body(); }
QFont V5StatisticsRegisterLooks::bodyStrongFont() const { return V5Type::bodyStrong(); }
QFont V5StatisticsRegisterLooks::calloutFont() const { return V5Type::callout(); }
QFont V5StatisticsRegisterLooks::metricFont() const { return V5Type::metricSmall(); }

QFont V5StatisticsRegisterLooks::tallyFont() const
{
    QFont font = V5Type::body();
    font.setPixelSize(34);
    font.setWeight(QFont::DemiBold);
    return font;
}

int V5StatisticsRegisterLooks::emptyIcon() const { return static_cast<int>(V5Icon::contentHistory); }
int V5StatisticsRegisterLooks::unreadableIcon() const { return static_cast<int>(V5Icon::statusUnknown); }

V5RegisterInksValue V5StatisticsRegisterLooks::inks(bool isDark) const
{
    const V5TokenPalette tokens = V5TokenPalette::of(isDark);
    // Ten colours filled by position into fields of one type: the order must match the declaration
    // in V5RegisterInksValue, as a swap would compile.
    return {v5Label(kPageTone).colour.resolved(isDark),
            v5Label().colour.resolved(isDark),
            tokens.ink,
            tokens.ink2,
            tokens.ink3,
            tokens.surface,
            tokens.sunken,
            V5Color::dyn(kPageTone.light, kPageTone.dark, 1).resolved(isDark),
            tallyColour(V5Status::ok).resolved(isDark),
            tallyColour(V5Status::warning).resolved(isDark)};
}

QColor V5StatisticsRegisterLooks::tallyColor(int status, bool isDark) const
{
    // No range check: `status` has to be a number that came from a V5Status, such as
    // V5TallyValue::status.
    return tallyColour(static_cast<V5Status>(status)).resolved(isDark);
}

#include "moc_V5StatisticsRecords.cpp"
