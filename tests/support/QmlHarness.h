#pragma once
// Creates the program's QML views headless (offscreen platform, software scene graph, bundled fonts) and records
// every QML warning or error, so a render test can fail on any of them. Can render a view to an image.

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <filesystem>
#include <memory>

class QQuickItem;
class QQuickWindow;

class QmlHarness {
public:
    QmlHarness();
    ~QmlHarness();
    QmlHarness(const QmlHarness&) = delete;
    QmlHarness& operator=(const QmlHarness&) = delete;

    // Creates the component at `url` ("qrc:/Orvanel/...") with its required properties; null on failure, with
    // the reason in errors(). A created window is shown (offscreen).
    std::unique_ptr<QObject> create(const QString& url, const QVariantMap& properties = {});

    // Draws a window, or an item inside a window of its own size. The device pixel ratio is the screen's: run the
    // program with QT_SCALE_FACTOR=2 to draw at scale 2.
    QImage render(QObject* view);

    // True when an item below `root` (or the window's content) has a `text` property equal to `text`.
    static bool showsText(QObject* root, const QString& text);

    // Evaluates a QML expression in the context `object` was created in, with `object` as its scope.
    QVariant evaluate(QObject* object, const QString& expression);

    QStringList warnings() const;
    QString errors() const { return warnings().join(QLatin1Char('\n')); }
    QQmlEngine& engine() { return *m_engine; }

    static bool writePng(const QImage& image, const std::filesystem::path& path);

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::vector<std::unique_ptr<QQuickWindow>> m_hostWindows;
};
