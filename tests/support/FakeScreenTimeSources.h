#pragma once
// The front-application watch and the session's presence for tests: the test activates applications, sends
// presence events and decides when and how the idle question is answered. Main thread only.

#include "Desktop/ActiveApplicationWatch.h"
#include "Session/SessionPresence.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class FakeActiveApplicationWatch final : public ActiveApplicationWatch {
public:
    void watch(QObject* context, std::function<void(ActiveApplication)> onActivated) override
    {
        m_context = context;
        m_onActivated = std::move(onActivated);
        ++m_watches;
    }
    void activate(ActiveApplication application)
    {
        if (m_context && m_onActivated) m_onActivated(std::move(application));
    }
    int watches() const { return m_watches; }

private:
    QPointer<QObject> m_context;
    std::function<void(ActiveApplication)> m_onActivated;
    int m_watches = 0;
};

class FakeSessionPresence final : public SessionPresence {
public:
    void watch(QObject* context, std::function<void(PresenceEvent)> onEvent) override
    {
        m_context = context;
        m_onEvent = std::move(onEvent);
        ++m_watches;
    }
    // Answers each question with `idle`, posted to the asker's thread, until told otherwise.
    void answerWith(std::optional<double> idle)
    {
        m_holding = false;
        m_idle = idle;
    }
    // Keeps the questions until answer() is called.
    void holdAnswers() { m_holding = true; }
    void answer(std::size_t index, std::optional<double> idle)
    {
        auto question = m_held.at(index);
        QMetaObject::invokeMethod(
            question.context.data(), [question, idle] { question.answer(idle); }, Qt::QueuedConnection);
    }
    std::size_t heldQuestions() const { return m_held.size(); }

    void askIdleSeconds(QObject* context, std::function<void(std::optional<double>)> answer) override
    {
        if (m_holding) {
            m_held.push_back({QPointer<QObject>(context), std::move(answer)});
            return;
        }
        QMetaObject::invokeMethod(
            context, [answer = std::move(answer), idle = m_idle] { answer(idle); }, Qt::QueuedConnection);
    }
    void send(PresenceEvent event)
    {
        if (m_context && m_onEvent) m_onEvent(event);
    }
    int watches() const { return m_watches; }

private:
    struct Question {
        QPointer<QObject> context;
        std::function<void(std::optional<double>)> answer;
    };
    QPointer<QObject> m_context;
    std::function<void(PresenceEvent)> m_onEvent;
    std::optional<double> m_idle = 0.0;
    bool m_holding = false;
    std::vector<Question> m_held;
    int m_watches = 0;
};
