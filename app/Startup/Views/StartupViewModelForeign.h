#pragma once
// The store's startup model as a QML type, registered once for both startup pages.

#include "Startup/StartupViewModel.h"

#include <QtQml/qqml.h>
#include <QtQmlIntegration>

struct StartupViewModelForeign {
    Q_GADGET
    QML_FOREIGN(StartupViewModel)
    QML_NAMED_ELEMENT(StartupViewModel)
    QML_UNCREATABLE("owned by the store")
};
