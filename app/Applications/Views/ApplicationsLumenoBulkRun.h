#pragma once
// One batch's removals, one after the other through the model, each without confirmed leftovers so that the model
// scans them afresh. The run belongs to the model, not to the page: a page that goes away mid-run lets it finish,
// and it writes to its page only while that page exists. It deletes itself once over. Main thread only.

#include "Applications/Views/ApplicationsLumenoBulk.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstddef>

class ApplicationsLumenoContent;
class ApplicationsViewModel;
class Clock;

class ApplicationsLumenoBulkRun : public QObject {
public:
    // After the last removal, before the page is refreshed and the result shows.
    static constexpr std::chrono::milliseconds kSettle{450};

    // Starts removing `flow`'s applications and returns at once.
    static void start(ApplicationsViewModel& model, const Clock& clock, ApplicationsLumenoContent& page,
                      ApplicationsLumeno::BulkFlow flow);

private:
    ApplicationsLumenoBulkRun(ApplicationsViewModel& model, const Clock& clock, ApplicationsLumenoContent& page,
                              ApplicationsLumeno::BulkFlow flow);
    void next();
    void finish();

    QPointer<ApplicationsViewModel> m_model;
    const Clock& m_clock;
    QPointer<ApplicationsLumenoContent> m_page;
    ApplicationsLumeno::BulkFlow m_flow;
    std::size_t m_next = 0;
    int m_removed = 0;
};
