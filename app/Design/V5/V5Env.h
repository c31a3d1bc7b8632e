#pragma once
// The environment values every second-generation view reads, as an attached type that inherits down the item
// tree: V5Env.v5IsDark (default true), V5Env.v5DomainTone (absent by default) and V5Env.v5InsetLevel (how many
// wells and panels enclose the item). An item writes v5IsDark or v5DomainTone for itself and everything below it;
// a card, well or panel declares itself with V5Env.container, which sets the level its content reads. Values go
// along parentItem(), from a popup's items to the item the popup belongs to, and from a window's content to the
// window; changes propagate to every item below. Main thread only.

#include "V5Color.h"
#include "V5QmlValues.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration>

#include <optional>

class V5Env : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("V5Env is an attached type")
    QML_ATTACHED(V5Env)
    Q_PROPERTY(bool v5IsDark READ v5IsDark WRITE setV5IsDark RESET resetV5IsDark NOTIFY v5IsDarkChanged)
    Q_PROPERTY(V5ToneValue v5DomainTone READ v5DomainToneOrEmpty WRITE setV5DomainTone RESET resetV5DomainTone NOTIFY
                   v5DomainToneChanged)
    Q_PROPERTY(bool hasV5DomainTone READ hasV5DomainTone NOTIFY v5DomainToneChanged)
    Q_PROPERTY(int v5InsetLevel READ v5InsetLevel NOTIFY v5InsetLevelChanged)
    Q_PROPERTY(Container container READ container WRITE setContainer NOTIFY containerChanged)
    Q_PROPERTY(V5TokenPalette tokens READ tokens NOTIFY v5IsDarkChanged)

public:
    // What the item is for the nesting level of its content: a card starts at 0, a well or panel adds one.
    enum class Container { None, Card, Well, Panel };
    Q_ENUM(Container)

    static V5Env* qmlAttachedProperties(QObject* object);
    // The item's environment, created when missing (also for items that never mention V5Env in QML). Null until
    // an engine has loaded the Orvanel module, which registers the type.
    static V5Env* of(QObject* object);

    bool v5IsDark() const { return m_isDark; }
    void setV5IsDark(bool isDark);
    void resetV5IsDark();
    std::optional<V5Tone> v5DomainTone() const { return m_tone; }
    bool hasV5DomainTone() const { return m_tone.has_value(); }
    V5ToneValue v5DomainToneOrEmpty() const { return V5ToneValue{m_tone.value_or(V5Tone{})}; }
    void setV5DomainTone(const V5ToneValue& tone);
    void resetV5DomainTone();
    int v5InsetLevel() const { return m_insetLevel; }
    Container container() const { return m_container; }
    void setContainer(Container container);
    V5TokenPalette tokens() const { return V5TokenPalette::of(m_isDark); }

    // The level this item's content reads.
    int contentInsetLevel() const;

signals:
    void v5IsDarkChanged();
    void v5DomainToneChanged();
    void v5InsetLevelChanged();
    void containerChanged();
    void inheritedChanged();  // anything a descendant inherits

private:
    explicit V5Env(QObject* attachee);
    Q_SLOT void resolveParent();
    // `creating` is an environment still under construction, which lookups cannot find yet.
    void resolveParentFrom(V5Env* creating);
    void adoptDescendants();
    void refresh();

    QObject* m_attachee;
    QPointer<V5Env> m_parent;
    QList<QMetaObject::Connection> m_watches;  // parent changes along the path to m_parent, and m_parent itself
    std::optional<bool> m_ownIsDark;
    std::optional<V5Tone> m_ownTone;
    Container m_container = Container::None;
    bool m_isDark = true;
    std::optional<V5Tone> m_tone;
    int m_insetLevel = 0;
};
