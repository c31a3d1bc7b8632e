// The review sheet and the file preview on the offscreen window: the sheet light and dark without a QML warning,
// a click that inspects, a tick that updates the summary, a row read as one button, the reveal reaching a file
// manager on a private bus; and the preview over a recording thumbnail resolver (cached at once, a late answer for
// an older path dropped, pictures fitted, borders, placeholder words). Pictures go to ORVANEL_SHOTS_DIR when set.

#include "Desktop/FileReveal.h"
#include "FileThumbnailResolver.h"
#include "DesktopReveals.h"
#include "FakeFileManager.h"
#include "PrivateBus.h"
#include "Storage/Views/V5StorageReviewSheet.h"
#include "V5ControlViewsSupport.h"

#include <QDBusConnection>
#include <QDir>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using K = StorageCategoryKind;

namespace {

// Builds a plain item with a path and a size. In this file `item` is the lookup of a QML item by
// name, not a maker of storage items.
StorageItem storageItem(const std::string& path, std::int64_t bytes)
{
    StorageItem i;
    i.url = path;
    i.sizeBytes = bytes;
    return i;
}

// Keeps the sheet object, the QML engine and the host window together for one test. The members
// are destroyed in reverse order, so the window goes before the engine that made it and the sheet
// it points to.
struct Sheet {
    std::unique_ptr<V5StorageReviewSheet> sheet;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // A view of the host, not an owner. It stays null when the QML fails to load, so tests assert
    // it before using the helpers that dereference it.
    QQuickWindow* window = nullptr;

    void open(V5StorageReview::Inputs inputs, bool isDark, V5StorageReviewSheet::Reveal reveal = {})
    {
        // The probe refuses folders whose path starts with "/usr" (`rfind` at position 0) and
        // accepts the others, so the outcome does not depend on the machine's real permissions.
        sheet = std::make_unique<V5StorageReviewSheet>(
            std::move(inputs), u"/home/al"_s, [](const std::string& folder) { return folder.rfind("/usr", 0) != 0; },
            nullptr, std::move(reveal), true);
        host = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StorageReviewHost.qml"),
                          {{"sheet", QVariant::fromValue<QObject*>(sheet.get())}, {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        // settle() dereferences the window, so it is skipped after a failed load and the caller's
        // assertion can report the QML errors.
        if (window) settle();
    }
    // The window's bindings refer to the sheet through a raw pointer, so the window is destroyed
    // first, while the sheet is still alive.
    ~Sheet() { host.reset(); }
    void settle()
    {
        // Several rounds, because handling one event can post another. The grab that follows
        // forces a frame, so layout and visibility are up to date before anything is read.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return item(window, name); }
    bool shows(const QString& text) const
    {
        // Looks in the window's own item tree first. A Qt Quick popup is not itself an item in
        // that tree, so its contentItem is fetched and searched when the first look finds nothing.
        QQuickItem* found = textItem(window->contentItem(), text);
        if (!found) {
            QObject* popup = find(window, u"reviewSheet"_s);
            QQuickItem* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
            found = content ? textItem(content, text) : nullptr;
        }
        // A text that exists but is hidden counts as not shown.
        return found && found->isVisible();
    }
    void shoot(const QString& name)
    {
        // Without the variable no picture is written and the test behaves the same otherwise.
        const QByteArray dir = qgetenv("ORVANEL_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QmlHarness::writePng(grab(window),
                             std::filesystem::path(dir.toStdString()) /
                                 (name.toStdString() + "@" + std::to_string(int(window->devicePixelRatio())) + ".png"));
    }
};

// Two movable caches and one locked by the "/usr" probe, already heaviest first, so the input
// order is the row order. The movable pair adds up to 2'900'000, which the texts round to "3 Mo".
// The name with tags shows whether a file name is drawn literally.
V5StorageReview::Inputs caches()
{
    return {.kind = K::appCaches,
            .items = {storageItem("/home/al/.cache/thumbnails", 2'000'000),
                      storageItem("/home/al/.cache/<b>pip<i>", 900'000),
                      storageItem("/usr/share/locked/cache", 300'000)},
            .categoryBytes = 3'200'000};
}

class StorageReviewRender : public testing::TestWithParam<std::tuple<bool, bool>> {};  // duplicates, dark

TEST_P(StorageReviewRender, DrawsWithoutWarning)
{
    const auto [duplicates, isDark] = GetParam();
    Sheet s;
    V5StorageReview::Inputs in = caches();
    if (duplicates) {
        in = {.kind = K::duplicates,
              .groups = {{storageItem("/home/al/a.jpg", 4'000'000), storageItem("/home/al/Copie/a.jpg", 4'000'000)},
                         {storageItem("/home/al/b.pdf", 1'000'000), storageItem("/home/al/x/b.pdf", 1'000'000),
                          storageItem("/home/al/y/b.pdf", 1'000'000)}},
              .categoryBytes = 6'000'000};
        // The items are the spare copies, from index 1 in each group: one from the first and two
        // from the second. Their sizes, 4 + 1 + 1 million, match the category size above.
        for (const auto& group : in.groups)
            for (std::size_t i = 1; i < group.size(); ++i) in.items.push_back(group[i]);
    }
    s.open(in, isDark);
    ASSERT_TRUE(s.window) << s.qml.errors().toStdString();
    EXPECT_TRUE(s.shows(u"Revue avant action"_s));
    if (duplicates) {
        EXPECT_TRUE(s.shows(u"conservée"_s));
        EXPECT_TRUE(s.shows(u"Groupe 1"_s));
        EXPECT_TRUE(s.shows(u"Aucun élément choisi"_s));
    } else {
        EXPECT_TRUE(s.shows(u"Caches applicatifs"_s));
        EXPECT_TRUE(s.shows(u"<b>pip<i>"_s)) << "a name from the disk is plain text";
        // The locked row is in neither number: two ticked out of two that can be ticked, for 2.9
        // million bytes.
        EXPECT_TRUE(s.shows(u"2 sur 2 · 3 Mo"_s));
        EXPECT_TRUE(s.shows(u"Mettre à la Corbeille… (2 · 3 Mo)"_s));
        EXPECT_TRUE(s.shows(u"~/.cache"_s));
    }
    EXPECT_FALSE(s.qml.render(s.window).isNull());
    s.shoot(QString::fromLatin1(duplicates ? "review-duplicates" : "review-caches") +
            (isDark ? u"-dark"_s : u"-light"_s));
    // Checked last, so that warnings raised by opening and by rendering are both caught.
    expectNoWarnings(s.qml);
}

INSTANTIATE_TEST_SUITE_P(Forms, StorageReviewRender, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as "CachesDark". GoogleTest accepts only letters,
                             // digits and underscores in a parameter name, and the names must
                             // differ.
                             return std::string(std::get<0>(info.param) ? "Duplicates" : "Caches") +
                                    (std::get<1>(info.param) ? "Dark" : "Light");
                         });

TEST(StorageReviewPointer, AClickInspectsATickUpdatesTheSummaryAndARowIsOneButton)
{
    Sheet s;
    s.open(caches(), false);
    ASSERT_TRUE(s.window) << s.qml.errors().toStdString();
    // Rows are named "row:" followed by the last part of the path, tags included.
    QQuickItem* second = s.named(u"row:<b>pip<i>"_s);
    ASSERT_TRUE(second);
    // The point is in the row's own coordinates and is mapped to the scene because the click is
    // sent to the window.
    QTest::mouseClick(s.window, Qt::LeftButton, {}, second->mapToScene(QPointF(400, 23)).toPoint());
    s.settle();
    EXPECT_EQ(s.sheet->inspectedName(), u"<b>pip<i>"_s);
    EXPECT_TRUE(s.shows(u"~/.cache"_s));

    QQuickItem* box = item(second, u"checkbox"_s);
    ASSERT_TRUE(box);
    QTest::mouseClick(s.window, Qt::LeftButton, {}, centreOf(box));
    s.settle();
    // Starting from two ticked rows, one box click leaves the 2'000'000-byte one. This also shows
    // that the earlier click on the row did not toggle the box: two toggles would have brought
    // back "2 sur 2".
    EXPECT_EQ(s.sheet->choiceSummary(), u"1 sur 2 · 2 Mo"_s);
    EXPECT_TRUE(s.shows(u"1 sur 2 · 2 Mo"_s));

    // The locked row: a lock, no box.
    QQuickItem* locked = s.named(u"row:cache"_s);
    ASSERT_TRUE(locked);
    // The box still exists in the locked row but is hidden, so the lookup has to succeed before
    // visibility is read.
    EXPECT_FALSE(item(locked, u"checkbox"_s)->isVisible());
    EXPECT_TRUE(item(locked, u"lock"_s)->isVisible());

    // Accessible is an attached QML object, so its values are read by evaluating an expression in
    // the row's context. The role and the joined name and size let a screen reader announce the
    // row as one button.
    EXPECT_EQ(s.qml.evaluate(second, u"Accessible.role"_s).toInt(), int(QAccessible::Button));
    EXPECT_EQ(s.qml.evaluate(second, u"Accessible.name"_s).toString(), u"<b>pip<i>, 900 Ko"_s);
    expectNoWarnings(s.qml);
}

TEST(StorageReviewPointer, TheTrashButtonHandsTheTickedRowsInRowOrder)
{
    Sheet s;
    s.open(caches(), false);
    ASSERT_TRUE(s.window) << s.qml.errors().toStdString();
    QList<StorageItem> handed;
    // Connected without a context object, so the lambda runs directly during the emission and the
    // list is filled by the time mouseClick returns.
    QObject::connect(s.sheet.get(), &V5StorageReviewSheet::trashRequested,
                     [&](const QList<StorageItem>& items) { handed = items; });
    QQuickItem* button = s.named(u"trashButton"_s);
    ASSERT_TRUE(button);
    QTest::mouseClick(s.window, Qt::LeftButton, {}, centreOf(button));
    // An assertion, because the next lines index the list. Two items and not three: the locked
    // cache is left out even though nothing was unticked by hand.
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[0].url, "/home/al/.cache/thumbnails");
    EXPECT_EQ(handed[1].url, "/home/al/.cache/<b>pip<i>");
}

TEST(StorageReviewPointer, RevealReachesTheFileManager)
{
    // A bus of its own keeps the call away from the file manager of the session running the tests.
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeFileManager fileManager;
    // The fake is registered before the click, so there is a service to answer. It and the
    // revealer use separate connections, which sends the request through the bus as between two
    // programs.
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    QList<QUrl> opened;
    // The callback for opening a folder records its use here. It must stay unused when a file
    // manager answers, which the last check confirms.
    FileReveal reveal(bus.connect(u"revealer"_s), [&](const QUrl& folder) {
        opened << folder;
        return true;
    });

    Sheet s;
    // The callback refers to the local `reveal`. The sheet is declared after it and so is
    // destroyed first, never holding a dead reference.
    s.open(caches(), false, [&](const QString& path) { reveal.reveal(path); });
    ASSERT_TRUE(s.window) << s.qml.errors().toStdString();
    QQuickItem* button = s.named(u"revealButton"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("text").toString(), u"Révéler dans le gestionnaire de fichiers"_s);
    QTest::mouseClick(s.window, Qt::LeftButton, {}, centreOf(button));
    // The request reaches the fake through the event loop, so the test waits for it, up to five
    // seconds, instead of checking straight after the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 5000));
    // One call with one URL. No row was clicked, so it is the item inspected by default, the
    // heaviest cache.
    EXPECT_EQ(fileManager.shown, QList<QStringList>{{u"file:///home/al/.cache/thumbnails"_s}});
    EXPECT_TRUE(opened.isEmpty());
}

// The inspected item's reveal is offered only where something on the desktop shows files.
TEST(StorageReviewPointer, RevealIsOfferedOnlyWhereTheDesktopShowsFiles)
{
    for (const DesktopReveals::Desktop& desktop : DesktopReveals::kDesktops) {
        SCOPED_TRACE(desktop.name);
        // Set up before the sheet opens and, being declared first, torn down after it, so the
        // sheet lives entirely within this desktop.
        DesktopReveals::Offered offer(desktop);
        ASSERT_TRUE(offer.isReady());
        Sheet s;
        // A callback is passed for each desktop, even an empty one, so a difference in the
        // button's visibility comes from the desktop and not from a missing action.
        s.open(caches(), false, [](const QString&) {});
        ASSERT_TRUE(s.window) << s.qml.errors().toStdString();
        QQuickItem* button = s.named(u"revealButton"_s);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isVisible(), desktop.offered);
    }
}

// ---- Preview ----------------------------------------------------------------------------------------------------

// A resolver whose generations wait until the test runs them; each answers with the picture scripted for its path.
struct RecordingResolver {
    std::map<QString, QImage> pictures;
    // Held in the order they were started. run() does not remove an entry, so an index keeps its
    // meaning and answers can be delivered late or out of order.
    std::vector<std::function<void()>> pending;
    std::vector<QString> asked;

    RecordingResolver()
    {
        FileThumbnailResolver::Environment env;
        // The paths in these tests, such as /p/photo.jpg, are mostly not on disk, so the existence
        // check has to be answered here.
        env.exists = [](const QString&) { return true; };
        // A path without a scripted picture yields no thumbnail, which is how the placeholder
        // cases get theirs.
        env.generate = [this](const QString& path, int) -> std::optional<QImage> {
            const auto found = pictures.find(path);
            if (found == pictures.end()) return std::nullopt;
            return found->second;
        };
        // Stores the work instead of running it, so the test decides when a generation finishes.
        env.start = [this](std::function<void()> work) { pending.push_back(std::move(work)); };
        env.scale = [] { return 1.0; };
        // The resolver's environment is shared by the whole process, and its callbacks point at
        // this object. It must therefore stay where it is, and the destructor has to replace the
        // environment before the object goes away.
        FileThumbnailResolver::Testing::reset(env);
    }
    ~RecordingResolver() { FileThumbnailResolver::Testing::reset(FileThumbnailResolver::systemEnvironment()); }
    void run(std::size_t index)
    {
        // `at` throws if no such generation was started. The rounds after it let queued answers
        // reach the preview.
        pending.at(index)();
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    }
};

// A flat opaque colour whose red exceeds its green by 170, so a pixel of the picture is easy to
// tell from a grey surface.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30));
    return image;
}

// Opens the preview alone in a host window. As with the sheet, `window` is a view into `host` and
// is null when loading fails.
struct Preview {
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
    void open(const QString& path, bool isDirectory, bool isDark = false)
    {
        host =
            qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StoragePreviewHost.qml"),
                       {{"path", path}, {"isDirectory", isDirectory}, {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (window) settle();
    }
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return item(window, name); }
    bool hasImage() const { return named(u"preview"_s)->property("hasImage").toBool(); }
};

TEST(StorageFilePreview, ACachedThumbnailShowsAtOnceAskingNothing)
{
    RecordingResolver resolver;
    resolver.pictures[u"/p/photo.jpg"_s] = picture(400, 300);
    // Fills the cache before a preview exists. The size, 320, is part of the lookup, so it has to
    // match the one the preview asks for.
    FileThumbnailResolver::request(u"/p/photo.jpg"_s, 320, std::make_shared<FileThumbnailResolver::Task>(), [] {});
    resolver.run(0);
    ASSERT_TRUE(FileThumbnailResolver::cached(u"/p/photo.jpg"_s, 320));
    // Read after the warm-up's own generation, so an unchanged number at the end means the preview
    // started none.
    const int before = FileThumbnailResolver::Testing::generationsStarted();

    Preview p;
    p.open(u"/p/photo.jpg"_s, false);
    ASSERT_TRUE(p.window) << p.qml.errors().toStdString();
    EXPECT_TRUE(p.hasImage());
    EXPECT_FALSE(p.named(u"previewPlaceholder"_s)->isVisible());
    EXPECT_EQ(FileThumbnailResolver::Testing::generationsStarted(), before);
}

TEST(StorageFilePreview, ALateAnswerForAnOlderPathNeverReplacesTheCurrentPicture)
{
    RecordingResolver resolver;
    resolver.pictures[u"/p/a.jpg"_s] = picture(10, 10);
    resolver.pictures[u"/p/b.jpg"_s] = picture(20, 20);
    // B's generation takes index 0 and is finished here. The preview's request for A then takes
    // index 1, which is the one answered late.
    FileThumbnailResolver::request(u"/p/b.jpg"_s, 320, std::make_shared<FileThumbnailResolver::Task>(), [] {});
    resolver.run(0);  // B is cached

    Preview p;
    p.open(u"/p/a.jpg"_s, false);  // A is slow
    ASSERT_TRUE(p.window) << p.qml.errors().toStdString();
    // Two generations: the warm-up for B and the preview's own for A. Asserted because run(1)
    // depends on it.
    ASSERT_EQ(resolver.pending.size(), 2u);
    EXPECT_FALSE(p.hasImage());
    // B is in the cache, so its picture appears without a new generation while A's is still
    // waiting.
    p.host->setProperty("path", u"/p/b.jpg"_s);
    p.settle();
    EXPECT_TRUE(p.hasImage());
    resolver.run(1);  // A's late answer
    p.settle();
    EXPECT_TRUE(p.hasImage());
    EXPECT_EQ(p.host->property("path").toString(), u"/p/b.jpg"_s);
    // A is 10 × 10 and B is 20 × 20, so the size shows that A's late answer was not stored under
    // B's path.
    EXPECT_EQ(FileThumbnailResolver::cached(u"/p/b.jpg"_s, 320)->size(), QSize(20, 20));
}

TEST(StorageFilePreview, PicturesAreFittedInsideFourPointsNeverCropped)
{
    // One very wide and one very tall picture, so that each direction in turn limits the fit. The
    // resolver is rebuilt on each pass because both use the same path.
    for (const QSize size : {QSize(1600, 200), QSize(100, 1600)}) {
        RecordingResolver resolver;
        resolver.pictures[u"/p/x.png"_s] = picture(size.width(), size.height());
        FileThumbnailResolver::request(u"/p/x.png"_s, 320, std::make_shared<FileThumbnailResolver::Task>(), [] {});
        resolver.run(0);
        Preview p;
        p.open(u"/p/x.png"_s, false);
        ASSERT_TRUE(p.window) << p.qml.errors().toStdString();
        QQuickItem* frame = p.named(u"previewPicture"_s);
        // The box is 300 × 190 with 4 points kept free on each side, which leaves 292 × 182.
        EXPECT_DOUBLE_EQ(frame->width(), 300 - 8);
        EXPECT_DOUBLE_EQ(frame->height(), 190 - 8);
        // The picture's own colour reaches the middle of the box, and never its 4-point margin.
        const QImage image = grab(p.window);
        // The box starts at (20, 20) in the window, so this is its centre. Even the extreme shapes
        // cover it: fitted whole, the wide one is about 36 points high and the tall one about 11
        // points wide.
        const QColor middle = pixelAt(image, QPointF(20 + 150, 20 + 95));
        EXPECT_GT(middle.red(), 150) << size.width() << "x" << size.height();
        // 1.5 points below the top edge lies past the border line but still within the 4-point
        // margin. Red minus green is near 0 on a grey and 170 in the picture, so 40 separates them
        // in light or dark.
        const QColor margin = pixelAt(image, QPointF(20 + 150, 20 + 1.5));
        EXPECT_LT(margin.red() - margin.green(), 40) << "nothing drawn in the margin";
        expectNoWarnings(p.qml);
    }
}

TEST(StorageFilePreview, BorderIsOneDevicePixelAndPlaceholderWords)
{
    // No picture is scripted and no generation is run, so the placeholder stays for each case
    // below.
    RecordingResolver resolver;
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"plain"_s);
    QDir().mkpath(folder);
    const QString text = dir.filePath(u"notes.txt"_s);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // preview opens.
    std::ofstream(text.toStdString()) << "bonjour";
    // This system's counterpart of an application bundle is a single AppImage file.
    const QString bundle = dir.filePath(u"Example.AppImage"_s);
    // The literal is split because a hexadecimal escape takes in every hex digit that follows: in
    // one piece, the E of "ELF" would be read as part of the escape.
    std::ofstream(bundle.toStdString()) << "\x7f"
                                           "ELF";

    struct Case {
        QString path;
        bool isDirectory;
        QString word;
    };
    // The last path does not exist but is passed as a directory and still reads "Dossier": the
    // word follows the flag, not the disk.
    const std::vector<Case> cases{{folder, true, u"Dossier"_s},
                                  {text, false, u"Pas d’aperçu pour ce type"_s},
                                  {bundle, false, u"Pas d’aperçu pour ce type"_s},
                                  {u"/nowhere/gone"_s, true, u"Dossier"_s}};
    for (const Case& c : cases) {
        Preview p;
        p.open(c.path, c.isDirectory);
        ASSERT_TRUE(p.window) << p.qml.errors().toStdString();
        EXPECT_EQ(p.named(u"previewWord"_s)->property("text").toString(), c.word) << c.path.toStdString();
        EXPECT_TRUE(p.named(u"previewPlaceholder"_s)->isVisible());
        // Lengths are in logical points, so one device pixel is 1 at a ratio of 1 and 0.5 at a
        // ratio of 2.
        const double expected = 1.0 / p.window->devicePixelRatio();
        // `border` is a grouped QML property, an object of its own, so its width is read in two
        // steps.
        EXPECT_DOUBLE_EQ(
            p.named(u"previewBorder"_s)->property("border").value<QObject*>()->property("width").toDouble(), expected);
        // The preview is left out of the accessibility tree, so a screen reader does not announce
        // it.
        EXPECT_TRUE(p.qml.evaluate(p.named(u"preview"_s), u"Accessible.ignored"_s).toBool());
        expectNoWarnings(p.qml);
    }
}

}  // namespace
