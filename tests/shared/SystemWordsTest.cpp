// Shown texts name this system's places and tools. Every text literal of the product's sources (C++ and QML) that
// reads as a sentence or a label is checked against the other platform's words of the word table, so a new page
// cannot bring them back. Names that only contain such a word ("MacPaw", "QTextBoundaryFinder"), identifiers, keys,
// paths and addresses are not texts and are not flagged. The same sources are read for the notions, notes and
// English words no page may show, for figures written without the French space before "%", and for the form of
// address each generation keeps.

#include "FormsOfAddress.h"
#include "NotShownWords.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Literal {
    int line = 0;
    QString text;
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// One pattern per word of the table: whole words, case kept (any case for a text written in capitals), either
// apostrophe.
const std::vector<std::pair<QString, QRegularExpression>>& otherWordPatterns(bool capitals)
{
    auto build = [](bool anyCase) {
        std::vector<std::pair<QString, QRegularExpression>> built;
        for (const NotShownWords::Counterpart& word : NotShownWords::kCounterparts) {
            const QString other = QString::fromUtf16(word.other.data(), static_cast<qsizetype>(word.other.size()));
            QStringList pieces = other.split(u'’');
            for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
            QString pattern = pieces.join(u"['’]"_s);
            if (isWordChar(other.front())) pattern.prepend(u"(?<![\\w])"_s);
            if (isWordChar(other.back())) pattern.append(u"(?![\\w])"_s);
            QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
            if (anyCase) options |= QRegularExpression::CaseInsensitiveOption;
            built.emplace_back(other, QRegularExpression(pattern, options));
        }
        return built;
    };
    static const std::vector<std::pair<QString, QRegularExpression>> kept = build(false);
    static const std::vector<std::pair<QString, QRegularExpression>> anyCase = build(true);
    return capitals ? anyCase : kept;
}

// The other platform's words a shown text uses. Addresses and paths inside the text are data, not wording.
QStringList otherPlatformWords(QString text)
{
    static const QRegularExpression addresses(u"[A-Za-z][A-Za-z0-9+.-]*://\\S*"_s);
    static const QRegularExpression paths(u"(?<!\\S)[~/]\\S*"_s);
    // A bus, interface or file-id name ("org.freedesktop.DBus.Monitoring") names a thing, it says nothing.
    static const QRegularExpression dottedNames(u"\\b[a-z][a-z0-9-]*(?:\\.[A-Za-z0-9_-]+){2,}"_s);
    text.remove(addresses).remove(paths).remove(dottedNames);
    const bool capitals = text == text.toUpper() && text != text.toLower();
    QStringList found;
    for (const auto& [word, pattern] : otherWordPatterns(capitals))
        if (pattern.match(text).hasMatch()) found << word;
    return found;
}

// A literal reads as a text a person is shown when it holds more than one word; single tokens are names,
// identifiers, keys or paths.
bool readsAsText(const QString& text)
{
    return text.contains(u' ') || text.contains(QChar(0x00A0)) || text.contains(u'\n');
}

// Decodes the escapes a literal may hold; anything else is kept as written.
QString decoded(QStringView body)
{
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != u'\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const QChar kind = body[++i];
        if (kind == u'n') {
            out += u'\n';
        } else if (kind == u't') {
            out += u'\t';
        } else if (kind == u'u' || kind == u'U') {
            const qsizetype digits = kind == u'u' ? 4 : 8;
            bool ok = false;
            const char32_t code = body.mid(i + 1, digits).toUInt(&ok, 16);
            if (ok) out += QString::fromUcs4(&code, 1);
            i += digits;
        } else {
            out += kind;
        }
    }
    return out;
}

// The string literals of a source, adjacent ones joined as the compiler joins them, comments skipped. With
// `script`, quotes of both kinds and back-ticks open strings (QML's JavaScript); otherwise a single quote opens a
// character literal, or separates digits after a digit.
std::vector<Literal> sourceLiterals(const QString& source, bool script)
{
    static const QRegularExpression prefix(u"\\G(?:u8|u|U|L)?(R?)\""_s);
    std::vector<Literal> literals;
    bool joinable = false;  // nothing but spaces and comments since the last literal
    int line = 1;
    const qsizetype n = source.size();
    auto skipTo = [&](qsizetype from, QStringView end) {
        const qsizetype at = source.indexOf(end, from);
        const qsizetype stop = at < 0 ? n : at + end.size();
        line += static_cast<int>(QStringView(source).mid(from, stop - from).count(u'\n'));
        return stop;
    };
    auto add = [&](int at, const QString& text) {
        if (joinable && !literals.empty())
            literals.back().text += text;
        else
            literals.push_back({at, text});
        joinable = true;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = source[i];
        if (c == u'\n') ++line;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (source.mid(i, 2) == u"//"_s) {
            i = source.indexOf(u'\n', i);
            if (i < 0) break;
            continue;
        }
        if (source.mid(i, 2) == u"/*"_s) {
            i = skipTo(i + 2, u"*/");
            continue;
        }
        const bool afterWord = i > 0 && isWordChar(source[i - 1]);
        const bool mayOpen = c == u'"' || c == u'u' || c == u'U' || c == u'L' || c == u'R';
        if (!script && !afterWord && mayOpen) {
            const QRegularExpressionMatch match = prefix.match(source, i);
            if (match.hasMatch()) {
                const int at = line;
                const qsizetype open = match.capturedEnd();
                if (!match.captured(1).isEmpty()) {
                    const qsizetype paren = source.indexOf(u'(', open);
                    const QString end = u')' + source.mid(open, paren - open) + u'"';
                    const qsizetype close = source.indexOf(end, paren);
                    const qsizetype stop = close < 0 ? n : close;
                    add(at, source.mid(paren + 1, stop - paren - 1));
                    i = skipTo(paren, end);
                } else {
                    qsizetype j = open;
                    while (j < n && source[j] != u'"') j += source[j] == u'\\' ? 2 : 1;
                    add(at, decoded(QStringView(source).mid(open, j - open)));
                    i = j + 1;
                }
                while (i < n && isWordChar(source[i])) ++i;  // a suffix such as _s
                continue;
            }
        }
        const bool quote = c == u'"' || (script && (c == u'\'' || c == u'`'));
        if (quote) {
            const int at = line;
            qsizetype j = i + 1;
            while (j < n && source[j] != c) {
                if (source[j] == u'\n') ++line;
                j += source[j] == u'\\' ? 2 : 1;
            }
            add(at, decoded(QStringView(source).mid(i + 1, j - i - 1)));
            i = j + 1;
            continue;
        }
        joinable = false;
        if (c == u'\'') {
            if (afterWord && source[i - 1].isDigit()) {
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && source[j] != u'\'') j += source[j] == u'\\' ? 2 : 1;
            i = j + 1;
            continue;
        }
        if (isWordChar(c)) {
            while (i < n && isWordChar(source[i])) ++i;
            continue;
        }
        ++i;
    }
    return literals;
}

struct WordCase {
    const char* name;
    const char16_t* text;
    QStringList words;
};

const WordCase kWordCases[] = {
    {"file_manager_of_the_other_platform", u"Afficher dans le Finder ?", {u"Finder"_s}},
    {"computer_of_the_other_platform", u"Votre Mac va bien", {u"Mac"_s}},
    {"operating_system_and_settings", u"macOS ouvre Réglages Système ▸ Réseau", {u"Réglages Système"_s, u"macOS"_s}},
    {"typewriter_apostrophe", u"Moniteur d'activité — équivalent natif", {u"Moniteur d’activité"_s}},
    {"bundle_suffix_in_a_sentence", u"Glissez Orvanel.app dans le dossier", {u".app"_s}},
    {"short_protection_name", u"Le SIP est actif.", {u"SIP"_s}},
    {"launch_jobs", u"Trois agents de lancement, dont launchd", {u"launchd"_s, u"agents de lancement"_s}},
    {"a_name_holding_the_word", u"Agent de surveillance de MacPaw et de CleanMyMac.", {}},
    {"a_type_name_holding_the_word", u"QTextBoundaryFinder graphemes(text)", {}},
    {"other_case_is_another_word", u"une adresse MAC, un mac, le finder de sons", {}},
    {"heading_in_capitals", u"CE MAC", {u"Mac"_s}},
    {"capitals_of_this_system", u"CET ORDINATEUR · ORVANEL", {}},
    {"addresses_and_paths_are_data", u"Orvanel/1.0 (+https://orvanel.app) lit /Applications/Outil.app", {}},
    {"this_systems_words", u"Révéler dans le gestionnaire de fichiers, sur cet ordinateur", {}},
};

class OtherPlatformWords : public testing::TestWithParam<WordCase> {};

TEST_P(OtherPlatformWords, AreFoundAsWholeWordsOnly)
{
    QStringList found = otherPlatformWords(QString::fromUtf16(GetParam().text));
    found.sort();
    QStringList expected = GetParam().words;
    expected.sort();
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(SystemWords, OtherPlatformWords, testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SourceCase {
    const char* name;
    bool script;
    const char16_t* source;
    QStringList texts;
};

const SourceCase kSourceCases[] = {
    {"comments_are_not_texts", false, u"// le Finder\n/* ce Mac */ int a = 1;", {}},
    {"adjacent_literals_join", false, u"f(u\"ton \"\n  u\"Mac\"_s, \"x\");", {u"ton Mac"_s, u"x"_s}},
    {"joined_across_a_comment", false, u"u\"ce \" // why\n u\"Mac\"", {u"ce Mac"_s}},
    {"code_between_literals_splits", false, u"u\"a \"_s + name + u\" b\"_s", {u"a "_s, u" b"_s}},
    {"escapes_are_decoded", false, u"u\"l\\u2019ordinateur \\\"ok\\\"\"", {u"l’ordinateur \"ok\""_s}},
    {"raw_literal", false, u"R\"(le \"Finder\")\" + x", {u"le \"Finder\""_s}},
    {"character_literals_and_digit_separators", false, u"c == '\"' ? 1'000 : u'/'; s = \"a b\";", {u"a b"_s}},
    {"identifiers_are_not_texts", false, u"bool trashViaFinder(); QTextBoundaryFinder f;", {}},
    {"script_strings_of_both_quotes",
     true,
     u"text: 'ce Mac' // \"not this\"\nsource: \"b c\"",
     {u"ce Mac"_s, u"b c"_s}},
};

class SourceLiterals : public testing::TestWithParam<SourceCase> {};

TEST_P(SourceLiterals, AreReadAsTheCompilerJoinsThem)
{
    QStringList texts;
    for (const Literal& literal : sourceLiterals(QString::fromUtf16(GetParam().source), GetParam().script))
        texts << literal.text;
    EXPECT_EQ(texts, GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(SystemWords, SourceLiterals, testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SourceLiterals, CountLinesFromTheLiteralsStart)
{
    const std::vector<Literal> literals =
        sourceLiterals(u"/* one\n two */\nint a;\nf(\"x y\"\n  \"z\");\n// c\ng(\"w\");"_s, false);
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].line, 4);
    EXPECT_EQ(literals[1].line, 7);
}

// Texts kept on purpose: each names the other platform's program, system or servers as a fact about them, in a
// table row reached only by that program's own name, identifier or address.
struct Kept {
    const char* file;
    const char16_t* fragment;
};
const Kept kKept[] = {
    // Descriptions of the other platform's own applications, keyed by their identifiers.
    {"app/Applications/AppKnowledgeBase.cpp", u"App Store — boutique d'applications d'Apple."},
    {"app/Applications/AppKnowledgeBase.cpp", u"Moniteur d'activité — équivalent natif"},
    // Facts about third-party tools: what they build for, where they run.
    {"app/Applications/AppKnowledgeBase.cpp", u"Indispensable pour builder iOS/macOS."},
    {"app/Applications/AppKnowledgeBase.cpp", u"Sketch — design d'interfaces pour Mac."},
    // Explanations of processes of that name, which begin with the process's own name.
    {"app/Processes/ProcessKnowledgeBase.cpp", u"launchd est le tout premier processus"},
    {"app/Processes/ProcessKnowledgeBase.cpp", u"Finder est le gestionnaire de fichiers"},
    // A process of that name on the network page, and the other platform's vendor's own servers seen remotely.
    {"app/Network/ConnectionExplainer.cpp", u"App Store et Mac App Store."},
    {"app/Network/ConnectionExplainer.cpp", u"Serveur Apple (iCloud, App Store, services Apple)."},
    // The family of the other platform's own hardware, reached only by the model identifier its firmware gives.
    {"app/System/MacIdentityCard.cpp", u"Mac mini"},
    {"app/System/MacIdentityCard.cpp", u"Mac Studio"},
    {"app/System/MacIdentityCard.cpp", u"Mac Pro"},
};

TEST(ProductTexts, NameThisSystemsPlacesAndTools)
{
    const QString root = QStringLiteral(ORVANEL_SOURCE_DIR);
    std::vector<bool> keptSeen(std::size(kKept), false);
    int files = 0;
    for (const QString& folder : {u"app"_s, u"agent"_s, u"shared"_s, u"platform"_s}) {
        QDirIterator walk(root + u'/' + folder, {u"*.cpp"_s, u"*.h"_s, u"*.qml"_s}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            const QString relative = path.mid(root.size() + 1);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            const bool script = path.endsWith(u".qml"_s);
            for (const Literal& literal : sourceLiterals(QString::fromUtf8(file.readAll()), script)) {
                if (!readsAsText(literal.text)) continue;
                const QStringList words = otherPlatformWords(literal.text);
                if (words.isEmpty()) continue;
                bool kept = false;
                for (std::size_t k = 0; k < std::size(kKept); ++k) {
                    if (relative == QLatin1String(kKept[k].file) &&
                        literal.text.contains(QString::fromUtf16(kKept[k].fragment))) {
                        kept = true;
                        keptSeen[k] = true;
                    }
                }
                EXPECT_TRUE(kept) << relative.toStdString() << ":" << literal.line << ": "
                                  << words.join(u", "_s).toStdString() << " in \"" << literal.text.toStdString()
                                  << "\"";
            }
        }
    }
    EXPECT_GT(files, 100) << "the product's sources were not found under " << root.toStdString();
    for (std::size_t k = 0; k < std::size(kKept); ++k)
        EXPECT_TRUE(keptSeen[k]) << "kept text no longer found: " << kKept[k].file << ": "
                                 << QString::fromUtf16(kKept[k].fragment).toStdString();
}

// ---- what no page shows ---------------------------------------------------------------------------------------

struct SourceText {
    QString file;  // relative to the source tree
    int line = 0;
    QString text;
};

// Every literal of the product's sources, with the file and line it starts on.
std::vector<SourceText> productLiterals()
{
    const QString root = QStringLiteral(ORVANEL_SOURCE_DIR);
    std::vector<SourceText> texts;
    for (const QString& folder : {u"app"_s, u"agent"_s, u"shared"_s, u"platform"_s}) {
        QDirIterator walk(root + u'/' + folder, {u"*.cpp"_s, u"*.h"_s, u"*.qml"_s}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            for (Literal& literal : sourceLiterals(QString::fromUtf8(file.readAll()), path.endsWith(u".qml"_s)))
                texts.push_back({path.mid(root.size() + 1), literal.line, std::move(literal.text)});
        }
    }
    return texts;
}

const std::vector<std::pair<QString, QRegularExpression>>& unsaidPatterns()
{
    static const auto patterns = [] {
        std::vector<std::pair<QString, QRegularExpression>> built;
        for (const NotShownWords::Unsaid& unsaid : NotShownWords::kUnsaid) {
            const QString words = QString::fromUtf16(unsaid.words.data(), static_cast<qsizetype>(unsaid.words.size()));
            QStringList pieces = words.split(u'’');
            for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
            QString pattern = pieces.join(u"['’]"_s);
            if (isWordChar(words.front())) pattern.prepend(u"(?<![\\w])"_s);
            if (isWordChar(words.back())) pattern.append(u"(?![\\w])"_s);
            QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
            if (unsaid.anyCase) options |= QRegularExpression::CaseInsensitiveOption;
            built.emplace_back(words, QRegularExpression(pattern, options));
        }
        return built;
    }();
    return patterns;
}

// The unsaid words a literal holds, and a figure written against its "%" ("98%"). Addresses and paths are data.
QStringList unsaidWords(QString text)
{
    static const QRegularExpression addresses(u"[A-Za-z][A-Za-z0-9+.-]*://\\S*"_s);
    static const QRegularExpression paths(u"(?<!\\S)[~/]\\S*"_s);
    // A bus, interface or file-id name ("org.freedesktop.DBus.Monitoring") names a thing, it says nothing.
    static const QRegularExpression dottedNames(u"\\b[a-z][a-z0-9-]*(?:\\.[A-Za-z0-9_-]+){2,}"_s);
    // A figure or a placeholder right against "%", but not a placeholder followed by another ("%4%5").
    static const QRegularExpression glued(u"(?:(?<![%\\w])\\d+|%\\d)%(?![\\w])"_s);
    // A measured figure with a decimal point where French writes a comma ("4.5 Go"); a version ("2.4") has no unit.
    static const QRegularExpression pointed(u"(?<![\\w.])\\d+\\.\\d+\\s?(?:[KMGT]?o|%|°C?)(?![\\w])"_s);
    text.remove(addresses).remove(paths).remove(dottedNames);
    QStringList found;
    for (const auto& [words, pattern] : unsaidPatterns())
        if (pattern.match(text).hasMatch()) found << words;
    if (readsAsText(text) && glued.match(text).hasMatch()) found << u"%"_s;
    if (pointed.match(text).hasMatch()) found << u"."_s;
    return found;
}

struct UnsaidCase {
    const char* name;
    const char16_t* text;
    QStringList words;
};

const UnsaidCase kUnsaidCases[] = {
    {"the_other_systems_gate", u"Ce registre demande l’Accès complet au disque.", {u"accès complet au disque"_s}},
    {"a_developers_note", u"Widget flottant · à refaire", {u"à refaire"_s}},
    {"english_label_alone", u"Email", {u"Email"_s}},
    {"lower_case_is_another_word", u"une adresse email, un mail", {}},
    {"the_other_systems_glyph", u"Assistant · ⌘K", {u"⌘"_s}},
    {"a_chip_is_a_processor_here", u"Puce AMD EPYC", {u"Puce"_s}},
    {"a_word_holding_it", u"rangeeDePuces et les GBytes", {}},
    {"percent_without_its_space", u"Aucune donnée · IA 100% locale", {u"%"_s}},
    {"percent_with_its_space", u"Processeur à 98 %, à l’instant", {}},
    {"a_format_placeholder", u"%1% de %2", {u"%"_s}},
    {"placeholders_in_a_row", u"%1x%2 r%3 %4%5 @%6", {}},
    {"paths_are_data", u"Orvanel lit ~/Library/Photothèque et /tmp/98%", {}},
    {"bus_names_are_data", u"org.freedesktop.DBus.Monitoring", {}},
    {"a_sentence_is_no_name", u"Le monitoring. Il tourne.", {u"monitoring"_s}},
    {"the_other_systems_folder_family", u"Bibliothèque · 12 Go", {u"Bibliothèque"_s}},
    {"a_library_of_ones_own", u"Je garde ta bibliothèque à l’œil.", {u"ta bibliothèque"_s}},
    {"a_library_as_a_word", u"lecteur et bibliothèque musicale", {}},
    {"the_other_systems_data_folders", u"Dossiers de données (préférences, support)", {u"préférences, support"_s}},
    {"the_other_systems_launch_notion", u"Identifier les agents actifs", {u"agents actifs"_s}},
    {"the_other_systems_sound", u"Son de fin : Verre", {u"Verre"_s}},
    {"a_glass_in_a_sentence", u"un verre d’eau", {}},
    {"the_other_systems_sound_moods", u"Ouverture de session · triomphal", {u"triomphal"_s}},
    {"a_funny_sound", u"Avertissement, très drôle", {u"drôle"_s}},
    {"the_other_systems_package", u"« Outil.app », un paquet d'application.", {u"paquet d’application"_s}},
    {"a_system_package", u"Cherchez le paquet qui a installé « outil »", {}},
    {"a_heat_named_forge", u"Forge", {u"Forge"_s}},
    {"a_service_called_daemon", u"Daemon non démarré", {u"Daemon"_s}},
    {"a_daemon_by_its_name", u"avahi-daemon découvre les imprimantes", {}},
    {"developers_shorthand", u"ports, conteneurs, runtimes, repos.", {u"runtimes"_s, u"runtimes, repos"_s}},
    {"git_repositories_shortened", u"les repos Git qui s’y trouvent", {u"repos Git"_s}},
    {"at_rest_is_french", u"Le panneau est au repos.", {}},
    {"a_capital_after_mode", u"Mode Expert", {u"Mode Expert"_s}},
    {"expert_mode_in_french", u"Mode expert", {}},
    {"slang_for_removing", u"Rien à virer pour l’instant.", {u"virer"_s}},
    {"boot_for_start", u"au boot (avant ta connexion)", {u"boot"_s}},
    {"secure_boot_is_a_name", u"Démarrage sécurisé (Secure Boot)", {}},
    {"a_decimal_point_before_a_unit", u"L’assistant nécessite 4.5 Go.", {u"."_s}},
    {"a_decimal_point_on_a_percentage", u"Processeur 12.5 % en moyenne", {u"."_s}},
    {"a_decimal_comma", u"L’assistant nécessite 4,5 Go.", {}},
    {"a_version_has_no_unit", u"Orvanel 2.4 · Debian 12.5", {}},
};

class UnsaidWords : public testing::TestWithParam<UnsaidCase> {};

TEST_P(UnsaidWords, AreFoundAsWholeWords)
{
    EXPECT_EQ(unsaidWords(QString::fromUtf16(GetParam().text)), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(SystemWords, UnsaidWords, testing::ValuesIn(kUnsaidCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Literals kept on purpose: none reaches a page.
const Kept kUnsaidKept[] = {
    // Descriptions of the other platform's own programs, reached only by their names.
    {"app/Startup/LaunchAgentKnowledgeBase.cpp", u"Agent de surveillance de CleanMyMac (alertes, monitoring)."},
    {"app/Processes/ProcessKnowledgeBase.cpp", u"barre des menus"},
    {"app/Processes/ProcessKnowledgeBase.cpp", u"photolibraryd donne accès"},
    {"app/Processes/ProcessKnowledgeBase.cpp", u"itunescloudd synchronise"},
    {"app/Processes/ProcessKnowledgeBase.cpp", u"Musique est l'app d'Apple"},
    {"app/Network/ConnectionExplainer.cpp", u"Synchronisation de la Photothèque iCloud."},
    // The units the container tool writes its sizes in, read, never shown; the ones a formatter's text is rid of.
    {"app/Storage/StorageCategoryScanners.cpp", u"GB"},
    {"app/Processes/Views/ProcessLumenoClosing.cpp", u"GB"},
    // The language-model engine's memory line in its log.
    {"app/AI/MLXEngine.cpp", u"MLX "},
};

TEST(ProductTexts, ShowNoneOfTheUnsaidWords)
{
    std::vector<bool> keptSeen(std::size(kUnsaidKept), false);
    std::size_t literals = 0;
    for (const SourceText& literal : productLiterals()) {
        ++literals;
        const QStringList words = unsaidWords(literal.text);
        if (words.isEmpty()) continue;
        bool kept = false;
        for (std::size_t k = 0; k < std::size(kUnsaidKept); ++k) {
            if (literal.file == QLatin1String(kUnsaidKept[k].file) &&
                literal.text.contains(QString::fromUtf16(kUnsaidKept[k].fragment))) {
                kept = true;
                keptSeen[k] = true;
            }
        }
        EXPECT_TRUE(kept) << literal.file.toStdString() << ":" << literal.line << ": "
                          << words.join(u", "_s).toStdString() << " in \"" << literal.text.toStdString() << "\"";
    }
    EXPECT_GT(literals, 10'000u) << "the product's sources were not found";
    for (std::size_t k = 0; k < std::size(kUnsaidKept); ++k)
        EXPECT_TRUE(keptSeen[k]) << "kept text no longer found: " << kUnsaidKept[k].file << ": "
                                 << QString::fromUtf16(kUnsaidKept[k].fragment).toStdString();
}

// ---- one form of address per generation ------------------------------------------------------------------------

enum class Generation { none, first, second };

// The first generation's pages are the views that do not carry the second's "V5" prefix, and its page composer; the
// second generation's are the "V5" views, its shell, the notch panel and the notifications they post. The main
// string table holds the first generation's navigation and onboarding texts.
Generation generationOf(const QString& file)
{
    const QString name = file.section(u'/', -1);
    if (file == u"app/MainWindow/AppStrings.cpp"_s) return Generation::first;
    if (file.startsWith(u"app/HUD/"_s) || file.startsWith(u"app/Shell/"_s) || file.startsWith(u"app/Alerts/"_s))
        return Generation::second;
    if (file.startsWith(u"app/Dashboard/"_s)) return Generation::first;
    if (!file.startsWith(u"app/"_s) || !file.contains(u"/Views/"_s)) return Generation::none;
    return name.startsWith(u"V5"_s) ? Generation::second : Generation::first;
}

// Texts of those folders that address someone else, or that the user says: kept whatever the page's form.
const Kept kAddressKept[] = {
    // Instructions to the local model, which the product addresses familiarly; the user never reads them.
    {"app/Storage/Views/V5StorageExplorerLecture.cpp", u"si tu"},
    {"app/Storage/Views/V5StorageExplorerLecture.cpp", u"dis que tu supposes"},
    {"app/Storage/Views/V5StorageExplorerLecture.cpp", u"Ne t'appuie"},
    {"app/Storage/Views/V5StorageExplorerState.cpp", u"Si tu ne reconnais pas un nom"},
    {"app/HUD/Owl/V5Chouette.cpp", u"tu ne le dis pas"},
    {"app/HUD/Owl/V5Chouette.cpp", u"tu ne reçois que le DÉBUT"},
    // A question the user puts to the assistant, which the chat addresses as "tu".
    {"app/Overview/Views/V5OverviewAssistant.cpp", u"Que mesures-tu exactement ?"},
    // The daily briefing's notification speaks familiarly, whichever generation posts it.
    {"app/Alerts/V5Briefing.cpp", u"Hier, ton ordinateur"},
};

TEST(ProductTexts, EachGenerationKeepsItsFormOfAddress)
{
    std::vector<bool> keptSeen(std::size(kAddressKept), false);
    for (const SourceText& literal : productLiterals()) {
        // The countdown's end pictures and notifications speak in their own voice.
        if (literal.file.startsWith(u"app/HUD/Timers/"_s)) continue;
        const Generation generation = generationOf(literal.file);
        if (generation == Generation::none || !readsAsText(literal.text)) continue;
        const QStringList other = generation == Generation::first ? FormsOfAddress::formalWords(literal.text)
                                                                  : FormsOfAddress::familiarWords(literal.text);
        if (other.isEmpty()) continue;
        bool kept = false;
        for (std::size_t k = 0; k < std::size(kAddressKept); ++k) {
            if (literal.file == QLatin1String(kAddressKept[k].file) &&
                literal.text.contains(QString::fromUtf16(kAddressKept[k].fragment))) {
                kept = true;
                keptSeen[k] = true;
            }
        }
        EXPECT_TRUE(kept) << literal.file.toStdString() << ":" << literal.line << ": "
                          << (generation == Generation::first ? "\"vous\" on a first-generation page"
                                                              : "\"tu\" on a second-generation page")
                          << " in \"" << literal.text.toStdString() << "\"";
    }
    for (std::size_t k = 0; k < std::size(kAddressKept); ++k)
        EXPECT_TRUE(keptSeen[k]) << "kept text no longer found: " << kAddressKept[k].file << ": "
                                 << QString::fromUtf16(kAddressKept[k].fragment).toStdString();
}

TEST(ProductTexts, GenerationsAreToldByTheirFolders)
{
    EXPECT_EQ(generationOf(u"app/Storage/Views/StorageDiskCards.cpp"_s), Generation::first);
    EXPECT_EQ(generationOf(u"app/Storage/Views/V5StorageReview.cpp"_s), Generation::second);
    EXPECT_EQ(generationOf(u"app/HUD/Panel/Views/Cards/V5Pastille.qml"_s), Generation::second);
    EXPECT_EQ(generationOf(u"app/Alerts/V5AlertDelivery.cpp"_s), Generation::second);
    EXPECT_EQ(generationOf(u"app/Dashboard/DashboardView.qml"_s), Generation::first);
    EXPECT_EQ(generationOf(u"app/MainWindow/AppStrings.cpp"_s), Generation::first);
    EXPECT_EQ(generationOf(u"app/Processes/ProcessKnowledgeBase.cpp"_s), Generation::none);  // both forms, by design
    EXPECT_EQ(generationOf(u"shared/FailureText.cpp"_s), Generation::none);
}

}  // namespace
