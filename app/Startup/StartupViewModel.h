#pragma once
// The startup-items model as the central store uses it. An interface until the startup model exists;
// InertStartupViewModel stands in for it meanwhile, and no page shows it yet. Main thread only.

#include <QObject>

class StartupViewModel : public QObject {
    Q_OBJECT
public:
    // Scans the startup items in the background unless they are loaded or a load runs; returns at once.
    virtual void loadIfNeeded() = 0;

protected:
    using QObject::QObject;
};

// The model before there is one: it knows no item and its load starts nothing.
class InertStartupViewModel final : public StartupViewModel {
    Q_OBJECT
public:
    explicit InertStartupViewModel(QObject* parent = nullptr) : StartupViewModel(parent) {}
    void loadIfNeeded() override {}
};
