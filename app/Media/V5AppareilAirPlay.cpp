/*
 * Picks a device's symbol by looking for known words in its kind, with "airplayaudio" when none is
 * found.
 */
#include "V5AppareilAirPlay.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
struct Regle {
    QStringView mot;
    QStringView symbole;
};
// Words must be lower case, since the kind is lowered before the search. Order decides: "Apple TV
// speaker" gives "appletv.fill".
constexpr std::array<Regle, 5> kRegles{{
    {u"homepod", u"homepod.fill"},
    {u"apple tv", u"appletv.fill"},
    {u"computer", u"laptopcomputer"},
    {u"airport", u"airport.express"},
    {u"speaker", u"hifispeaker.fill"},
}};
}  // namespace

QString V5AppareilAirPlay::glyphe() const
{
    const QString minuscules = sorte.toLower();
    for (const Regle& regle : kRegles)
        if (minuscules.contains(regle.mot)) return regle.symbole.toString();
    return u"airplayaudio"_s;
}
