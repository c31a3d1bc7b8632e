#include "Applications/UninstallGuard.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace UninstallGuard {

QString standardized(const QString& path, const QString& home)
{
    QString expanded = path;
    if (path == u"~"_s || path.startsWith(u"~/"_s)) expanded = home + path.mid(1);
    const bool isAbsolute = expanded.startsWith(u'/');
    QStringList kept;
    for (const QString& component : expanded.split(u'/', Qt::SkipEmptyParts)) {
        if (component == u"."_s) continue;
        if (component == u".."_s) {
            if (!kept.isEmpty() && kept.last() != u".."_s)
                kept.removeLast();
            else if (!isAbsolute)
                kept.append(component);
            continue;
        }
        kept.append(component);
    }
    const QString joined = kept.join(u'/');
    if (isAbsolute) return u'/' + joined;
    return joined.isEmpty() && !expanded.isEmpty() ? u"."_s : joined;
}

bool isRemovable(const QString& path, const QString& bundleID, const QString& home)
{
    if (bundleID == u"com.orvanel.app"_s) return false;
    const QString normal = standardized(path, home);
    if (!normal.endsWith(u".app"_s) || normal.startsWith(u"/System/"_s)) return false;
    return normal.startsWith(u"/Applications/"_s) || normal.startsWith(home + u"/Applications/"_s);
}

}  // namespace UninstallGuard
