#pragma once
// The tidying of other programs' status items behind an arrow cannot be done here: no facility of this desktop
// hides or counts another program's tray items, and tray items have no length to push them aside with. What
// remains: its switch, read by the preference list and the main item; the counting rule and the arrow's texts as
// pure rules; installing adds nothing and the count of tidied items is 0, so the explanation never shows.

#include <QRectF>
#include <QString>

#include <vector>

class Defaults;

class V5RangementDeLaBarre {
public:
    static constexpr const char* kCleActif = "orvanel.rangement.actif";

    // Absent, or holding anything but a Boolean: on.
    static bool estActif(const Defaults& reglages);

    // Nothing to install on this desktop: no arrow, no separator, no seeded position.
    void installer() {}
    void retirer() {}
    bool installe() const { return false; }

    // The window list of status items is not available here: 0.
    static int compterLesRangees() { return 0; }
    // The rectangles narrower than 1000 whose right edge is at most 1 point past the separator's left edge, the
    // separator being the widest rectangle of at least 1000 (the first of equals); 0 without one.
    static int compter(const std::vector<QRectF>& rectangles);

    struct Fleche {
        QString glyphe;  // "chevron.left" collapsed, "chevron.right" expanded
        QString titre;   // the count from 1 on, collapsed; else empty
        QString aide;
        QString libelle;  // spoken
        friend bool operator==(const Fleche&, const Fleche&) = default;
    };
    static Fleche fleche(int rangees, bool deplie);
};
