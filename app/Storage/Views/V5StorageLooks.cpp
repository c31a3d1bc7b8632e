#include "V5StorageLooks.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Type.h"
#include "V5StorageContentRules.h"

QFont V5StorageLooks::signatureHeadline()
{
    return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), 28, QFont::DemiBold);
}
QFont V5StorageLooks::explorerHeadline()
{
    return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), 24, QFont::DemiBold);
}
QFont V5StorageLooks::bigFigure() { return V5Type::metric(V5Type::Metric::page, QFont::DemiBold); }
QFont V5StorageLooks::figure() { return V5Type::metric(V5Type::Metric::card, QFont::DemiBold); }
QFont V5StorageLooks::unit() { return V5Type::unit(); }
QFont V5StorageLooks::label() { return v5LabelOnMatter().font; }
QFont V5StorageLooks::body() { return V5Type::body(); }
QFont V5StorageLooks::bodyStrong() { return V5Type::bodyStrong(); }
QFont V5StorageLooks::callout() { return V5Type::callout(); }
int V5StorageLooks::firstScanIcon() { return int(V5Icon::contentFileScan); }
int V5StorageLooks::partialStatus() { return int(V5Status::partial); }
int V5StorageLooks::signatureSurface() { return int(V5Surface::olivineFold); }
QColor V5StorageLooks::labelOnMatter(bool isDark) { return v5LabelOnMatter().colour.resolved(isDark); }
QColor V5StorageLooks::toneLabel(bool isDark)
{
    return v5Label(V5StorageContentRules::kPageTone).colour.resolved(isDark);
}
QColor V5StorageLooks::pageToneColor(bool isDark)
{
    return V5Color::dyn(V5StorageContentRules::kPageTone.light, V5StorageContentRules::kPageTone.dark).resolved(isDark);
}

#include "moc_V5StorageLooks.cpp"
