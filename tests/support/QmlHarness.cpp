/*
 * Turns QML urls into live objects and gathers what goes wrong on the way. Problems arrive by
 * three routes, Qt's message handler, the engine's warnings signal and a component's own errors,
 * and all land in one list behind a mutex, which warnings() copies out. That list and the saved
 * handler belong to the process, not to a harness, so harnesses must follow one another and never
 * overlap.
 */
#include "QmlHarness.h"

#include <QQmlExpression>

#include "Design/PlatformIconProvider.h"
#include "Fonts/OrvanelFonts.h"

#include <QMutex>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

// Refers to the statically linked plugin by name, so that the linker keeps it and its QML types
// get registered.
Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

namespace {
QMutex g_mutex;
QStringList g_warnings;  // guarded by g_mutex
QtMessageHandler g_previous = nullptr;

// Messages of the platform plugin that say nothing about our views, and the media back end's note that this
// machine runs no sound server.
bool isPlatformNoise(const QString& message)
{
    return message.contains(QLatin1String("propagateSizeHints")) ||
           message.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
           message.startsWith(QLatin1String("PulseAudioService: pa_context_connect() failed"));
}

// Runs on whichever thread logs, hence the lock. Debug, info and noise messages are not kept, but
// every message goes on to the previous handler, once the lock is released.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !isPlatformNoise(message)) {
        QMutexLocker lock(&g_mutex);
        g_warnings << message;
    }
    if (g_previous) g_previous(type, context, message);
}
}  // namespace

QmlHarness::QmlHarness()
{
    {
        // Each harness starts with an empty list, so warnings of an earlier one cannot fail this
        // test.
        QMutexLocker lock(&g_mutex);
        g_warnings.clear();
    }
    g_previous = qInstallMessageHandler(recordMessage);
    // Settable once per process, before the first window: later harnesses find it set (once a scene graph runs,
    // graphicsApi() may name another interface, and asking again only warns).
    static const bool softwareSet = [] {
        if (QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    (void)softwareSet;
    OrvanelFonts::install();
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // The engine takes ownership of the provider.
    m_engine->addImageProvider(QString::fromLatin1(PlatformIconProvider::kName), new PlatformIconProvider);
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
        QMutexLocker lock(&g_mutex);
        for (const QQmlError& error : errors) g_warnings << error.toString();
    });
    // Otherwise the engine would also log each warning, and recordMessage would add it a second
    // time.
    m_engine->setOutputWarningsToStandardError(false);
}

QmlHarness::~QmlHarness()
{
    // The handler is put back last: what the windows and the engine log while they go still passes
    // through recordMessage.
    m_hostWindows.clear();
    m_engine.reset();
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

std::unique_ptr<QObject> QmlHarness::create(const QString& url, const QVariantMap& properties)
{
    QQmlComponent component(m_engine.get(), QUrl(url));
    if (component.isError()) {
        QMutexLocker lock(&g_mutex);
        for (const QQmlError& error : component.errors()) g_warnings << error.toString();
        return nullptr;
    }
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    // The file compiled but no object came of it, for example because a required property was not
    // given.
    if (!object) {
        QMutexLocker lock(&g_mutex);
        for (const QQmlError& error : component.errors()) g_warnings << error.toString();
        return nullptr;
    }
    if (auto* window = qobject_cast<QQuickWindow*>(object.get())) window->show();
    return object;
}

QImage QmlHarness::render(QObject* view)
{
    QQuickWindow* window = qobject_cast<QQuickWindow*>(view);
    if (!window) {
        auto* item = qobject_cast<QQuickItem*>(view);
        if (!item) return {};
        auto host = std::make_unique<QQuickWindow>();
        // Rounded up so that no edge is cut, and at least 1: a width of 100.2 gives 101, an
        // unsized item a 1 by 1 window.
        host->resize(qMax(1, qCeil(item->width())), qMax(1, qCeil(item->height())));
        item->setParentItem(host->contentItem());
        window = host.get();
        // The item stays parented to this window's content after the call, so the window is kept
        // until the harness goes.
        m_hostWindows.push_back(std::move(host));
    }
    window->show();
    return window->grabWindow().convertToFormat(QImage::Format_ARGB32);
}

QVariant QmlHarness::evaluate(QObject* object, const QString& expression)
{
    QQmlExpression e(m_engine->contextForObject(object), object, expression);
    return e.evaluate();
}

namespace {
// Visual children and object children mostly overlap: each object is read once, else deep trees take
// exponential time.
bool showsTextOnce(QObject* root, const QString& text, QSet<QObject*>& seen)
{
    if (!root || seen.contains(root)) return false;
    seen.insert(root);
    const QVariant value = root->property("text");
    // An object without the property gives an invalid value, which must not count as an empty
    // text.
    if (value.isValid() && value.toString() == text) return true;
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        // Visual children first, since an item's visual parent need not be its QObject parent; the
        // loop below reaches the rest.
        for (QQuickItem* child : item->childItems())
            if (showsTextOnce(child, text, seen)) return true;
    }
    for (QObject* child : root->children())
        if (showsTextOnce(child, text, seen)) return true;
    return false;
}
}  // namespace

bool QmlHarness::showsText(QObject* root, const QString& text)
{
    if (!root) return false;
    if (auto* window = qobject_cast<QQuickWindow*>(root)) root = window->contentItem();
    QSet<QObject*> seen;
    return showsTextOnce(root, text, seen);
}

QStringList QmlHarness::warnings() const
{
    QMutexLocker lock(&g_mutex);
    return g_warnings;
}

bool QmlHarness::writePng(const QImage& image, const std::filesystem::path& path)
{
    return image.save(QString::fromStdString(path.string()), "PNG");
}
