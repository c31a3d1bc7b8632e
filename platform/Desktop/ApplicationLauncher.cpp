// GIO's headers name a struct member `signals`, which Qt defines as a keyword: they come first, with the keyword
// put aside.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "ApplicationLauncher.h"

#include "DesktopEntry.h"

#include <QFile>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

template <class T> struct GUnref {
    void operator()(T* object) const
    {
        if (object) g_object_unref(object);
    }
};
using AppInfo = std::unique_ptr<GAppInfo, GUnref<GAppInfo>>;

// Hidden entries are deleted ones; GIO still answers them by id.
AppInfo usable(GAppInfo* info)
{
    AppInfo owned(info);
    if (owned && G_IS_DESKTOP_APP_INFO(owned.get()) &&
        g_desktop_app_info_get_is_hidden(G_DESKTOP_APP_INFO(owned.get())))
        return {};
    return owned;
}

AppInfo byId(const QString& id)
{
    if (!ApplicationIdentifiers::isDesktopFileId(id)) return {};
    const QString withSuffix = id.endsWith(u".desktop"_s) ? id : id + u".desktop"_s;
    return usable(G_APP_INFO(g_desktop_app_info_new(withSuffix.toUtf8().constData())));
}

QString frenchName(GAppInfo* info)
{
    if (G_IS_DESKTOP_APP_INFO(info)) {
        if (const char* file = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info))) {
            if (const auto entry = DesktopEntryFile::read(file)) {
                if (const auto name = entry->localeString("Name", "fr_FR"); name && !name->isEmpty()) return *name;
            }
        }
    }
    return QString::fromUtf8(g_app_info_get_name(info));
}

bool start(GAppInfo* info, const QStringList& paths)
{
    GList* uris = nullptr;
    std::vector<QByteArray> kept;
    kept.reserve(std::size_t(paths.size()));
    for (const QString& path : paths) {
        kept.push_back(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toUtf8());
        uris = g_list_append(uris, const_cast<char*>(kept.back().constData()));
    }
    GError* error = nullptr;
    const bool started = g_app_info_launch_uris(info, uris, nullptr, &error);
    g_list_free(uris);
    if (error) g_error_free(error);
    return started;
}

}  // namespace

bool ApplicationIdentifiers::isDesktopFileId(const QString& identifier)
{
    if (identifier.isEmpty() || identifier.startsWith(u'.') || identifier.startsWith(u'-') || identifier.endsWith(u'.'))
        return false;
    for (const QChar c : identifier) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'.' || c == u'_' || c == u'-';
        if (!plain) return false;
    }
    return !identifier.contains(u".."_s);
}

std::optional<QString> ApplicationIdentifiers::mimeTypeStandingFor(const QString& identifier)
{
    constexpr QStringView kMimePrefix = u"mime:";
    if (identifier.startsWith(kMimePrefix) && identifier.contains(u'/')) return identifier.mid(kMimePrefix.size());
    static const std::pair<const char16_t*, const char16_t*> table[] = {
        {u"com.apple.Music", u"audio/mpeg"},
    };
    for (const auto& [name, mime] : table) {
        if (identifier == QStringView(name)) return QString::fromUtf16(mime);
    }
    return std::nullopt;
}

GioApplicationLauncher& GioApplicationLauncher::system()
{
    static GioApplicationLauncher launcher;
    return launcher;
}

namespace {
// The entries that name `mime` among their types, in the folders' order, as xdg-mime reads them: without the index
// update-desktop-database writes, GIO knows no entry for the type.
std::vector<AppInfo> entriesDeclaring(const QString& mime)
{
    std::vector<AppInfo> found;
    for (const DesktopEntry& entree : DesktopEntries::ofThisSession().all()) {
        const std::optional<DesktopEntryFile> fichier = DesktopEntryFile::read(entree.file);
        const std::optional<QString> types = fichier ? fichier->string("MimeType") : std::nullopt;
        if (types && types->split(u';', Qt::SkipEmptyParts).contains(mime))
            if (AppInfo trouvee = byId(entree.fileId)) found.push_back(std::move(trouvee));
    }
    return found;
}

// The entry `openWith` starts for an identifier.
AppInfo standingFor(const QString& identifier)
{
    AppInfo info = byId(identifier);
    if (info) return info;
    const auto mime = ApplicationIdentifiers::mimeTypeStandingFor(identifier);
    if (!mime) return {};
    const QByteArray type = mime->toUtf8();
    if (AppInfo defaut = usable(g_app_info_get_default_for_type(type.constData(), FALSE))) return defaut;
    // No default chosen: the first application the entries register for the type, as xdg-mime answers then.
    GList* recommandees = g_app_info_get_recommended_for_type(type.constData());
    AppInfo premiere;
    for (GList* item = recommandees; item && !premiere; item = item->next)
        premiere = usable(G_APP_INFO(g_object_ref(item->data)));
    g_list_free_full(recommandees, g_object_unref);
    if (premiere) return premiere;
    std::vector<AppInfo> declarantes = entriesDeclaring(*mime);
    if (!declarantes.empty()) return std::move(declarantes.front());
    return {};
}
}  // namespace

bool GioApplicationLauncher::openWith(const QString& identifier, const QStringList& paths)
{
    const AppInfo info = standingFor(identifier);
    return info && start(info.get(), paths);
}

std::optional<ApplicationChoice> GioApplicationLauncher::entryFor(const QString& identifier)
{
    const AppInfo info = standingFor(identifier);
    if (!info) return std::nullopt;
    const char* id = g_app_info_get_id(info.get());
    return ApplicationChoice{id ? QString::fromUtf8(id) : QString(), frenchName(info.get())};
}

std::vector<ApplicationChoice> GioApplicationLauncher::applicationsFor(const QString& path)
{
    std::vector<ApplicationChoice> choices;
    GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
    GFileInfo* details =
        g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    g_object_unref(file);
    if (!details) return choices;
    const QString type = QString::fromUtf8(g_file_info_get_content_type(details));
    g_object_unref(details);
    const auto offer = [&choices](GAppInfo* info) {
        const char* id = g_app_info_get_id(info);
        const bool hidden = G_IS_DESKTOP_APP_INFO(info) && g_desktop_app_info_get_is_hidden(G_DESKTOP_APP_INFO(info));
        if (!id || hidden) return;
        const QString identifier = QString::fromUtf8(id);
        for (const ApplicationChoice& choice : choices)
            if (choice.id == identifier) return;
        choices.push_back({identifier, frenchName(info)});
    };
    GList* all = type.isEmpty() ? nullptr : g_app_info_get_all_for_type(type.toUtf8().constData());
    for (GList* item = all; item; item = item->next) offer(static_cast<GAppInfo*>(item->data));
    g_list_free_full(all, g_object_unref);
    // Then the entries that declare the type without GIO's index, terminal programs among them, as the shelf's
    // opening finds them: a program that opens the file is offered.
    if (!type.isEmpty())
        for (const AppInfo& info : entriesDeclaring(type)) offer(info.get());
    return choices;
}

bool GioApplicationLauncher::launch(const QString& applicationId, const QStringList& paths)
{
    const AppInfo info = byId(applicationId);
    return info && start(info.get(), paths);
}

bool GioApplicationLauncher::launchAddress(const QString& applicationId, const QString& address)
{
    const AppInfo info = byId(applicationId);
    if (!info || address.isEmpty()) return false;
    const QByteArray uri = address.toUtf8();
    GList* uris = g_list_append(nullptr, const_cast<char*>(uri.constData()));
    GError* error = nullptr;
    const bool started = g_app_info_launch_uris(info.get(), uris, nullptr, &error);
    g_list_free(uris);
    if (error) g_error_free(error);
    return started;
}
