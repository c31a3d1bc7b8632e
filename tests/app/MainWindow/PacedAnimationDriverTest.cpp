#include "MainWindow/PacedAnimationDriver.h"

#include "ManualClock.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct PaceCase {
    std::chrono::milliseconds step;
    int steps;  // of a linear 300 ms animation, its last one included
};

const PaceCase kPaces[] = {{33ms, 10}, {16ms, 19}, {100ms, 3}};

// An animation reaches the driver through two posted calls, each posted while the previous one runs.
void deliverPosted()
{
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
}

}  // namespace

TEST(PacedAnimationDriver, StepsAnAnimationAtItsPaceAlongItsCurveToItsEnd)
{
    for (const PaceCase& c : kPaces) {
        SCOPED_TRACE(c.step.count());
        ManualClock clock;
        PacedAnimationDriver driver(c.step, clock);
        QVariantAnimation animation;
        animation.setStartValue(0.0);
        animation.setEndValue(300.0);
        animation.setDuration(300);
        std::vector<double> values;
        QObject::connect(&animation, &QVariantAnimation::valueChanged,
                         [&](const QVariant& value) { values.push_back(value.toDouble()); });
        animation.start();
        deliverPosted();
        ASSERT_TRUE(driver.isRunning());
        values.clear();  // a start value, if set at once

        for (int ms = 0; ms < 500; ++ms) {
            clock.advance(1ms);
            deliverPosted();
        }
        EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
        QStringList shown;
        for (const double value : values) shown << QString::number(value);
        ASSERT_EQ(int(values.size()), c.steps) << shown.join(u' ').toStdString();
        // Each step lands on the pace's grid: the k-th shows k steps of time (the linear curve is its time).
        for (std::size_t k = 0; k + 1 < values.size(); ++k)
            EXPECT_NEAR(values[k], double((k + 1) * c.step.count()), 1.0) << "step " << k;
        EXPECT_EQ(values.back(), 300.0);
    }
}

TEST(PacedAnimationDriver, RestsWhenNoAnimationRuns)
{
    ManualClock clock;
    PacedAnimationDriver driver(33ms, clock);
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(100);
    int changes = 0;
    QObject::connect(&animation, &QVariantAnimation::valueChanged, [&] { ++changes; });
    animation.start();
    deliverPosted();
    ASSERT_TRUE(driver.isRunning());
    const int atStart = changes;
    animation.stop();
    for (int i = 0; i < 20; ++i) {
        clock.advance(10ms);
        deliverPosted();
    }
    EXPECT_FALSE(driver.isRunning());
    EXPECT_EQ(changes, atStart) << "no step after the stop";
}
