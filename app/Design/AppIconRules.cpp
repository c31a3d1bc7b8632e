#include "AppIconRules.h"

namespace {
// The first user-perceived character would split a combining sequence; the first code point keeps surrogate
// pairs whole, which is what an upper-cased initial needs.
QString firstUpper(const QString& text)
{
    if (text.isEmpty()) return {};
    const int length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(length).toUpper();
}
}  // namespace

namespace V5AppIconRules {
QString key(const Source& source)
{
    return (source.isPath ? QStringLiteral("path:") : QStringLiteral("name:")) + source.text;
}

QString letter(const Source& source)
{
    if (!source.isPath) return firstUpper(source.text);
    // An entry's file name is no name ("debian-xterm.desktop" is XTerm's).
    if (!source.name.isEmpty()) return firstUpper(source.name);
    QString path = source.text;
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);  // "outil/" names outil
    QString last = path.section(u'/', -1);
    // This system's applications are desktop entries and AppImages: their suffix is no part of the name.
    for (const QStringView suffix : {QStringView(u".desktop"), QStringView(u".AppImage")})
        if (last.endsWith(suffix, Qt::CaseInsensitive)) last.chop(suffix.size());
    return firstUpper(last);
}
}  // namespace V5AppIconRules

namespace LumenoAppIconRules {
QString letter(const QString& name) { return firstUpper(name); }
double cornerRadius(double size, std::optional<double> cornerRadius)
{
    return cornerRadius.value_or(kRadiusRatio * size);
}
}  // namespace LumenoAppIconRules

namespace AppIconEdge {
bool isPale(const QImage& picture)
{
    if (picture.isNull()) return false;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    qsizetype visible = 0, pale = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) < 128) continue;
            ++visible;
            if (qRed(p) >= kPaleChannel && qGreen(p) >= kPaleChannel && qBlue(p) >= kPaleChannel) ++pale;
        }
    }
    return visible > 0 && double(pale) >= kPaleShare * double(visible);
}
}  // namespace AppIconEdge
