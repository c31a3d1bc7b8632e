// What the gallery's page section shows: two page headers and three introduction banners.
#include "../V5GalleryContent.h"

#include "Design/V5/Components/V5Amorce.h"
#include "Design/V5/Components/V5PageValues.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace V5GalleryContent {
QVariantMap pageSection()
{
    // Leaves the status and its text at their defaults, so the section has a header without a
    // status beside one with it.
    const V5PageHeaderContent settings{.title = u"Réglages"_s,
                                       .subtitle = u"Ce qu’Orvanel montre, mesure et vous signale."_s};
    const V5PageHeaderContent security{.title = u"Sécurité"_s,
                                       .subtitle = u"Quatre familles de contrôles."_s,
                                       .status = V5Status::warning,
                                       .statusText = u"2 points à revoir"_s};
    QVariantList banners;
    // The order here is the order of the banners. A domain without a text still adds one, with an
    // empty string, so the list keeps three entries; the tone is wrapped in V5ToneValue to travel
    // through a QVariant.
    for (const V5Accent::Domain domaine :
         {V5Accent::Domain::overview, V5Accent::Domain::startup, V5Accent::Domain::settings})
        banners << QVariantMap{{"texte", V5Amorce::texte(domaine).value_or(QString())},
                               {"tone", QVariant::fromValue(V5ToneValue{V5Accent::tone(domaine)})}};
    return {{"headers", QVariantList{QVariant::fromValue(settings), QVariant::fromValue(security)}},
            {"banners", banners}};
}
}  // namespace V5GalleryContent
