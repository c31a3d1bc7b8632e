/*
 * Keeps screens and floating panels in memory, with no real window behind them. The factory and
 * its panels refer to one shared screens object, which must outlive them; editing its list changes
 * at once which screen a panel reports. The caller owns each panel, and the factory keeps only a
 * raw pointer to the latest one.
 */
#pragma once
// Screens, a pointer and floating panels laid out by the test, in the placement space (y up). A panel's animation
// is recorded and only lands when the test finishes it.

#include "Screens/DesktopScreens.h"
#include "Screens/FloatingPanel.h"

#include <QStringList>

class FakeDesktopScreens final : public DesktopScreens {
public:
    std::vector<DesktopScreen> attached;       // the primary first
    std::vector<DesktopScreenOutput> sorties;  // as many as attached, or none
    QPointF mouse;

    std::vector<DesktopScreen> screens() const override { return attached; }
    std::optional<DesktopScreen> mainScreen() const override
    {
        if (attached.empty()) return std::nullopt;
        return attached.front();
    }
    QPointF pointer() const override { return mouse; }
    std::vector<DesktopScreenOutput> outputs() const override { return sorties; }
    // Editing the fields above emits nothing; call this afterwards to notify listeners.
    void change() { emit screensChanged(); }
};

class FakeFloatingPanel final : public FloatingPanel {
public:
    explicit FakeFloatingPanel(const FakeDesktopScreens& screens, const QRectF& frame)
        : m_screens(screens), m_frame(frame)
    {}

    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF& frame) override
    {
        m_frame = frame;
        // Direct placement drops a pending animation, so a later finishAnimation() cannot move the
        // panel away again.
        animation.reset();
    }
    void animateFrame(const QRectF& frame, double seconds, Easing easing) override
    {
        // m_frame stays put, so frame() and screen() answer for the old place until
        // finishAnimation(). A second call replaces the pending target.
        animation = Animation{frame, seconds, easing};
    }
    bool isVisible() const override { return m_visible; }
    void show() override { m_visible = true; }
    void hide() override { m_visible = false; }
    void activate() override { ++activations; }
    void takeKeyboard() override { takesKeyboard = true; }
    // The screen holding the panel's centre.
    std::optional<DesktopScreen> screen() const override
    {
        for (const DesktopScreen& s : m_screens.attached) {
            const QPointF c = m_frame.center();
            // Lower bounds are included and upper ones excluded, so a shared edge belongs to one
            // screen: with screens spanning x 0 to 1920 and 1920 to 3840, a centre at 1920 is on
            // the second. Where screens overlap, the first in the list wins.
            if (c.x() >= s.frame.x() && c.x() < s.frame.x() + s.frame.width() && c.y() >= s.frame.y() &&
                c.y() < s.frame.y() + s.frame.height()) {
                return s;
            }
        }
        return std::nullopt;
    }
    void host(const QUrl& component) override { hosted << component.toString(); }
    QObject* hostedRoot() const override { return root; }
    void makeResizable(const QSizeF& min, const QSizeF& max) override
    {
        minimum = min;
        maximum = max;
    }

    void finishAnimation()
    {
        if (animation) m_frame = animation->to;
        animation.reset();
    }

    struct Animation {
        QRectF to;
        double seconds;
        Easing easing;
    };
    std::optional<Animation> animation;
    QStringList hosted;
    QObject* root = nullptr;  // what a test hosts by hand
    int activations = 0;
    bool takesKeyboard = false;
    std::optional<QSizeF> minimum, maximum;

private:
    const FakeDesktopScreens& m_screens;
    QRectF m_frame;
    bool m_visible = false;
};

class FakeFloatingPanels final : public FloatingPanels {
public:
    explicit FakeFloatingPanels(const FakeDesktopScreens& screens) : m_screens(screens) {}
    std::unique_ptr<FloatingPanel> create(const QRectF& frame, bool resizable, std::function<void()> ended) override
    {
        auto panel = std::make_unique<FakeFloatingPanel>(m_screens, frame);
        last = panel.get();
        lastResizable = resizable;
        resizeEnded = std::move(ended);
        ++created;
        return panel;
    }
    // Valid only while the caller keeps that panel; its destruction does not reset this.
    FakeFloatingPanel* last = nullptr;
    bool lastResizable = false;
    // Each create() overwrites this, so it ends a resize of the latest panel only.
    std::function<void()> resizeEnded;
    int created = 0;

private:
    const FakeDesktopScreens& m_screens;
};
