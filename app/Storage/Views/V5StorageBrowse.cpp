#include "V5StorageBrowse.h"

#include "Storage/Views/V5GrandApercu.h"
#include "Design/V5/V5Format.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>
#include <utility>

#include <unistd.h>

using namespace Qt::StringLiterals;

QString toString(V5BrowseSort sort)
{
    switch (sort) {
    case V5BrowseSort::size: return u"size"_s;
    case V5BrowseSort::age: return u"age"_s;
    case V5BrowseSort::name: return u"name"_s;
    case V5BrowseSort::safety: return u"safety"_s;
    }
    return {};
}

std::optional<V5BrowseSort> v5BrowseSortFromString(QStringView raw)
{
    for (V5BrowseSort sort : kAllV5BrowseSorts)
        if (raw == toString(sort)) return sort;
    return std::nullopt;
}

namespace V5StorageBrowse {

namespace {

using S = V5StorageSafety;

QHash<QString, Connaissance> buildTable()
{
    QHash<QString, Connaissance> table;
    const auto pose = [&table](std::initializer_list<const char16_t*> names, S safety, const char16_t* raison) {
        for (const char16_t* name : names)
            table.insert(QString::fromUtf16(name).toLower(), {safety, QString::fromUtf16(raison)});
    };
    pose({u"node_modules"}, S::safe, u"npm install le réinstalle à l’identique");
    pose({u"Caches", u".cache"}, S::safe, u"L’application qui l’a écrit le réécrira");
    pose({u".build"}, S::safe, u"Reconstruit par swift build");
    pose({u"build", u"dist", u"out"}, S::safe, u"Reconstruit par votre outil de compilation");
    pose({u"Pods"}, S::safe, u"pod install le réinstalle");
    pose({u"Carthage"}, S::safe, u"carthage bootstrap le réinstalle");
    pose({u".gradle"}, S::safe, u"Gradle le retélécharge au prochain build");
    pose({u"target"}, S::safe, u"Reconstruit par cargo build");
    pose({u".venv", u"venv", u"__pycache__"}, S::safe, u"Recréé par Python à l’exécution");
    pose({u".next", u".nuxt", u".turbo", u".parcel-cache", u".svelte-kit", u".astro"}, S::safe,
         u"Reconstruit par votre outil de développement web");
    pose({u".npm"}, S::safe, u"Le cache de npm — il se remplit tout seul au prochain install");
    pose({u".pnpm-store"}, S::safe, u"Le magasin de pnpm — reconstitué au prochain install");
    pose({u".yarn", u".yarn-cache"}, S::safe, u"Le cache de Yarn, retéléchargé au besoin");
    pose({u".bun"}, S::safe, u"Le cache de Bun, retéléchargé au besoin");
    pose({u".cocoapods"}, S::safe, u"Le miroir des CocoaPods, retéléchargé au besoin");
    pose({u".pub-cache"}, S::safe, u"Le cache des paquets Dart et Flutter");
    pose({u".dartServer", u".dart-tool"}, S::safe, u"L’index de l’analyseur Dart, reconstruit à l’ouverture");
    pose({u".gem", u".composer", u".m2", u".nuget", u".ivy2", u".sbt"}, S::safe,
         u"Un cache de paquets — retéléchargé au premier besoin");
    pose({u".expo"}, S::safe, u"Le cache d’Expo, reconstruit au prochain démarrage");
    pose({u".deno"}, S::safe, u"Le cache de Deno, retéléchargé au besoin");
    pose({u".u2net"}, S::safe, u"Des poids de modèle téléchargés par un outil d’image");
    pose({u"Logs"}, S::safe, u"Des journaux — l’application les réécrit");
    pose({u"Homebrew"}, S::safe, u"Le cache de Homebrew, vidable sans conséquence");
    pose({u".rustup", u".cargo"}, S::review, u"Les chaînes d’outils Rust — retéléchargeables, mais c’est long");
    pose({u".ollama"}, S::review, u"Des modèles de langage téléchargés — plusieurs gigaoctets à reprendre");
    pose({u".colima"}, S::review, u"Le disque de la machine virtuelle Linux — le recréer repart de zéro");
    pose({u".docker"}, S::review, u"Images et couches Docker — reconstruites, mais au prix d’un long build");
    pose({u".android", u"Android", u".gradle-android", u".flutter"}, S::review,
         u"Un SDK mobile — retéléchargeable, plusieurs gigaoctets");
    pose({u"Containers", u"Group Containers"}, S::delicate,
         u"Le bac à sable des applications : un retrait isolé les déroute");
    pose({u"Mail"}, S::delicate, u"La base de Mail — un retrait partiel casse son index");
    pose({u"Application Support"}, S::delicate, u"Les données de travail des applications installées");
    pose({u"Photos Library.photoslibrary"}, S::delicate, u"La photothèque : à gérer depuis Photos, jamais à la main");
    pose({u"Messages"}, S::delicate, u"L’historique de Messages");
    pose({u"Keychains"}, S::delicate, u"Vos trousseaux — mots de passe et certificats");
    pose({u".git"}, S::delicate, u"L’historique du dépôt : le retirer perd ce qui n’est pas poussé");
    pose({u".ssh", u".gnupg", u".aws", u".kube", u".config"}, S::delicate,
         u"Des clés et des réglages de connexion — les perdre coupe vos accès");
    pose({u".claude", u".codex", u".cursor", u".gemini", u".cline", u".copilot"}, S::delicate,
         u"L’historique et les projets d’un assistant de code — pas un cache");
    pose({u"Backups", u"MobileSync"}, S::delicate, u"Des sauvegardes d’appareil — souvent les seules copies");
    return table;
}

bool isPackage(const QString& name, bool isDirectory)
{
    return isDirectory && bundleExtensions().contains(V5GrandApercu::extension(name));
}

QString sizeText(std::int64_t bytes)
{
    const V5Format::SizeText size = V5Format::size(bytes);
    return size.value + u' ' + size.unit;
}

// The search as compared: spaces and tabs trimmed at both ends, lower-cased, composed.
QString searchKey(const QString& search)
{
    qsizetype begin = 0;
    qsizetype end = search.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(search[begin])) ++begin;
    while (end > begin && blank(search[end - 1])) --end;
    return search.mid(begin, end - begin).toLower().normalized(QString::NormalizationForm_C);
}

// Sort keys of the user's locale, case-insensitive; one collator per call.
std::vector<QCollatorSortKey> nameKeys(const std::vector<V5BrowseNode>& nodes)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(nodes.size());
    for (const V5BrowseNode& node : nodes) keys.push_back(collator.sortKey(node.name));
    return keys;
}

// Positions of the nodes, largest first, equal sizes in their order. The sizes go side by side with their positions,
// so the sort reads no node, and are ordered by a stable radix sort of 11-bit digits, the digits every size shares
// (most of the high ones) skipped.
std::vector<std::uint32_t> largestFirst(const std::vector<V5BrowseNode>& nodes)
{
    struct Keyed {
        std::uint64_t key;  // ascending key order is descending size order
        std::uint32_t at;
    };
    constexpr int kDigitBits = 11;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    constexpr int kPasses = (64 + kDigitBits - 1) / kDigitBits;
    const std::size_t count = nodes.size();
    std::vector<Keyed> keyed(count);
    std::vector<std::array<std::uint32_t, kDigits>> counts(kPasses);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t key = ~(static_cast<std::uint64_t>(nodes[i].bytes) ^ (std::uint64_t{1} << 63));
        keyed[i] = {key, static_cast<std::uint32_t>(i)};
        for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][(key >> (pass * kDigitBits)) & (kDigits - 1)];
    }
    std::vector<Keyed> scratch(count);
    for (int pass = 0; pass < kPasses; ++pass) {
        std::array<std::uint32_t, kDigits>& starts = counts[pass];
        if (std::find(starts.begin(), starts.end(), count) != starts.end()) continue;  // one digit for all
        std::uint32_t sum = 0;
        for (std::uint32_t& start : starts) sum += std::exchange(start, sum);
        for (const Keyed& entry : keyed) scratch[starts[(entry.key >> (pass * kDigitBits)) & (kDigits - 1)]++] = entry;
        keyed.swap(scratch);
    }
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = keyed[i].at;
    return order;
}

// Names are short and mostly ASCII with a few accented letters: the general decoder's set-up costs more than
// decoding them. Well-formed sequences of one to three bytes are decoded here; nullptr for anything else (four-byte
// sequences, malformed bytes), which the general decoder then decodes whole.
char16_t* decodedPlainly(char16_t* out, std::string_view bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    const auto continues = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            *out++ = lead;
            ++at;
        } else if (lead >= 0xC2 && lead <= 0xDF && end - at >= 2 && continues(at[1])) {
            *out++ = char16_t(((lead & 0x1F) << 6) | (at[1] & 0x3F));
            at += 2;
        } else if ((lead & 0xF0) == 0xE0 && end - at >= 3 && continues(at[1]) && continues(at[2])) {
            const char16_t unit = char16_t(((lead & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
            if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF)) return nullptr;  // overlong, or a surrogate
            *out++ = unit;
            at += 3;
        } else {
            return nullptr;
        }
    }
    return out;
}

}  // namespace

const QHash<QString, Connaissance>& table()
{
    static const QHash<QString, Connaissance> built = buildTable();
    return built;
}

namespace {

struct ViewHash {
    std::size_t operator()(QStringView text) const { return qHash(text); }
};

// The table's entries by their key, looked up without building a lower-cased copy of most names.
const std::unordered_map<QStringView, const Connaissance*, ViewHash>& index()
{
    static const auto built = [] {
        std::unordered_map<QStringView, const Connaissance*, ViewHash> map;
        for (auto it = table().cbegin(); it != table().cend(); ++it) map.emplace(QStringView(it.key()), &it.value());
        return map;
    }();
    return built;
}

// What the table holds for a name, whatever its case.
const Connaissance* known(const QString& name)
{
    constexpr qsizetype kLongest = 64;  // longer than every key
    if (name.size() > kLongest) return nullptr;
    char16_t lowered[kLongest];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // Every key is ASCII, and the Kelvin sign is the one other letter whose lower case is ASCII ("k").
        if (c == 0x212A)
            lowered[i] = u'k';
        else if (c >= 0x80)
            return nullptr;
        else
            lowered[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    const auto found = index().find(QStringView(lowered, name.size()));
    return found == index().end() ? nullptr : found->second;
}

}  // namespace

const QSet<QString>& bundleExtensions()
{
    static const QSet<QString> extensions{u"app"_s,       u"photoslibrary"_s, u"xcodeproj"_s,    u"xcworkspace"_s,
                                          u"framework"_s, u"bundle"_s,        u"musiclibrary"_s, u"tvlibrary"_s,
                                          u"logicx"_s,    u"band"_s,          u"rtfd"_s};
    return extensions;
}

QString packageReason()
{
    return u"Dossier d’application : un seul objet pour son application, un retrait partiel le casse"_s;
}

std::optional<QString> reason(const QString& name, bool isDirectory)
{
    if (isPackage(name, isDirectory)) return packageReason();
    const Connaissance* entry = known(name);
    if (!entry) return std::nullopt;
    return entry->raison;
}

bool parentIsWritable(const QString& parent) { return ::access(parent.toLocal8Bit().constData(), W_OK) == 0; }

std::vector<V5BrowseNode> nodes(const std::vector<StorageItem>& items, const WritabilityTest& isWritable,
                                const StorageMover& mover)
{
    std::vector<V5BrowseNode> result;
    if (items.empty()) return result;
    result.resize(items.size());
    // Every path of the level is decoded into one block of text: a node's path is a slice of it and its name the
    // tail of that slice, so a level costs one allocation, not two per node. The block lives as long as one of its
    // slices; a slice that is written to gets its own copy first. Each slice is followed by the terminating zero a
    // string's data must have.
    qsizetype units = 0;  // a UTF-8 byte never gives more than one UTF-16 unit
    for (const StorageItem& item : items) units += qsizetype(item.url.native().size()) + 1;
    const auto [header, data] = QTypedArrayData<char16_t>::allocate(units);
    QString::DataPointer text(header, data);
    const auto slice = [&text](char16_t* begin, qsizetype size) {
        text.d_ptr()->ref();
        return QString(QString::DataPointer(text.d_ptr(), begin, size));
    };
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    char16_t* out = text.data();
    const auto decode = [&decoder](char16_t* to, std::string_view bytes) {
        if (char16_t* const end = decodedPlainly(to, bytes)) return end;
        return reinterpret_cast<char16_t*>(decoder.appendToBuffer(
            reinterpret_cast<QChar*>(to), QByteArrayView(bytes.data(), qsizetype(bytes.size()))));
    };

    QHash<QString, StorageFolderFacts> facts;  // per parent, for this call only
    // The entries of a level share one parent: its bytes are decoded once and copied, and its answer reused without
    // hashing the path again. A slash is never part of a longer UTF-8 sequence, so decoding the parent and the name
    // apart gives the text decoding the whole path gives.
    std::string_view lastParentBytes;  // with its final slash
    const char16_t* lastParentText = nullptr;
    qsizetype lastParentUnits = 0;
    StorageFolderFacts lastFacts;
    bool haveLast = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StorageItem& item = items[i];
        V5BrowseNode& node = result[i];
        const std::string_view bytes(item.url.native());
        const std::size_t cut = bytes.rfind('/');
        const std::string_view parentBytes =
            cut == std::string_view::npos ? std::string_view() : bytes.substr(0, cut + 1);
        const bool sameParent = haveLast && parentBytes == lastParentBytes;
        char16_t* const begin = out;
        out = sameParent ? std::copy_n(lastParentText, lastParentUnits, out) : decode(out, parentBytes);
        const qsizetype parentUnits = out - begin;
        out = decode(out, bytes.substr(parentBytes.size()));
        const qsizetype size = out - begin;
        *out++ = u'\0';
        node.path = slice(begin, size);
        node.name = cut == std::string_view::npos ? node.path : slice(begin + parentUnits, size - parentUnits);
        if (!sameParent) {
            const QStringView parent = cut == std::string_view::npos ? QStringView()
                                       : cut == 0                    ? QStringView(u"/")
                                                                     : QStringView(begin, parentUnits - 1);
            const QString key = parent.toString();
            auto answer = facts.constFind(key);
            if (answer == facts.cend())
                answer =
                    facts.insert(key, folderFacts(std::filesystem::path(key.toStdString()), isWritable(key), mover));
            lastFacts = *answer;
            lastParentBytes = parentBytes;
            lastParentText = begin;
            lastParentUnits = parentUnits;
            haveLast = true;
        }
        node.bytes = item.sizeBytes;
        node.isDirectory = item.isDirectory;
        node.modified = item.modifiedDate;
        node.trashed = item.trashedDate;
        node.identity = item.identity;
        node.measured = item.isMeasured;
        node.lock = StorageMoveRule::lockOf(item, lastFacts, mover);
        node.locked = node.lock.has_value();
        const Connaissance* entry = known(node.name);
        node.safety = entry ? entry->safety : V5StorageSafety::review;
        node.bundle = isPackage(node.name, node.isDirectory);
    }
    return result;
}

std::vector<V5BrowseNode> arrange(std::vector<V5BrowseNode> nodes, const QString& search, V5BrowseSort sort, Date)
{
    const QString needle = searchKey(search);
    if (!needle.isEmpty()) {
        std::erase_if(nodes, [&needle](const V5BrowseNode& node) {
            return !node.name.toLower().normalized(QString::NormalizationForm_C).contains(needle);
        });
    }
    if (nodes.empty()) return nodes;

    // Sorting positions keeps the comparisons on small values; the nodes move once at the end.
    std::vector<std::uint32_t> order(nodes.size());
    std::iota(order.begin(), order.end(), 0u);
    const bool anyUnmeasured =
        std::any_of(nodes.begin(), nodes.end(), [](const V5BrowseNode& n) { return !n.measured; });
    if (anyUnmeasured || sort == V5BrowseSort::name) {
        const std::vector<QCollatorSortKey> keys = nameKeys(nodes);
        if (anyUnmeasured) {
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                if (nodes[a].isDirectory != nodes[b].isDirectory) return nodes[a].isDirectory;
                return keys[a].compare(keys[b]) < 0;
            });
        } else {
            std::stable_sort(order.begin(), order.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });
        }
    } else {
        switch (sort) {
        case V5BrowseSort::size: order = largestFirst(nodes); break;
        case V5BrowseSort::age:
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                // An item of the Trash is as old as its stay there.
                const std::optional<Date>& x = nodes[a].trashed ? nodes[a].trashed : nodes[a].modified;
                const std::optional<Date>& y = nodes[b].trashed ? nodes[b].trashed : nodes[b].modified;
                if (x && y) return *x < *y;
                if (x || y) return bool(x);
                return nodes[a].bytes > nodes[b].bytes;
            });
            break;
        case V5BrowseSort::safety:
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                if (nodes[a].safety != nodes[b].safety) return nodes[a].safety < nodes[b].safety;
                return nodes[a].bytes > nodes[b].bytes;
            });
            break;
        case V5BrowseSort::name: break;
        }
    }
    // The nodes are gathered in their new order into a second array: the writes run in sequence and the scattered
    // reads are fetched ahead, where walking the permutation in place waits on two scattered accesses per node.
    constexpr std::size_t kAhead = 8;
    std::vector<V5BrowseNode> arranged;
    arranged.reserve(nodes.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + kAhead < order.size()) __builtin_prefetch(&nodes[order[k + kAhead]]);
        arranged.push_back(std::move(nodes[order[k]]));
    }
    return arranged;
}

std::optional<V5BrowseAdvice> advice(const std::vector<V5BrowseNode>& nodes, const QString& folderName,
                                     std::optional<std::int64_t> folderBytes)
{
    std::vector<V5BrowseNode> candidates;
    std::int64_t total = 0;
    for (const V5BrowseNode& node : nodes) {
        if (node.safety != V5StorageSafety::safe || node.locked) continue;
        candidates.push_back(node);
        total += node.bytes;
    }

    bool worth = false;
    if (!candidates.empty()) {
        const std::int64_t folder = folderBytes.value_or(0);
        if (folder <= 0)
            worth = total >= 1'000'000'000;
        else if (folder < 250'000'000)
            worth = total >= 50'000'000;
        else if (folder < 5'000'000'000)
            worth = total >= folder / 5;
        else
            worth = total >= 1'000'000'000;
    }

    if (worth) {
        std::vector<const V5BrowseNode*> largest;
        for (const V5BrowseNode& node : candidates) largest.push_back(&node);
        std::stable_sort(largest.begin(), largest.end(),
                         [](const V5BrowseNode* a, const V5BrowseNode* b) { return a->bytes > b->bytes; });
        QStringList names;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, largest.size()); ++i) names << largest[i]->name;
        QString detail = names.join(u", "_s);
        if (candidates.size() > 3) detail += u"…"_s;
        detail += u" — ce sont des caches et des dépendances. Les reprendre ne perd rien : "
                  u"l’outil qui les a écrits les réécrira."_s;
        return V5BrowseAdvice{sizeText(total) + u" se recréent tout seuls"_s, detail, std::move(candidates)};
    }
    const bool allLocked =
        !nodes.empty() && std::all_of(nodes.begin(), nodes.end(), [](const V5BrowseNode& n) { return n.locked; });
    if (allLocked) {
        return V5BrowseAdvice{u"Linux garde ce dossier"_s,
                              u"Aucun élément n’est déplaçable ici. Il est mesuré et montré, mais aucune application "
                              u"n’y touche — Orvanel pas plus qu’une autre."_s,
                              {}};
    }
    if (!candidates.empty()) {
        return V5BrowseAdvice{u"Peu à reprendre ici"_s,
                              sizeText(total) +
                                  u" se recréeraient tout seuls — trop peu pour valoir le geste. "
                                  u"Descendez pour regarder ce que "_s +
                                  folderName + u" porte."_s,
                              {}};
    }
    return V5BrowseAdvice{u"Rien à conseiller ici"_s,
                          folderName + u" ne contient pas d’éléments qu’Orvanel sait recréer. "
                                       u"Descendez pour regarder ce qu’il porte."_s,
                          {}};
}

}  // namespace V5StorageBrowse
