// The open module's content under the shell's header: the view the surface names for `module`, given the inputs it
// lists, every gesture handed back to the surface by the callback's field name. The focus and timer modules follow
// the surface's ticks.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    required property int module

    readonly property var contenu: {
        root.surface.revisionDuContenu;
        return root.surface.contenuDe(root.module);
    }
    // Views read their inputs from `contenu` itself: it is always the fresh one when a change of view loads another.
    readonly property string vue: root.contenu.vue || ""
    // Each view's last members. A view being left runs its bindings once more, or until it is deleted, against the
    // content of the module coming, which lacks its members: it reads its own last ones instead.
    property var derniersMembres: ({})

    function membresDe(vue) {
        return root.contenu.vue === vue ? root.contenu.membres : root.derniersMembres[vue];
    }
    function garder() {
        if (root.contenu.vue)
            root.derniersMembres[root.contenu.vue] = root.contenu.membres;
    }
    onContenuChanged: root.garder()
    Component.onCompleted: root.garder()

    function appeler(nom, arguments_) {
        return root.surface.rappeler(root.module, nom, arguments_ || []);
    }

    Loader {
        objectName: "vueDuModule"
        anchors.fill: parent
        sourceComponent: {
            switch (root.vue) {
            case "V5ModuleBureau": return bureau;
            case "V5ModuleApercu": return apercu;
            case "V5ModuleMedias": return medias;
            case "V5EtatVide": return rienNeJoue;
            case "V5ModuleCalendrier": return calendrier;
            case "V5ModuleTaches": return taches;
            case "V5ModuleConcentration": return concentration;
            case "V5ModuleNotifications": return notifications;
            case "V5ModuleMeteo": return meteo;
            case "V5ModuleEtagere": return etagere;
            case "V5FaceDuMinuteur": return minuteur;
            case "V5ModuleTempsDEcran": return tempsDEcran;
            case "V5ModuleBienEtre": return bienEtre;
            case "V5ModuleAppareils": return appareils;
            case "V5ModuleChouette": return chouette;
            case "V5ModuleAccrochage": return accrochage;
            }
            return null;
        }
    }

    Component {
        id: bureau
        // Stays loaded while the composition changes, so its designated slot survives an edit.
        V5ModuleBureau {
            emplacements: root.membresDe("V5ModuleBureau").emplacements
            bureau: root.membresDe("V5ModuleBureau").donnees
            enComposition: root.membresDe("V5ModuleBureau").enComposition
            horloge: root.surface.horloge
            onSurOuvrir: module => root.appeler("surOuvrir", [module])
            onSurPoser: (widget, emplacement) => root.appeler("surPoser", [widget, emplacement])
            onSurRetirer: emplacement => root.appeler("surRetirer", [emplacement])
            onSurDeplacer: (de, vers) => root.appeler("surDeplacer", [de, vers])
            onSurMedia: geste => root.appeler("surMedia", [geste])
            onSurPauseMinuteur: root.appeler("surPauseMinuteur")
            onSurArretMinuteur: root.appeler("surArretMinuteur")
            onSurCouperLeSon: root.appeler("surCouperLeSon")
            onSurComposer: root.appeler("surComposer")
        }
    }
    Component {
        id: apercu
        V5ModuleApercu {
            sante: root.membresDe("V5ModuleApercu").sante
            severite: root.membresDe("V5ModuleApercu").severite
            avis: root.membresDe("V5ModuleApercu").avis
            vitaux: root.membresDe("V5ModuleApercu").vitaux
            pourquoiRien: root.membresDe("V5ModuleApercu").pourquoiRien
            horloge: root.surface.horloge
            surOuvrir: () => root.appeler("surOuvrir")
            surProcessus: () => root.appeler("surProcessus")
        }
    }
    Component {
        id: medias
        V5ModuleMedias {
            readonly property var carte: root.surface.carteMedia
            titre: carte.titre || ""
            artiste: carte.artiste
            album: carte.album
            duree: carte.duree
            positionRelevee: carte.positionRelevee
            releveA: carte.releveA
            vitesse: carte.vitesse || 0
            pochette: carte.pochette
            teinte: carte.teinte
            source: carte.source || ""
            cote: root.membresDe("V5ModuleMedias").cote
            pave: root.membresDe("V5ModuleMedias").pave
            rythme: root.membresDe("V5ModuleMedias").rythme
            ecartDesBandes: root.membresDe("V5ModuleMedias").ecartDesBandes
            hauteurDeLaBandeHaute: root.membresDe("V5ModuleMedias").hauteurDeLaBandeHaute
            hauteurDeLaBandeBasse: root.membresDe("V5ModuleMedias").hauteurDeLaBandeBasse
            volume: root.membresDe("V5ModuleMedias").volume
            repetition: root.membresDe("V5ModuleMedias").repetition
            aleatoire: root.membresDe("V5ModuleMedias").aleatoire
            appareils: root.membresDe("V5ModuleMedias").appareils
            sortieEnService: root.membresDe("V5ModuleMedias").sortieEnService
            horloge: root.surface.horloge
            onSurGeste: geste => root.appeler("surGeste", [geste])
            onSurRepetition: root.appeler("surRepetition")
            onSurAleatoire: root.appeler("surAleatoire")
            onSurPosition: secondes => root.appeler("surPosition", [secondes])
            onSurVolume: niveau => root.appeler("surVolume", [niveau])
            onSurAppareil: appareil => root.appeler("surAppareil", [appareil])
            onSurSource: root.appeler("surSource")
        }
    }
    Component {
        id: rienNeJoue
        V5EtatVide {
            objectName: "rienNeJoue"
            glyphe: root.membresDe("V5EtatVide").glyphe
            mot: root.membresDe("V5EtatVide").mot
            precision: root.membresDe("V5EtatVide").precision
            gestes: root.membresDe("V5EtatVide").gestes
            compact: root.membresDe("V5EtatVide").compact
            enCours: root.membresDe("V5EtatVide").enCours
            onGeste: id => root.appeler("geste", [id])
        }
    }
    Component {
        id: calendrier
        V5ModuleCalendrier {
            etat: root.membresDe("V5ModuleCalendrier").etat
            horloge: root.surface.horloge
            ouvert: root.membresDe("V5ModuleCalendrier").ouvert || ""
            autreDomaineAAccorder: root.membresDe("V5ModuleCalendrier").autreDomaineAAccorder
            onSurAutoriser: root.appeler("surAutoriser")
            onSurOuvrirLesReglages: root.appeler("surOuvrirLesReglages")
            onSurOuvrir: id => root.appeler("surOuvrir", [id])
        }
    }
    Component {
        id: taches
        V5ModuleTaches {
            etat: root.membresDe("V5ModuleTaches").etat
            maintenant: root.membresDe("V5ModuleTaches").maintenant
            autreDomaineAAccorder: root.membresDe("V5ModuleTaches").autreDomaineAAccorder
            onSurAutoriser: root.appeler("surAutoriser")
            onSurOuvrirLesReglages: root.appeler("surOuvrirLesReglages")
            onSurCocher: id => root.appeler("surCocher", [id])
        }
    }
    Component {
        id: concentration
        Loader {
            objectName: "faceDeConcentration"
            readonly property string face: root.surface.faceDeConcentration
            sourceComponent: face === "seance" ? seance : face === "depart" ? depart : faceDuMinuteur
        }
    }
    Component {
        id: seance
        V5ModulePomodoro {
            objectName: "seanceEnCours"
            seance: root.membresDe("V5ModuleConcentration").seance
            horloge: root.surface.horloge
            onSurPause: root.appeler("surPause")
            onSurArreter: root.appeler("surArreter")
            onSurSuite: root.appeler("surSuite")
        }
    }
    Component {
        id: depart
        V5ModuleConcentration {
            objectName: "departDeConcentration"
            methode: root.membresDe("V5ModuleConcentration").methode
            dureesDuMinuteur: root.membresDe("V5ModuleConcentration").dureesDuMinuteur
            sonActif: root.membresDe("V5ModuleConcentration").sonActif
            reglagePerso: root.membresDe("V5ModuleConcentration").reglagePersoDeConcentration
            surMethode: methode => root.appeler("surMethode", [methode])
            surDepart: choix => root.appeler("surDepart", [choix])
            surSon: actif => root.appeler("surSon", [actif])
            surMinuteur: secondes => root.appeler("surMinuteur", [secondes])
            surSaisie: actif => root.appeler("surSaisie", [actif])
        }
    }
    Component {
        id: faceDuMinuteur
        V5FaceDuMinuteur {
            objectName: "faceDuMinuteur"
            surface: root.surface
        }
    }
    Component {
        id: minuteur
        V5FaceDuMinuteur {
            objectName: "moduleMinuteur"
            surface: root.surface
        }
    }
    Component {
        id: notifications
        V5ModuleNotifications {
            notifications: root.membresDe("V5ModuleNotifications").etat
            onSurOuvrirLApplication: identifiant => root.appeler("surOuvrirLApplication", [identifiant])
            onSurOuvrirConfidentialite: root.appeler("surOuvrirConfidentialite")
        }
    }
    Component {
        id: meteo
        V5ModuleMeteo {
            meteo: root.membresDe("V5ModuleMeteo").etat
            onSurActiver: root.appeler("surActiver")
            onSurEteindre: root.appeler("surEteindre")
            onSurChercher: nom => root.appeler("surChercher", [nom])
            onSurChoisir: ville => root.appeler("surChoisir", [ville])
            onSurChangerDeVille: root.appeler("surChangerDeVille")
            onSurReessayer: root.appeler("surReessayer")
            onSurSaisie: active => root.appeler("surSaisie", [active])
        }
    }
    Component {
        id: etagere
        V5ModuleEtagere {
            fichiers: root.membresDe("V5ModuleEtagere").fichiers
            depotEnCours: root.membresDe("V5ModuleEtagere").depotEnCours
            // A new function at each placement, so pictures that arrived since are asked for again.
            icone: {
                root.contenu;
                return (fichier, cote) => root.appeler("icone", [fichier, cote]);
            }
            surFichier: (fichier, geste) => root.appeler("surFichier", [fichier, geste])
            poidsTotal: root.membresDe("V5ModuleEtagere").poidsTotal
            revelable: root.membresDe("V5ModuleEtagere").revelable ?? false
        }
    }
    Component {
        id: tempsDEcran
        V5ModuleTempsDEcran {
            tempsDEcran: root.membresDe("V5ModuleTempsDEcran").journee
        }
    }
    Component {
        id: bienEtre
        V5ModuleBienEtre {
            seance: root.membresDe("V5ModuleBienEtre").bienEtre
            horloge: root.surface.horloge
            onSurDemarrer: root.appeler("surDemarrer")
            onSurPauseMaintenant: root.appeler("surPauseMaintenant")
            onSurRepartir: root.appeler("surRepartir")
            onSurArreter: root.appeler("surArreter")
        }
    }
    Component {
        id: appareils
        V5ModuleAppareils {
            appareils: root.membresDe("V5ModuleAppareils").appareils
        }
    }
    Component {
        id: chouette
        V5ModuleChouette {
            atelier: root.membresDe("V5ModuleChouette").atelier
            module: root.membresDe("V5ModuleChouette").module
            surLaCible: root.membresDe("V5ModuleChouette").surLaCible
        }
    }
    Component {
        id: accrochage
        V5ModuleAccrochage {
            etat: root.membresDe("V5ModuleAccrochage").etat
            onSurAccrocher: zone => root.appeler("surAccrocher", [zone])
            onSurDemander: root.appeler("surDemander")
            onSurAccrocherApplication: (zone, pid) => root.appeler("surAccrocherApplication", [zone, pid])
        }
    }
}
