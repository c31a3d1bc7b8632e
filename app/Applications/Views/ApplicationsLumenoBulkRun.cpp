/*
 * Walks the batch by index: next() starts one removal, its answer counts the outcome and queues
 * the following next(), and finish() hands the page the closing count once the index reaches the
 * end or the model is gone.
 */
#include "ApplicationsLumenoBulkRun.h"

#include "Applications/Views/ApplicationsLumenoContent.h"
#include "ApplicationsViewModel.h"
#include "Clock.h"

#include <variant>

namespace A = ApplicationsLumeno;
using Phase = A::BulkFlow::Phase;

void ApplicationsLumenoBulkRun::start(ApplicationsViewModel& model, const Clock& clock, ApplicationsLumenoContent& page,
                                      A::BulkFlow flow)
{
    // The model's child: gone with it, never with the page.
    auto* run = new ApplicationsLumenoBulkRun(model, clock, page, std::move(flow));
    run->next();
}

ApplicationsLumenoBulkRun::ApplicationsLumenoBulkRun(ApplicationsViewModel& model, const Clock& clock,
                                                     ApplicationsLumenoContent& page, A::BulkFlow flow)
    : QObject(&model), m_model(&model), m_clock(clock), m_page(&page), m_flow(std::move(flow))
{}

void ApplicationsLumenoBulkRun::next()
{
    // With three applications the calls see 0, 1 and 2, then 3, which ends the run. An empty batch
    // comes here on the first call.
    if (m_next == m_flow.apps.size() || !m_model) {
        m_clock.callAfter(kSettle, this, [this] { finish(); });
        return;
    }
    // Moves on before the call, so an answer given from inside uninstall() already finds the index
    // on the following application.
    const QString id = m_flow.apps[m_next++].id();
    QPointer<ApplicationsLumenoBulkRun> self(this);
    m_model->uninstall(id, std::nullopt, [self, id](ApplicationsViewModel::UninstallOutcome outcome) {
        if (!self) return;
        // A refusal is dropped: the result card tells only the count.
        if (std::holds_alternative<AppUninstallReceipt>(outcome)) ++self->m_removed;
        if (self->m_page) {
            self->m_page->forgetUpdateState(id);
            // With a refusal in second place, three applications show 1, 1 and 2 removed.
            self->m_page->setBulk(self->m_flow.withProgress(Phase::running, self->m_removed),
                                  std::chrono::milliseconds(0));
        }
        // Out of the model's answer, which may come from inside the call.
        QMetaObject::invokeMethod(
            self.data(), [self] { self->next(); }, Qt::QueuedConnection);
    });
}

void ApplicationsLumenoBulkRun::finish()
{
    if (m_page) m_page->finishBulk(m_flow.withProgress(Phase::done, m_removed));
    deleteLater();
}
