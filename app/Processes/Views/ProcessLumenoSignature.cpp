/*
 * Words a signature verdict for the page and fetches it in the background. `setPath` starts
 * `fetch`, whose worker gets copies and a service pointer, then posts its answer to the
 * application object's thread, where members are compared and changed. That needs a live
 * `QCoreApplication` and a running event loop.
 */
#include "ProcessLumenoSignature.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace ProcessLumenoSignature {

QString tint(const std::optional<Verdict>& verdict)
{
    // Waiting and unreadable share this colour; `label` tells them apart.
    if (!verdict) return u"inkFaint"_s;
    switch (verdict->kind) {
    case Verdict::Kind::developerID: return u"good"_s;
    case Verdict::Kind::apple: return u"inkSoft"_s;
    case Verdict::Kind::unsignedCode: return u"amberDeep"_s;
    case Verdict::Kind::unknown: return u"inkFaint"_s;
    }
    return u"inkFaint"_s;
}

QString label(const std::optional<Verdict>& verdict)
{
    if (!verdict) return u"…"_s;
    switch (verdict->kind) {
    case Verdict::Kind::developerID:
        // The name can be absent or empty; without the second test the sentence would end in "—
        // .".
        if (verdict->developerName && !verdict->developerName->isEmpty())
            return u"Éditeur vérifié — "_s + *verdict->developerName + u"."_s;
        return u"Éditeur vérifié par son dépôt."_s;
    case Verdict::Kind::apple: return u"Fait partie du système."_s;
    case Verdict::Kind::unsignedCode: return u"Personne ne se porte garant de ce programme."_s;
    case Verdict::Kind::unknown: return u"Signature illisible — on ne devine jamais."_s;
    }
    return u"…"_s;
}

// No verdict means no dot, so a program is not flagged before its check ends.
bool showsDot(const std::optional<Verdict>& verdict) { return verdict && verdict->kind == Verdict::Kind::unsignedCode; }

QString dotHelp(const QString& name) { return u"Non signé — personne ne se porte garant de "_s + name; }

QString kindName(const std::optional<Verdict>& verdict)
{
    if (!verdict) return {};
    switch (verdict->kind) {
    case Verdict::Kind::developerID: return u"developerID"_s;
    case Verdict::Kind::apple: return u"apple"_s;
    case Verdict::Kind::unsignedCode: return u"unsigned"_s;
    case Verdict::Kind::unknown: return u"unknown"_s;
    }
    return {};
}

}  // namespace ProcessLumenoSignature

ProcessSignatureFetch::ProcessSignatureFetch(CodeSignatureService& service, Background background, QObject* parent)
    : QObject(parent), m_service(service), m_background(std::move(background))
{}

void ProcessSignatureFetch::setPath(const QString& path)
{
    // `m_asked` lets a first empty path through, although it equals the initial `m_path`.
    if (m_asked && path == m_path) return;
    const bool changed = path != m_path;
    m_path = path;
    m_asked = true;
    if (changed) emit pathChanged();
    fetch();
}

void ProcessSignatureFetch::fetch()
{
    // A new number makes the answers still on their way stale.
    const std::uint64_t request = ++m_request;
    QPointer<ProcessSignatureFetch> self(this);
    // Taken as a pointer because the fetch may be destroyed while the worker runs; `self` is
    // tested back on the main thread.
    CodeSignatureService* service = &m_service;
    std::function<void()> work = [self, service, request, path = m_path.toStdString()] {
        CodeSignatureService::Verdict verdict = service->verdict(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, request, verdict = std::move(verdict)] {
                // Only the answer for the path last asked lands.
                if (!self || request != self->m_request) return;
                // An equal verdict emits nothing, which spares the bindings.
                if (self->m_verdict == verdict) return;
                self->m_verdict = verdict;
                emit self->verdictChanged();
            },
            Qt::QueuedConnection);
    };
    if (m_background)
        m_background(std::move(work));
    else
        QThreadPool::globalInstance()->start(std::move(work));
}
