/*
 * Maps a media gesture to a key, posts that key through MediaKeys, and opens the settings address
 * through SettingsPanes. The overloads without a collaborator build a temporary one and delegate
 * to those that take it, so both forms follow the same path.
 */
#include "V5ToucheMedia.h"

#include "Input/MediaKeys.h"
#include "Desktop/SettingsPanes.h"

using namespace Qt::StringLiterals;

V5ToucheMedia::Touche V5ToucheMedia::pour(V5MediaGeste geste)
{
    switch (geste) {
    case V5MediaGeste::bascule: return Touche::toucheLecture;
    case V5MediaGeste::suivant: return Touche::toucheSuivante;
    case V5MediaGeste::precedent: return Touche::touchePrecedente;
    }
    // A value outside the three cases falls back to play/pause.
    return Touche::toucheLecture;
}

bool V5ToucheMedia::envoyer(Touche touche) { return envoyer(touche, MediaKeys()); }

bool V5ToucheMedia::envoyer(Touche touche, const MediaKeys& clavier)
{
    switch (touche) {
    case Touche::toucheLecture: return clavier.post(MediaKeys::Key::playPause);
    case Touche::toucheSuivante: return clavier.post(MediaKeys::Key::next);
    case Touche::touchePrecedente: return clavier.post(MediaKeys::Key::previous);
    }
    return false;
}

QString V5ToucheMedia::adresseDesReglages()
{
    return u"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"_s;
}

// The result is dropped here; a caller that needs to know whether the address opened uses the
// other overload.
void V5ToucheMedia::ouvrirLesReglages() { ouvrirLesReglages(SettingsPanes()); }

bool V5ToucheMedia::ouvrirLesReglages(const SettingsPanes& reglages) { return reglages.open(adresseDesReglages()); }
