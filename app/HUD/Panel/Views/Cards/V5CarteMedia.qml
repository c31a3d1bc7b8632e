// The history column's media card: the media module in its card layout, washed with the track's tint (the faint
// ink without one), every gesture handed to the controller.
import QtQuick
import Orvanel

V5CarteHud {
    id: root
    required property V5HudSurface surface
    readonly property var media: root.surface.carteMedia
    readonly property QtObject actions: root.surface.actions

    rayon: 16
    accent: root.media.accent || "transparent"

    V5ModuleMedias {
        objectName: "moduleMedias"
        height: Math.max(0, root.height - 24)
        clip: true
        x: 12
        y: 12
        width: Math.max(0, root.width - 24)
        titre: root.media.titre || ""
        artiste: root.media.artiste
        album: root.media.album
        duree: root.media.duree
        positionRelevee: root.media.positionRelevee
        releveA: root.media.releveA
        vitesse: root.media.vitesse || 0
        pochette: root.media.pochette
        teinte: root.media.teinte
        source: root.media.source || ""
        cote: 138
        pave: "rangee"
        rythme: 12
        ecartDesBandes: 12
        hauteurDeLaBandeHaute: 148
        hauteurDeLaBandeBasse: 76
        volume: root.media.volume
        repetition: root.media.repetition
        aleatoire: root.media.aleatoire
        sortieEnService: root.media.sortieEnService
        onSurGeste: geste => root.actions && root.actions.media(geste)
        onSurRepetition: root.actions && root.actions.repetition()
        onSurAleatoire: root.actions && root.actions.aleatoire()
        onSurPosition: secondes => root.actions && root.actions.position(secondes)
        onSurVolume: niveau => root.actions && root.actions.volume(niveau)
        onSurAppareil: appareil => root.actions && root.actions.appareil(appareil)
        onSurSource: root.actions && root.actions.source()
    }
}
