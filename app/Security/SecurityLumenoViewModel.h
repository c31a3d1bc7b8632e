#pragma once
// The security model as the central store uses it: whether a scan has finished or runs, and the scan itself.
// An interface until the audit model exists; InertSecurityLumenoViewModel stands in for it meanwhile, and no page
// shows it yet. Main thread only.

#include "Commands/SystemCommandRunner.h"

#include <QObject>

#include <memory>

class SecurityLumenoViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    // True once a scan has finished.
    virtual bool loaded() const = 0;
    // A scan is running.
    virtual bool isLoading() const = 0;
    // Starts the read-only audit in the background and returns at once; nothing while one runs.
    virtual void scan() = 0;

signals:
    void isLoadingChanged();

protected:
    using QObject::QObject;
};

// The model before there is an audit: never loaded, never loading, and a scan that starts nothing. It keeps the
// command runner it was made with, as the audit will.
class InertSecurityLumenoViewModel final : public SecurityLumenoViewModel {
    Q_OBJECT
public:
    explicit InertSecurityLumenoViewModel(std::shared_ptr<const SecurityCommandRunning> runner,
                                          QObject* parent = nullptr)
        : SecurityLumenoViewModel(parent), m_runner(std::move(runner))
    {}

    bool loaded() const override { return false; }
    bool isLoading() const override { return false; }
    void scan() override {}

private:
    std::shared_ptr<const SecurityCommandRunning> m_runner;
};
