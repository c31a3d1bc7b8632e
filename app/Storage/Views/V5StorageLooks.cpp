/*
 * Hands the design system's fonts, icons, statuses, tones and label colours to QML as plain
 * values. The getters keep no state: they ask the shared type, icon, colour and storage-rule code
 * at the moment of the call. Enumerators leave as int. Colours that differ between light and dark
 * take `isDark` from the caller and come back as one fixed QColor, so a view has to ask again when
 * the appearance changes.
 */
#include "V5StorageLooks.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/OrvanelControls.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Type.h"
#include "V5StorageContentRules.h"
#include "V5StorageExplorerRows.h"
#include "V5StorageReviewSheet.h"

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
QFont V5StorageLooks::plainLabel() { return V5Type::label(); }
QFont V5StorageLooks::rowSize() { return V5Type::metric(V5Type::Metric::dense, QFont::DemiBold); }
int V5StorageLooks::firstScanIcon() { return int(V5Icon::contentFileScan); }
int V5StorageLooks::lockIcon() { return int(V5Icon::statusLocked); }
int V5StorageLooks::okIcon() { return int(V5Icon::statusOK); }
QFont V5StorageLooks::cleanupTitle() { return OrvanelControlLooks::face(21, QFont::Bold, false, -0.74); }
QFont V5StorageLooks::crumbChevron()
{
    // symbol() is given the size only, so the weight is set afterwards on this local copy.
    QFont font = OrvanelControlLooks::symbol(9);
    font.setWeight(QFont::DemiBold);
    return font;
}
QString V5StorageLooks::chevronRight() { return V5Symbols::text(u"chevron.right"); }
int V5StorageLooks::folderIcon() { return int(V5Icon::contentFolder); }
int V5StorageLooks::deleteIcon() { return int(V5Icon::actionDelete); }
int V5StorageLooks::localEngineIcon() { return int(V5Icon::contentLocalEngine); }
int V5StorageLooks::progressStatus() { return int(V5Status::progress); }
// Taken from the explorer's rules, so the text has a single source.
QString V5StorageLooks::lockHelp() { return V5ExplorerRows::lockHelp(); }
int V5StorageLooks::okStatus() { return int(V5Status::ok); }
int V5StorageLooks::partialStatus() { return int(V5Status::partial); }
int V5StorageLooks::signatureSurface() { return int(V5Surface::olivineFold); }
// This tone and amber() leave as light and dark pairs, not yet resolved; pageToneColor() resolves
// this one to a single colour.
V5ToneValue V5StorageLooks::pageTone() { return {V5StorageContentRules::kPageTone}; }
V5ToneValue V5StorageLooks::amber() { return {V5StorageContentRules::kButtonAccent}; }
QColor V5StorageLooks::labelOnMatter(bool isDark) { return v5LabelOnMatter().colour.resolved(isDark); }
QColor V5StorageLooks::toneLabel(bool isDark)
{
    return v5Label(V5StorageContentRules::kPageTone).colour.resolved(isDark);
}
QColor V5StorageLooks::pageToneColor(bool isDark)
{
    return V5Color::dyn(V5StorageContentRules::kPageTone.light, V5StorageContentRules::kPageTone.dark).resolved(isDark);
}

QColor V5StorageLooks::keptGreen(bool isDark)
{
    const std::uint32_t rgb = isDark
                                  ? V5Color::readableAsText(0x51D79C, V5Color::kSurfaceDark, V5Color::kTextContrast)
                                  : V5Color::readableAsText(0x006744, V5Color::kSurfaceLight, V5Color::kTextContrast);
    // The branch above has already chosen the appearance, so the same value fills both slots and
    // resolved() returns it whichever one it reads.
    return V5Color::dyn(rgb, rgb).resolved(isDark);
}

QString V5StorageLooks::previewWord(const QString& path, bool isDirectory)
{
    return V5StorageReviewSheet::previewWord(path, isDirectory);
}

// The grade is parsed by exact spelling: "delicate" finds its grade, while "Delicate" or an empty
// string matches none and becomes review. The lock's parse result goes on as it is, with no
// fallback here.
V5SafetyChipLook V5StorageLooks::safetyChip(const QString& safety, const QString& lock, bool isDark)
{
    const V5ExplorerRows::Chip chip = V5ExplorerRows::chip(
        v5StorageSafetyFromString(safety).value_or(V5StorageSafety::review), storageLockFromString(lock));
    return {chip.text, chip.textColour.resolved(isDark), chip.background.resolved(isDark)};
}

#include "moc_V5StorageLooks.cpp"
