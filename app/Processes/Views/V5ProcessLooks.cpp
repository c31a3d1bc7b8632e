#include "V5ProcessLooks.h"

#include "V5LightenSheetContent.h"
#include "V5ProcessFrame.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"

namespace {
constexpr V5Tone kAccent{0x229BC2, 0x48C4EB};
constexpr V5Tone kAmber{0xDD8A13, 0xF3A627};
}  // namespace

double V5ProcessLooks::bannerTrailing() const { return V5ProcessFrame::kBannerTrailing; }
double V5ProcessLooks::bannerLeading() const { return V5ProcessFrame::kBannerLeading; }
double V5ProcessLooks::bannerBottom() const { return V5ProcessFrame::kBannerBottom; }
V5ToneValue V5ProcessLooks::accent() const { return {kAccent}; }
V5ToneValue V5ProcessLooks::amber() const { return {kAmber}; }
QFont V5ProcessLooks::headline() const { return V5Type::headline(); }
QFont V5ProcessLooks::callout() const { return V5Type::callout(); }
int V5ProcessLooks::searchIcon() const { return static_cast<int>(V5Icon::actionSearch); }
QColor V5ProcessLooks::accentText(bool isDark) const
{
    return V5LightenSheetContent::readableAccent().resolved(isDark);
}

#include "moc_V5ProcessLooks.cpp"
