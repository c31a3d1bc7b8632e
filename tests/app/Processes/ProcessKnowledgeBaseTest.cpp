/*
 * Guards the table that explains known processes: its size, keys, risks, wording and order, and
 * the lookup that reads it. The content lives in two lists, a general one and one for this system,
 * which `lookup` searches as one table by lower-cased name. Several tests hold exact counts, texts
 * or sequences, so an edit to the general list usually has to be matched here. The French texts
 * exist in a familiar and a formal form, and the word lists of `FormsOfAddress` are used to keep
 * the two from mixing.
 */
#include "Processes/ProcessKnowledgeBase.h"

#include "FormsOfAddress.h"

#include <gtest/gtest.h>

#include <QSet>

#include <map>

using namespace Qt::StringLiterals;

namespace {
// Passes the length explicitly because a `string_view` need not end with a null character.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

TEST(ProcessKnowledgeBase, HoldsEveryRowOnceUnderALowerCaseKeyWithAText)
{
    const auto rows = ProcessKnowledgeBase::rows();
    // Adding or removing a row changes this number, the 176 used for `entries()` and one of the
    // three counts per risk, which together make the same total: 11 + 126 + 39.
    ASSERT_EQ(rows.size(), 176u);
    QSet<QString> names;
    std::map<KillRisk, int> perRisk;
    for (const ProcessKnowledgeRow& row : rows) {
        const QString name = utf8(row.name);
        // Lookup lower-cases the name it is given, so a key with a capital letter could never be
        // found.
        EXPECT_EQ(name, name.toLower()) << row.name;
        EXPECT_FALSE(names.contains(name)) << "twice: " << row.name;
        names.insert(name);
        ++perRisk[row.risk];
        // Trimming first means that a text made of spaces alone counts as empty.
        const QString text = utf8(row.explanation).trimmed();
        EXPECT_FALSE(text.isEmpty()) << row.name;
        EXPECT_TRUE(text.endsWith(u'.')) << row.name;
    }
    // The merged table must be as long as both lists together, so every row of either list has its
    // own entry.
    EXPECT_EQ(ProcessKnowledgeBase::entries().size(),
              static_cast<qsizetype>(176 + ProcessKnowledgeBase::thisSystemRows().size()));
    EXPECT_EQ(perRisk[KillRisk::safe], 11);
    EXPECT_EQ(perRisk[KillRisk::userChoice], 126);
    EXPECT_EQ(perRisk[KillRisk::systemCritical], 39);
}

// The rows whose wording is fixed, word for word.
struct QuotedRow {
    const char* name;
    KillRisk risk;
    const char* explanation;
};
// The names are the lower-case keys, while the texts keep the usual spelling, such as
// "WindowServer". Adjacent string pieces are joined without a separator, so the space between two
// words has to stand at the end of a piece; losing one would make the comparison fail.
const QuotedRow kQuotedRows[] = {
    {"kernel_task", KillRisk::systemCritical,
     "kernel_task représente le noyau du système. Sa charge CPU élevée indique que le système freine "
     "intentionnellement "
     "certains processus pour protéger la température — c'est normal."},
    {"loginwindow", KillRisk::systemCritical,
     "loginwindow gère ta session utilisateur — fenêtre de connexion, déconnexion, et lancement des apps au "
     "démarrage. L'arrêter fermerait immédiatement ta session."},
    {"windowserver", KillRisk::systemCritical,
     "WindowServer est le moteur d'affichage du système. Il gère toutes les fenêtres et le rendu graphique. "
     "L'arrêter couperait l'écran immédiatement."},
    {"dock", KillRisk::safe,
     "Dock affiche le Dock en bas de l'écran et gère l'exposé, Mission Control. L'arrêter le redémarre "
     "automatiquement."},
    {"finder", KillRisk::safe,
     "Finder est le gestionnaire de fichiers du système. L'arrêter le redémarre automatiquement — tes fichiers ne "
     "sont pas affectés."},
    {"spindump", KillRisk::safe,
     "spindump est appelé par le système quand une app se fige — il collecte un rapport de plantage. Il disparaît "
     "après quelques secondes."},
    {"com.apple.webkit.webcontent", KillRisk::userChoice,
     "Un processus WebKit de rendu de page. Chaque onglet Safari crée un tel processus isolé — crash d'un onglet "
     "n'affecte pas les autres."},
    {"ollama", KillRisk::userChoice,
     "Ollama est un serveur de modèles d'IA en local, installé par toi. Orvanel n'en dépend pas : son moteur de "
     "réponses tourne dans l'application."},
    {"llama-server", KillRisk::userChoice,
     "llama-server est le serveur du modèle de langage de llama.cpp, lancé par un outil tiers (Ollama, LM "
     "Studio…). Orvanel n'en dépend pas."},
    {"node", KillRisk::userChoice,
     "Node.js est en cours d'exécution, probablement lancé par une app ou un script de développement."},
    {"orvanel", KillRisk::userChoice,
     "Orvanel est l'application de surveillance et d'optimisation Linux que tu utilises en ce moment."},
};
class QuotedRows : public testing::TestWithParam<QuotedRow> {};
TEST_P(QuotedRows, ReadWordForWord)
{
    const auto entry = ProcessKnowledgeBase::lookup(QString::fromUtf8(GetParam().name));
    ASSERT_TRUE(entry);
    // The formal wording is not compared here; the table above holds the familiar form only.
    EXPECT_EQ(entry->risk, GetParam().risk);
    EXPECT_EQ(entry->explanation, QString::fromUtf8(GetParam().explanation));
}
// Test names accept only letters, digits and underscores, so "com.apple.webkit.webcontent" becomes
// "com_apple_webkit_webcontent". Two names that differ only in punctuation would collide and must
// not both be added. The cast is needed because `isalnum` is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Table, QuotedRows, testing::ValuesIn(kQuotedRows), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Both row lists: each row has its two wordings, each in its own form only.
TEST(ProcessKnowledgeBase, EveryRowSpeaksInBothFormsEachInItsOwn)
{
    for (const auto list : {ProcessKnowledgeBase::rows(), ProcessKnowledgeBase::thisSystemRows()}) {
        for (const ProcessKnowledgeRow& row : list) {
            const QString familiar = utf8(row.explanation);
            const QString formal = utf8(row.explanationFormal);
            ASSERT_FALSE(formal.trimmed().isEmpty()) << row.name;
            EXPECT_TRUE(formal.endsWith(u'.')) << row.name;
            // The check runs both ways: no familiar word in the formal text and no formal word in
            // the familiar one. Comparing with an empty list makes a failure print the words that
            // were found.
            EXPECT_EQ(FormsOfAddress::familiarWords(formal), QStringList()) << row.name;
            EXPECT_EQ(FormsOfAddress::formalWords(familiar), QStringList()) << row.name;
            const auto entry = ProcessKnowledgeBase::lookup(utf8(row.name));
            ASSERT_TRUE(entry) << row.name;
            // The formal text is compared only when the lookup returned this row's familiar text,
            // so that both wordings come from the same row.
            if (entry->explanation == familiar) { EXPECT_EQ(entry->explanationFormal, formal) << row.name; }
        }
    }
    // Verbs and imperatives follow the subject, not only the pronouns.
    const std::pair<const char*, const char*> conjugated[] = {
        {"airplayreceiverd", "Vous pouvez l'arrêter si vous ne vous en servez pas ; il revient au besoin."},
        {"safari", "Le quitter ferme vos onglets ; vous les retrouvez à la réouverture."},
        {"softwareupdated", "L'arrêter met le téléchargement en pause — évitez-le pendant une installation."},
        {"diagnosticsd", "si vous l'avez accepté."},
        {"ibus-daemon", "Votre session le relance si vous l'arrêtez."},
        {"soffice.bin", "Enregistrez vos documents avant de le fermer."},
        {"finder", "vos fichiers ne sont pas affectés."},
    };
    for (const auto& [name, ending] : conjugated) {
        const auto entry = ProcessKnowledgeBase::lookup(QString::fromUtf8(name));
        ASSERT_TRUE(entry) << name;
        EXPECT_TRUE(entry->explanationFormal.contains(QString::fromUtf8(ending)))
            << entry->explanationFormal.toStdString();
    }
}

// Every row of one risk, in table order: the order the table is written in.
TEST(ProcessKnowledgeBase, RowsOfEachRiskKeepTheirTableOrder)
{
    // Within each risk the sequence counts, not just the set of names. Moving a row past another
    // of the same risk fails the test, while moving it past rows of a different risk does not.
    const std::map<KillRisk, std::vector<std::string_view>> expected{
        {KillRisk::safe,
         {"dock", "finder", "systemuiserver", "controlcenter", "notificationcenter", "spotlight", "universalcontrol",
          "stagemanager", "pkd", "spindump", "reportcrash"}},
        {KillRisk::systemCritical,
         {"kernel_task",
          "launchd",
          "loginwindow",
          "windowserver",
          "coreaudiod",
          "mediaremoted",
          "audiomxd",
          "configd",
          "wifid",
          "bluetoothd",
          "apsd",
          "networkd",
          "cloudd",
          "bird",
          "photolibraryd",
          "securityd",
          "trustd",
          "opendirectoryd",
          "biomed",
          "endpointsecurityd",
          "cfprefsd",
          "lsd",
          "diskarbitrationd",
          "fseventsd",
          "usereventagent",
          "usernoted",
          "distnoted",
          "hidd",
          "logd",
          "timed",
          "syslogd",
          "storagekitd",
          "coreduetd",
          "symptomsd",
          "aggregated",
          "dasd",
          "locationd",
          "imagent",
          "contactsd"}},
    };
    std::map<KillRisk, std::vector<std::string_view>> actual;
    // One pass over the rows splits them by risk and keeps their order. The stored views point at
    // the names held by the table and copy nothing.
    for (const ProcessKnowledgeRow& row : ProcessKnowledgeBase::rows()) actual[row.risk].push_back(row.name);
    EXPECT_EQ(actual[KillRisk::safe], expected.at(KillRisk::safe));
    EXPECT_EQ(actual[KillRisk::systemCritical], expected.at(KillRisk::systemCritical));
    // For this large group only the size and the two ends are fixed, so rows in between may change
    // places. The assertion comes first because `front` and `back` are undefined on an empty
    // vector.
    ASSERT_EQ(actual[KillRisk::userChoice].size(), 126u);
    EXPECT_EQ(actual[KillRisk::userChoice].front(), "mds");
    EXPECT_EQ(actual[KillRisk::userChoice].back(), "orvanel");
}

TEST(ProcessKnowledgeBase, LookupLowerCasesAndMatchesExactlyOnly)
{
    // Four spellings reach the same row. The explanation still begins with the usual mixed-case
    // form, so it is the row's own text and not built from the name that was asked for.
    for (const char* name : {"UserEventAgent", "usereventagent", "USEREVENTAGENT", "uSeReVeNtAgEnT"}) {
        const auto entry = ProcessKnowledgeBase::lookup(QString::fromUtf8(name));
        ASSERT_TRUE(entry) << name;
        EXPECT_EQ(entry->risk, KillRisk::systemCritical) << name;
        EXPECT_TRUE(entry->explanation.startsWith(u"UserEventAgent")) << name;
    }
    const auto windowServer = ProcessKnowledgeBase::lookup(u"WindowServer"_s);
    ASSERT_TRUE(windowServer);
    EXPECT_TRUE(windowServer->explanation.startsWith(u"WindowServer est le moteur d'affichage"));

    // Spaces and parentheses are part of the key. The variant that ends in "(Plugin)" has no row
    // and does not fall back to the renderer or to a shorter name.
    const auto renderer = ProcessKnowledgeBase::lookup(u"Google Chrome Helper (Renderer)"_s);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->risk, KillRisk::userChoice);
    EXPECT_FALSE(ProcessKnowledgeBase::lookup(u"Google Chrome Helper (Plugin)"_s));

    // No prefix, word or fuzzy match.
    for (const char* name :
         {"", "google", "google chrome helper ", "finder2", "kernel", "python3.11", "systemd-journal", "gnome"})
        EXPECT_FALSE(ProcessKnowledgeBase::lookup(QString::fromUtf8(name))) << name;
}

// This system's rows add to the table: its session, services and common applications are found under the names the
// process scanner gives them, in any letter case, and no row of the first list is replaced.
TEST(ProcessKnowledgeBase, ThisSystemsProcessesAreKnownByTheirNames)
{
    // The keys of the general list are collected first, so that each row of this system can be
    // checked against them as well as against its own list.
    QSet<QString> first;
    for (const ProcessKnowledgeRow& row : ProcessKnowledgeBase::rows()) first.insert(utf8(row.name));
    QSet<QString> names;
    for (const ProcessKnowledgeRow& row : ProcessKnowledgeBase::thisSystemRows()) {
        const QString name = utf8(row.name);
        EXPECT_EQ(name, name.toLower()) << row.name;
        // A key present in both lists would leave two texts competing for one name, so this
        // system's list may only add names.
        EXPECT_FALSE(first.contains(name)) << "already in the first list: " << row.name;
        EXPECT_FALSE(names.contains(name)) << "twice: " << row.name;
        names.insert(name);
        EXPECT_TRUE(utf8(row.explanation).endsWith(u'.')) << row.name;
        // Going through `lookup` proves that the row can be reached in the merged table and that
        // its own risk is the one returned.
        EXPECT_EQ(ProcessKnowledgeBase::lookup(name)->risk, row.risk) << row.name;
    }
    // The names are written as the scanner would report them, capitals included. "bluetoothd"
    // comes from the general list and is here to show that its rows still answer next to the added
    // ones.
    const std::pair<const char16_t*, KillRisk> cases[] = {
        {u"gnome-shell", KillRisk::systemCritical},    {u"Xwayland", KillRisk::systemCritical},
        {u"NetworkManager", KillRisk::systemCritical}, {u"pipewire", KillRisk::systemCritical},
        {u"tracker-miner-fs-3", KillRisk::safe},       {u"firefox-esr", KillRisk::userChoice},
        {u"soffice.bin", KillRisk::userChoice},        {u"bluetoothd", KillRisk::systemCritical},
    };
    for (const auto& [name, risk] : cases) {
        const std::optional<ProcessKnowledgeEntry> entry = ProcessKnowledgeBase::lookup(QString::fromUtf16(name));
        ASSERT_TRUE(entry) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(entry->risk, risk) << QString::fromUtf16(name).toStdString();
    }
}
