/*
 * Checks that a post only queues work, and that the observers run later on the main thread, in the
 * order they were registered. Each test registers handlers that append to a local record, posts,
 * and then calls deliverQueued() to make the delivery happen at a known point. What is checked
 * before that call shows that post() itself ran nothing. The last two tests change or destroy the
 * receivers between the post and the delivery.
 */
#include "Notifications/UiNotificationCenter.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr QStringView kName = u"com.orvanel.ui.test";
constexpr QStringView kOther = u"com.orvanel.ui.other";

// Dispatches what is queued for the calling thread without entering an event loop, so a test
// decides exactly when handlers run.
void deliverQueued() { QCoreApplication::sendPostedEvents(); }
}  // namespace

TEST(UiNotificationCenter, HandlersRunAfterThePosterReturnsInRegistrationOrder)
{
    UiNotificationCenter center;
    std::vector<std::string> calls;
    // observer is captured by value since the loop variable changes; calls is shared by reference
    // so that all handlers write to one record.
    for (const char* observer : {"first", "second", "third"})
        center.addObserver(kName, nullptr, [&calls, observer](const QVariant& object) {
            calls.push_back(std::string(observer) + ":" + object.toString().toStdString());
        });
    // Registered under another name, it would show up in the record if a post reached observers of
    // every name.
    center.addObserver(kOther, nullptr, [&calls](const QVariant&) { calls.push_back("other"); });

    center.post(kName, QStringLiteral("nav.storage"));
    EXPECT_TRUE(calls.empty());  // nothing runs inside post()
    deliverQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"first:nav.storage", "second:nav.storage", "third:nav.storage"}));
}

TEST(UiNotificationCenter, PostsFromAWorkerAreDeliveredOnTheMainThreadInPostOrder)
{
    UiNotificationCenter center;
    std::vector<int> received;
    bool allOnMainThread = true;
    center.addObserver(kName, nullptr, [&](const QVariant& object) {
        allOnMainThread = allOnMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        received.push_back(object.toInt());
    });
    std::thread worker([&center] {
        for (int i = 0; i < 20; ++i) center.post(kName, i);
    });
    // After the join all twenty posts are made, yet the main thread has dispatched nothing, so
    // received must still be empty.
    worker.join();
    EXPECT_TRUE(received.empty());
    deliverQueued();
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[i] = i;
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(allOnMainThread);
}

TEST(UiNotificationCenter, APostFromAHandlerRunsAfterThatHandlerAndItsPeers)
{
    UiNotificationCenter center;
    std::vector<std::string> calls;
    center.addObserver(kName, nullptr, [&](const QVariant&) {
        calls.push_back("a:begin");
        center.post(kOther);
        calls.push_back("a:end");
    });
    center.addObserver(kName, nullptr, [&](const QVariant&) { calls.push_back("b"); });
    center.addObserver(kOther, nullptr, [&](const QVariant&) { calls.push_back("other"); });
    center.post(kName);
    deliverQueued();
    // The nested post may only be ready for a second pass, so two are made.
    deliverQueued();
    // "other" after "b" shows that the nested post waits for the remaining observers of the first
    // one, and "a:end" directly after "a:begin" that it does not interrupt its poster.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:begin", "a:end", "b", "other"}));
}

TEST(UiNotificationCenter, ObserversGoneBeforeDeliveryAreNotCalledAndLateOnesWaitForTheNextPost)
{
    UiNotificationCenter center;
    std::vector<std::string> calls;
    const auto removed = center.addObserver(kName, nullptr, [&](const QVariant&) { calls.push_back("removed"); });
    auto context = std::make_unique<QObject>();
    center.addObserver(kName, context.get(), [&](const QVariant&) { calls.push_back("context"); });
    center.addObserver(kName, nullptr, [&](const QVariant&) { calls.push_back("kept"); });

    center.post(kName);
    center.removeObserver(removed);
    context.reset();
    // Registered after the post but before its delivery, so that post must not reach it; the
    // second post does.
    center.addObserver(kName, nullptr, [&](const QVariant&) { calls.push_back("late"); });
    deliverQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));

    calls.clear();
    center.post(kName);
    deliverQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "late"}));
}

TEST(UiNotificationCenter, ACentreDestroyedBeforeDeliveryDropsItsPosts)
{
    bool called = false;
    {
        UiNotificationCenter center;
        center.addObserver(kName, nullptr, [&](const QVariant&) { called = true; });
        // The centre goes out of scope with this post pending. The flag lives outside the block,
        // so a handler that still ran would be seen.
        center.post(kName);
    }
    deliverQueued();
    EXPECT_FALSE(called);
}
