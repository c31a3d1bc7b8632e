#pragma once
// The port-owner guard's answers for the connections of one ports reading. The security page rebuilds its
// presentation at every redraw, and every answer of the guard reads /proc twice; so each process of a reading is
// asked once, and the answers are forgotten as soon as the model publishes another reading. The stop gesture asks
// the guard again, on the process as it is then, before it signals. Main thread only.

#include "Security/PortsReport.h"
#include "Security/Views/V5SecurityPresentation.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class V5SecurityOwnerGuard {
public:
    using Ask = std::function<bool(std::int32_t pid, const QString& processName)>;

    // `ask`: the guard; empty: the port-owner guard of this machine.
    explicit V5SecurityOwnerGuard(Ask ask = {});

    // The predicate for a presentation built from `report`; answers given for another reading are dropped first.
    V5SecurityPresentation::Killable forReport(const PortsReport& report);

private:
    struct State {
        Ask ask;
        PortsReport report;
        QHash<QString, bool> answers;  // by pid and process name
    };
    std::shared_ptr<State> m_state;
};
