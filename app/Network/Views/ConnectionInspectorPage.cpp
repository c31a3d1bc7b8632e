/*
 * Backs the detail page of one connection: its description and fact rows, the path of the program
 * behind it, and an explanation asked of the AI model. The path and the answer are obtained
 * asynchronously and come back as queued calls on the main thread, which do nothing once the page
 * is destroyed or closed. The explanation moves from idle to loading, then to done or failed, and
 * each step goes through setAI(). The end of the file sets the page's fonts and shortens long
 * texts in the middle.
 */
#include "ConnectionInspectorPage.h"

#include "Design/OrvanelControls.h"
#include "Design/V5/V5Icon.h"
#include "Proc/ProcessTable.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThreadPool>

using namespace Qt::StringLiterals;

ConnectionInspectorPage::ConnectionInspectorPage(NetworkConnection connection, Setup setup, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)), m_setup(std::move(setup))
{}

ConnectionAboutLook ConnectionInspectorPage::about() const
{
    const ConnectionInspector::About about = ConnectionInspector::about(m_connection);
    return ConnectionAboutLook{
        .known = about.known,
        .isSystemService = about.isSystemService,
        .glyph = about.known ? V5Symbols::text(about.symbol) : QString(),
        .caption = about.caption,
        .summary = about.summary,
    };
}

// Built anew on each call from the current m_executablePath, so rows read before
// executablePathChanged() lack the path.
QList<ConnectionFactRowLook> ConnectionInspectorPage::rows() const
{
    QList<ConnectionFactRowLook> looks;
    for (const ConnectionInspector::FactRow& row : ConnectionInspector::rows(m_connection, m_executablePath))
        looks.push_back({row.label, row.value, row.mono, row.isLast});
    return looks;
}

QString ConnectionInspectorPage::aiStateName() const
{
    switch (m_aiState) {
    case AIState::loading: return u"loading"_s;
    case AIState::done: return u"done"_s;
    case AIState::failed: return u"failed"_s;
    case AIState::idle: break;
    }
    return u"idle"_s;
}

QString ConnectionInspectorPage::loadingText() const
{
    // askAI() enters loading with an empty explanation, which is when the placeholder shows.
    return m_aiExplanation.isEmpty() ? ConnectionInspector::kThinking : m_aiExplanation;
}

QString ConnectionInspectorPage::askGlyph() const { return V5Symbols::text(u"sparkles"); }

void ConnectionInspectorPage::onMainThread(std::function<void(ConnectionInspectorPage&)> step)
{
    const QPointer<ConnectionInspectorPage> self(this);
    QMetaObject::invokeMethod(
        qApp,
        [self, step = std::move(step)] {
            if (self && !self->m_closed) step(*self);
        },
        Qt::QueuedConnection);
}

void ConnectionInspectorPage::resolveExecutablePath()
{
    if (m_lookupStarted) return;
    // Set before the pid is examined, so a connection without a readable pid is not tried again
    // either.
    m_lookupStarted = true;
    const std::optional<std::int32_t> pid = ConnectionInspector::processToRead(m_connection.pid);
    if (!pid) return;
    const auto background = m_setup.background ? m_setup.background : [](std::function<void()> job) {
        QThreadPool::globalInstance()->start(std::move(job));
    };
    const QPointer<ConnectionInspectorPage> self(this);
    // The worker uses its own copies of the pid and roots; the page is touched only in the queued
    // call below.
    background([self, pid = *pid, roots = m_setup.roots] {
        const QString path = ConnectionInspector::executableText(ProcessTable(roots).read(pid));
        QMetaObject::invokeMethod(
            qApp,
            [self, path] {
                if (!self || self->m_closed || path == self->m_executablePath) return;
                self->m_executablePath = path;
                emit self->executablePathChanged();
            },
            Qt::QueuedConnection);
    });
}

// Both members are set before the signal, so a listener does not see a new state with the previous
// text.
void ConnectionInspectorPage::setAI(AIState state, QString explanation)
{
    m_aiState = state;
    m_aiExplanation = std::move(explanation);
    emit aiChanged();
}

void ConnectionInspectorPage::askAI()
{
    // A request starts from idle or, as a retry, from failed. While loading, a second request is
    // refused, and after done the answer stays.
    if (m_closed || (m_aiState != AIState::idle && m_aiState != AIState::failed)) return;
    setAI(AIState::loading, {});
    const std::shared_ptr<AIModelRuntime> runtime = m_setup.runtime;
    if (!runtime) {
        // A missing model ends in done with a message, not in failed, so askAI() does not accept
        // another try on this page.
        setAI(AIState::done, ConnectionInspector::kNotLoaded);
        return;
    }
    const QPointer<ConnectionInspectorPage> self(this);
    const QString prompt = ConnectionInspector::prompt(m_connection);
    // Two asynchronous steps: the engine's facts first, then the completion if they allow it. Each
    // callback returns to the main thread before touching the page, and the captured `runtime`
    // keeps the engine's object alive in between.
    runtime->facts([self, runtime, prompt](MLXEngineFacts facts) {
        QMetaObject::invokeMethod(
            qApp,
            [self, runtime, prompt, facts] {
                // A page closed while the facts were being fetched does not start a completion.
                if (!self || self->m_closed) return;
                if (!ConnectionInspector::mayAsk(facts)) {
                    self->setAI(AIState::done, ConnectionInspector::kNotLoaded);
                    return;
                }
                runtime->complete(prompt, ConnectionInspector::kMaxTokens, ConnectionInspector::kTemperature,
                                  [self](ModelResult<QString> result) {
                                      QMetaObject::invokeMethod(
                                          qApp,
                                          [self, result = std::move(result)]() mutable {
                                              if (self && !self->m_closed) self->answer(std::move(result));
                                          },
                                          Qt::QueuedConnection);
                                  });
            },
            Qt::QueuedConnection);
    });
}

void ConnectionInspectorPage::answer(ModelResult<QString> result)
{
    if (!result) {
        setAI(AIState::failed, {});
        return;
    }
    // The state must be taken first: the next line moves the text out of `result`.
    const AIState state = ConnectionInspector::stateAfterAnswer(*result);
    setAI(state, std::move(*result));
}

QFont ConnectionInspectorFaces::name() { return OrvanelControlLooks::face(14, QFont::Bold); }
QFont ConnectionInspectorFaces::destination() { return OrvanelControlLooks::face(11, QFont::Normal, true); }
QFont ConnectionInspectorFaces::close() { return OrvanelControlLooks::face(11, QFont::Medium); }
QFont ConnectionInspectorFaces::aboutSymbol() { return OrvanelControlLooks::symbol(11); }
QFont ConnectionInspectorFaces::caption() { return OrvanelControlLooks::face(9, QFont::Bold, false, 0.8, true); }
QFont ConnectionInspectorFaces::body() { return OrvanelControlLooks::face(11, QFont::Normal); }
QFont ConnectionInspectorFaces::ask() { return OrvanelControlLooks::face(10, QFont::DemiBold); }
QFont ConnectionInspectorFaces::askSymbol() { return OrvanelControlLooks::symbol(10); }
QFont ConnectionInspectorFaces::retry() { return OrvanelControlLooks::face(10, QFont::DemiBold); }
QFont ConnectionInspectorFaces::label() { return OrvanelControlLooks::face(11, QFont::Normal); }
QFont ConnectionInspectorFaces::value() { return OrvanelControlLooks::face(11, QFont::Normal); }
QFont ConnectionInspectorFaces::monoValue() { return OrvanelControlLooks::face(11, QFont::Normal, true); }

namespace {

// Lays the text out without drawing it and counts all the lines it needs. Breaking anywhere
// matters for paths, which may hold no word boundary that fits the width.
int lineCount(const QString& text, const QFont& font, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// Searches by halves for the largest number of clusters that can be kept around the ellipsis
// within `maxLines`. The font and width must be those the text is drawn with, or the count does
// not match the display.
QString ConnectionInspectorFaces::middleElided(const QString& text, const QFont& font, double width, int maxLines)
{
    if (width <= 0 || maxLines < 1 || lineCount(text, font, width) <= maxLines) return text;
    // Cut between grapheme clusters only, never inside one.
    QList<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Each bound is the end of a cluster, the last being the text's length. toNextBoundary()
    // returns -1 past the end, which stops the loop.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) bounds.push_back(at);
    const auto elided = [&](qsizetype kept) {
        // The head gets the odd cluster. Keeping 5 of 10 gives a head of 3, ending at bounds[2],
        // and a tail of 2, starting at bounds[7], the end of the eighth cluster.
        const qsizetype head = (kept + 1) / 2, tail = kept / 2;
        const qsizetype headEnd = head > 0 ? bounds[head - 1] : 0;
        const qsizetype tailStart = tail > 0 ? bounds[bounds.size() - 1 - tail] : text.size();
        return text.left(headEnd) + u'…' + text.mid(tailStart);
    };
    // At least one cluster has to go, since the whole text was found too long above.
    qsizetype low = 0, high = bounds.size() - 1;  // `low` clusters always fit
    while (low < high) {
        // Rounded up so that the search advances: with low 4 and high 5, rounding down would test
        // 4 again and `low = mid` would loop forever.
        const qsizetype mid = (low + high + 1) / 2;
        if (lineCount(elided(mid), font, width) <= maxLines)
            low = mid;
        else
            high = mid - 1;
    }
    return elided(low);
}

#include "moc_ConnectionInspectorPage.cpp"
