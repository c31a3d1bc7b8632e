#include "Lumeno.h"

namespace Lumeno {
QString bricolagePostScript(QFont::Weight weight)
{
    switch (weight) {
    case QFont::Black:
    case QFont::ExtraBold: return QStringLiteral("BricolageGrotesque-ExtraBold");
    case QFont::Bold: return QStringLiteral("BricolageGrotesque-Bold");
    case QFont::DemiBold: return QStringLiteral("BricolageGrotesque-SemiBold");
    case QFont::Medium: return QStringLiteral("BricolageGrotesque-Medium");
    default: return QStringLiteral("BricolageGrotesque-Regular");
    }
}

QFont::Weight weightOfFace(const QString& postScriptName)
{
    if (postScriptName == QLatin1String("BricolageGrotesque-ExtraBold")) return QFont::ExtraBold;
    if (postScriptName == QLatin1String("BricolageGrotesque-Bold")) return QFont::Bold;
    if (postScriptName == QLatin1String("BricolageGrotesque-SemiBold")) return QFont::DemiBold;
    if (postScriptName == QLatin1String("BricolageGrotesque-Medium")) return QFont::Medium;
    return QFont::Normal;
}
}  // namespace Lumeno
