#pragma once
// The verdict fetch as the first-generation process page's signature dot and trust line use it: the program's
// one signature cache, unless a test hands the views its own service.

#include "Processes/Views/ProcessLumenoSignature.h"

#include <QtQmlIntegration>

class ProcessLumenoSignatureFetch : public ProcessSignatureFetch {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProcessLumenoSignatureFetch(QObject* parent = nullptr);
    // The service every fetch made afterwards asks; nullptr restores the program's own.
    static void useService(CodeSignatureService* service);
};
