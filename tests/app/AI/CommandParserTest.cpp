// Typed French questions read as local commands: every question is tried as typed, without its accents, and with
// each apostrophe form, since users type all of these.

#include "AI/AITextFolding.h"
#include "AI/CommandParser.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using Kind = LocalCommand::Kind;

namespace {

LocalCommand nav(const QString& key) { return LocalCommand{.kind = Kind::navigation, .text = key}; }
LocalCommand close(const QString& words) { return LocalCommand{.kind = Kind::close, .text = words}; }
LocalCommand clean(const QString& words) { return LocalCommand{.kind = Kind::clean, .text = words}; }
LocalCommand top(LocalCommand::Resource r) { return LocalCommand{.kind = Kind::topConsumer, .resource = r}; }
LocalCommand diag(LocalCommand::Concern c) { return LocalCommand{.kind = Kind::diagnostic, .concern = c}; }

struct Case {
    QString question;
    std::optional<LocalCommand> expected;
};

// The typed forms a user may give the same question: as written, without accents, with ’ and with '.
QStringList variants(const QString& question)
{
    QStringList out{question};
    auto add = [&out](const QString& v) {
        if (!out.contains(v)) out << v;
    };
    QString bare;
    for (const QChar c : question.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) bare.append(c);
    add(bare.normalized(QString::NormalizationForm_C));
    for (const QString& v : QStringList(out)) {
        add(QString(v).replace(u'\u2019', u'\''));
        add(QString(v).replace(u'\'', u'\u2019'));
    }
    return out;
}

}  // namespace

TEST(TextFolding, DropsAccentsLowersAndStraightensApostrophes)
{
    EXPECT_EQ(AITextFolding::folded(u"Émmène-moi à l’Aperçu"_s), u"emmene-moi a l'apercu"_s);
    EXPECT_EQ(AITextFolding::withoutDiacritics(u"Réseau’"_s), u"reseau\u2019"_s);
    // A text already decomposed folds the same way as its precomposed form.
    EXPECT_EQ(AITextFolding::folded(u"re\u0301seau"_s), u"reseau"_s);
    // Letters without a base letter of their own are kept.
    EXPECT_EQ(AITextFolding::folded(u"Œuvre ß"_s), u"œuvre ß"_s);
}

TEST(CommandParser, ReadsEachQuestionWhateverItsAccentsAndApostrophes)
{
    const FrenchCommandParser parser;
    using R = LocalCommand::Resource;
    using C = LocalCommand::Concern;
    const std::vector<Case> cases{
        // Nothing to read.
        {u""_s, std::nullopt},
        {u"   \n\t "_s, std::nullopt},
        // Pages.
        {u"Montre-moi les processus"_s, nav(u"processes"_s)},
        {u"Emmène-moi au réseau"_s, nav(u"network"_s)},
        {u"ouvre   l’aperçu"_s, nav(u"overview"_s)},
        {u"va voir le stockage"_s, nav(u"storage"_s)},
        {u"Affiche la sécurité"_s, nav(u"security"_s)},
        {u"show stats"_s, nav(u"statistics"_s)},
        {u"ouvre les applications"_s, nav(u"applications"_s)},
        {u"Ouvre le tableau de bord"_s, nav(u"overview"_s)},
        // "processus" and "activité" both name the process page before "application" is looked at.
        {u"ouvre l'application Activité"_s, nav(u"processes"_s)},
        // No page word leads to these pages; a navigation verb alone is not a command.
        {u"ouvre les réglages"_s, std::nullopt},
        {u"ouvre le démarrage"_s, std::nullopt},
        {u"ouvre Safari"_s, std::nullopt},
        // Page words only count after a navigation verb or opening.
        {u"le stockage"_s, std::nullopt},
        {u"affiche\tprocessus"_s, std::nullopt},
        // Who consumes most.
        {u"Quelle app consomme le plus de mémoire ?"_s, top(R::memory)},
        {u"Qui utilise le plus de CPU"_s, top(R::processor)},
        {u"qui bouffe le plus de processeur"_s, top(R::processor)},
        {u"Qui prend le plus de place"_s, nav(u"storage"_s)},
        {u"qu'est-ce qui mange le plus de disque"_s, nav(u"storage"_s)},
        {u"Qui consomme de la mémoire"_s, std::nullopt},
        // Microphone: "micro" anywhere, before a close or clean; "ecoute" only with a question word.
        {u"Qui utilise le micro ?"_s, diag(C::microphone)},
        {u"ferme Microsoft Word"_s, diag(C::microphone)},
        {u"vide MicroCache"_s, diag(C::microphone)},
        {u"Qui m’écoute"_s, diag(C::microphone)},
        {u"M’écoute-t-on"_s, std::nullopt},
        {u"quitte ceux qui écoutent"_s, diag(C::microphone)},
        // Camera and sleep.
        {u"Qui utilise la caméra ?"_s, diag(C::camera)},
        {u"la webcam est allumée"_s, diag(C::camera)},
        {u"Qui empêche le Mac de dormir ?"_s, diag(C::sleep)},
        {u"quelle app bloque la mise en veille"_s, diag(C::sleep)},
        {u"rien n'empêche le sommeil"_s, diag(C::sleep)},
        {u"le sommeil"_s, std::nullopt},
        // Close, with the target as typed and one leading article dropped.
        {u"Ferme l'application Safari."_s, close(u"Safari"_s)},
        {u"quitte « Aperçu »"_s, close(u"Aperçu"_s)},
        {u"Tue l’app Éditeur de texte !"_s, close(u"Éditeur de texte"_s)},
        {u"arrête-moi la   Musique"_s, close(u"Musique"_s)},
        {u"kill the server"_s, close(u"server"_s)},
        {u"ferme les les onglets"_s, close(u"les onglets"_s)},
        {u"Ferme"_s, std::nullopt},
        {u"Ferme ?"_s, std::nullopt},
        {u"ferme\tSafari"_s, std::nullopt},
        // Clean.
        {u"Vide la corbeille"_s, clean(u"corbeille"_s)},
        {u"Nettoie le cache navigateur"_s, clean(u"cache navigateur"_s)},
        {u"libère de l’espace des Téléchargements"_s, clean(u"espace des Téléchargements"_s)},
        {u"purge de l'Xcode"_s, clean(u"Xcode"_s)},
        {u"supprime de la Musique"_s, clean(u"Musique"_s)},
        {u"vide"_s, std::nullopt},
        {u"vide ..."_s, std::nullopt},
        // Anything else goes on to the model.
        {u"Bonjour, comment vas-tu ?"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        EXPECT_EQ(parser.parse(c.question), c.expected);
        // Another typed form gives the same command; its target is the words as that form typed them.
        for (const QString& typed : variants(c.question)) {
            SCOPED_TRACE(typed.toStdString());
            const std::optional<LocalCommand> got = parser.parse(typed);
            ASSERT_EQ(got.has_value(), c.expected.has_value());
            if (!got) continue;
            LocalCommand expected = *c.expected;
            EXPECT_EQ(AITextFolding::folded(got->text), AITextFolding::folded(expected.text));
            expected.text = got->text;
            EXPECT_EQ(*got, expected);
        }
    }
}
