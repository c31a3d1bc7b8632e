#include "Dialogs/PortalFileChooser.h"
#include "PrivateBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The portal's FileChooser: records the request and answers it on the Request path the caller derived.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    explicit FakePortal(QDBusConnection bus) : m_bus(std::move(bus)) {}
    uint response = 0;
    QStringList uris;
    QString title;
    QVariantMap options;

public slots:
    QDBusObjectPath OpenFile(const QString&, const QString& requestTitle, const QVariantMap& requestOptions,
                             const QDBusMessage& call)
    {
        title = requestTitle;
        options = requestOptions;
        QString sender = call.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(
            sender, requestOptions.value(u"handle_token"_s).toString());
        QDBusMessage answer = QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        answer << response << QVariantMap{{u"uris"_s, uris}};
        m_bus.send(answer);  // before the call's reply, as a fast portal may
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
};

// An answer that came, and holds no file.
const std::optional<std::optional<std::filesystem::path>> kNoFile{std::optional<std::filesystem::path>()};

class PortalFileChooserTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.isRunning()); }
    bool publish()
    {
        QDBusConnection server = bus.connect(u"portal"_s);
        portal = std::make_unique<FakePortal>(server);
        return server.registerObject(u"/org/freedesktop/portal/desktop"_s, portal.get(),
                                     QDBusConnection::ExportAllSlots) &&
               server.registerService(u"org.freedesktop.portal.Desktop"_s);
    }
    std::optional<std::optional<std::filesystem::path>> choose()
    {
        PortalFileChooser chooser(bus.connect(u"client"_s));
        std::optional<std::optional<std::filesystem::path>> answer;
        chooser.chooseFile({u"Choisissez une photo."_s, u"Choisir"_s, u"Images"_s, {u"image/*"_s}},
                           [&](std::optional<std::filesystem::path> file) { answer = std::move(file); });
        (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);  // a time-out leaves answer empty
        return answer;
    }
    PrivateBus bus;
    std::unique_ptr<FakePortal> portal;
};

TEST_F(PortalFileChooserTest, ChosenLocalFileComesBackWithTheRequestedOptions)
{
    ASSERT_TRUE(publish());
    portal->uris = {u"file:///home/jeanne/Images/photo%20de%20vacances.jpg"_s};
    EXPECT_EQ(choose(), std::filesystem::path("/home/jeanne/Images/photo de vacances.jpg"));
    EXPECT_EQ(portal->title, u"Choisissez une photo."_s);
    EXPECT_EQ(portal->options.value(u"accept_label"_s).toString(), u"Choisir"_s);
    EXPECT_EQ(portal->options.value(u"multiple"_s), QVariant(false));
    EXPECT_EQ(portal->options.value(u"directory"_s), QVariant(false));
    EXPECT_EQ(portal->options.value(u"modal"_s), QVariant(true));
    const QDBusArgument filters = portal->options.value(u"filters"_s).value<QDBusArgument>();
    EXPECT_EQ(filters.currentSignature(), u"a(sa(us))"_s);
}

TEST_F(PortalFileChooserTest, NamePatternsAndMimeTypesGoInOneFilter)
{
    ASSERT_TRUE(publish());
    portal->uris = {u"file:///tmp/Rapport.PDF"_s};
    PortalFileChooser chooser(bus.connect(u"client"_s));
    std::optional<std::optional<std::filesystem::path>> answer;
    OpenFileRequest request{u"Choisir un document à lire"_s, u"Choisir"_s, u".pdf · .txt"_s, {u"text/plain"_s}};
    request.globPatterns = {u"*.[pP][dD][fF]"_s};
    chooser.chooseFile(request, [&](std::optional<std::filesystem::path> file) { answer = std::move(file); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    // a(sa(us)): one filter, its name, then (0, glob) and (1, MIME type) rules.
    const QDBusArgument filters = portal->options.value(u"filters"_s).value<QDBusArgument>();
    QStringList lu;
    filters.beginArray();
    while (!filters.atEnd()) {
        QString nom;
        filters.beginStructure();
        filters >> nom;
        lu << nom;
        filters.beginArray();
        while (!filters.atEnd()) {
            uint genre = 0;
            QString motif;
            filters.beginStructure();
            filters >> genre >> motif;
            filters.endStructure();
            lu << QString::number(genre) + u" "_s + motif;
        }
        filters.endArray();
        filters.endStructure();
    }
    filters.endArray();
    EXPECT_EQ(lu, (QStringList{u".pdf · .txt"_s, u"0 *.[pP][dD][fF]"_s, u"1 text/plain"_s}));
}

TEST_F(PortalFileChooserTest, ChosenFolderComesBackWithTheFolderOptions)
{
    ASSERT_TRUE(publish());
    portal->uris = {u"file:///opt/Outils%20photo.app"_s};
    PortalFileChooser chooser(bus.connect(u"client"_s));
    std::optional<std::optional<std::filesystem::path>> answer;
    chooser.chooseFolder({u"Choisissez une application."_s, u"Inspecter"_s, "/home/jeanne"},
                         [&](std::optional<std::filesystem::path> folder) { answer = std::move(folder); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::filesystem::path("/opt/Outils photo.app"));
    EXPECT_EQ(portal->options.value(u"directory"_s), QVariant(true));
    EXPECT_EQ(portal->options.value(u"multiple"_s), QVariant(false));
    EXPECT_EQ(portal->options.value(u"accept_label"_s).toString(), u"Inspecter"_s);
    EXPECT_EQ(portal->options.value(u"current_folder"_s).toByteArray(), QByteArray("/home/jeanne\0", 13));
    EXPECT_FALSE(portal->options.contains(u"filters"_s));
}

TEST_F(PortalFileChooserTest, CancelOrAnythingButALocalFileGivesNothing)
{
    ASSERT_TRUE(publish());
    portal->response = 1;  // the user cancelled
    portal->uris = {u"file:///tmp/a.png"_s};
    EXPECT_EQ(choose(), kNoFile);
    portal->response = 0;
    portal->uris = {u"https://example.org/a.png"_s};
    EXPECT_EQ(choose(), kNoFile);
}

TEST_F(PortalFileChooserTest, WithoutAPortalTheAnswerIsNothing) { EXPECT_EQ(choose(), kNoFile); }

// Records what it is asked and answers at once.
struct RecordingChooser final : FileChooser {
    QStringList asked;
    void chooseFile(const OpenFileRequest& request, Handler done) override
    {
        asked << u"fichier "_s + request.title + u" "_s + request.globPatterns.join(u' ');
        done(std::filesystem::path("/tmp/choisi.pdf"));
    }
    void chooseFolder(const OpenFolderRequest& request, Handler done) override
    {
        asked << u"dossier "_s + request.title;
        done(std::nullopt);
    }
};

TEST_F(PortalFileChooserTest, WhereNoPortalAnswersTheFallbackIsAskedTheSameOnce)
{
    OpenFileRequest document{u"Choisir un document à lire"_s, u"Choisir"_s, u".pdf"_s};
    document.globPatterns = {u"*.[pP][dD][fF]"_s};
    const auto ask = [&](PortalFileChooser& chooser) {
        std::vector<std::optional<std::filesystem::path>> answers;
        chooser.chooseFile(document, [&](std::optional<std::filesystem::path> f) { answers.push_back(f); });
        chooser.chooseFolder({u"Un dossier"_s, u"Choisir"_s, {}},
                             [&](std::optional<std::filesystem::path> f) { answers.push_back(f); });
        (void)QTest::qWaitFor([&] { return answers.size() >= 2; }, 5000);  // a time-out fails below
        return answers;
    };
    const std::vector<std::optional<std::filesystem::path>> expected{std::filesystem::path("/tmp/choisi.pdf"),
                                                                     std::nullopt};
    const QStringList expectedAsks{u"fichier Choisir un document à lire *.[pP][dD][fF]"_s, u"dossier Un dossier"_s};

    // A bus without the portal's service, then no bus at all.
    RecordingChooser fallback;
    PortalFileChooser onTheBus(bus.connect(u"client"_s), &fallback);
    EXPECT_EQ(ask(onTheBus), expected);
    EXPECT_EQ(fallback.asked, expectedAsks);
    fallback.asked.clear();
    PortalFileChooser noBus(QDBusConnection(u"none"_s), &fallback);
    EXPECT_EQ(ask(noBus), expected);
    EXPECT_EQ(fallback.asked, expectedAsks);

    // A portal that answers, even with a cancel, is the only one asked.
    ASSERT_TRUE(publish());
    portal->response = 1;
    fallback.asked.clear();
    PortalFileChooser withPortal(bus.connect(u"client2"_s), &fallback);
    std::optional<std::optional<std::filesystem::path>> answer;
    withPortal.chooseFile(document, [&](std::optional<std::filesystem::path> f) { answer = f; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_TRUE(fallback.asked.isEmpty());
}

}  // namespace

#include "PortalFileChooserTest.moc"
