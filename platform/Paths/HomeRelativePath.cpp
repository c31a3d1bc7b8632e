#include "HomeRelativePath.h"

using namespace Qt::StringLiterals;

QString homeRelativePath(const QString& path, const QString& home)
{
    QString root = home;
    while (root.size() > 1 && root.endsWith(u'/')) root.chop(1);
    if (root.isEmpty() || root == u"/"_s) return path;  // a home at the root would turn every path into "~"
    if (path == root) return u"~"_s;
    if (path.startsWith(root) && path.at(root.size()) == u'/') return u"~"_s + path.mid(root.size());
    return path;
}
