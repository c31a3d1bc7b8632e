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
            emplacements: root.contenu.membres.emplacements
            bureau: root.contenu.membres.donnees
            enComposition: root.contenu.membres.enComposition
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
            sante: root.contenu.membres.sante
            severite: root.contenu.membres.severite
            vitaux: root.contenu.membres.vitaux
            pourquoiRien: root.contenu.membres.pourquoiRien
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
            cote: root.contenu.membres.cote
            pave: root.contenu.membres.pave
            rythme: root.contenu.membres.rythme
            ecartDesBandes: root.contenu.membres.ecartDesBandes
            hauteurDeLaBandeHaute: root.contenu.membres.hauteurDeLaBandeHaute
            hauteurDeLaBandeBasse: root.contenu.membres.hauteurDeLaBandeBasse
            volume: root.contenu.membres.volume
            repetition: root.contenu.membres.repetition
            aleatoire: root.contenu.membres.aleatoire
            appareils: root.contenu.membres.appareils
            sortieEnService: root.contenu.membres.sortieEnService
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
            glyphe: root.contenu.membres.glyphe
            mot: root.contenu.membres.mot
            precision: root.contenu.membres.precision
            gestes: root.contenu.membres.gestes
            compact: root.contenu.membres.compact
            enCours: root.contenu.membres.enCours
            onGeste: id => root.appeler("geste", [id])
        }
    }
    Component {
        id: calendrier
        V5ModuleCalendrier {
            etat: root.contenu.membres.etat
            horloge: root.surface.horloge
            ouvert: root.contenu.membres.ouvert || ""
            autreDomaineAAccorder: root.contenu.membres.autreDomaineAAccorder
            onSurAutoriser: root.appeler("surAutoriser")
            onSurOuvrirLesReglages: root.appeler("surOuvrirLesReglages")
            onSurOuvrir: id => root.appeler("surOuvrir", [id])
        }
    }
    Component {
        id: taches
        V5ModuleTaches {
            etat: root.contenu.membres.etat
            maintenant: root.contenu.membres.maintenant
            autreDomaineAAccorder: root.contenu.membres.autreDomaineAAccorder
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
            seance: root.contenu.membres.seance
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
            methode: root.contenu.membres.methode
            dureesDuMinuteur: root.contenu.membres.dureesDuMinuteur
            sonActif: root.contenu.membres.sonActif
            reglagePerso: root.contenu.membres.reglagePersoDeConcentration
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
            notifications: root.contenu.membres.etat
            onSurOuvrirLApplication: identifiant => root.appeler("surOuvrirLApplication", [identifiant])
            onSurOuvrirConfidentialite: root.appeler("surOuvrirConfidentialite")
        }
    }
    Component {
        id: meteo
        V5ModuleMeteo {
            meteo: root.contenu.membres.etat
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
            fichiers: root.contenu.membres.fichiers
            depotEnCours: root.contenu.membres.depotEnCours
            // A new function at each placement, so pictures that arrived since are asked for again.
            icone: {
                root.contenu;
                return (fichier, cote) => root.appeler("icone", [fichier, cote]);
            }
            surFichier: (fichier, geste) => root.appeler("surFichier", [fichier, geste])
            poidsTotal: root.contenu.membres.poidsTotal
        }
    }
    Component {
        id: tempsDEcran
        V5ModuleTempsDEcran {
            tempsDEcran: root.contenu.membres.journee
        }
    }
    Component {
        id: bienEtre
        V5ModuleBienEtre {
            seance: root.contenu.membres.bienEtre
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
            appareils: root.contenu.membres.appareils
        }
    }
    Component {
        id: chouette
        V5ModuleChouette {
            atelier: root.contenu.membres.atelier
            module: root.contenu.membres.module
            surLaCible: root.contenu.membres.surLaCible
        }
    }
    Component {
        id: accrochage
        V5ModuleAccrochage {
            etat: root.contenu.membres.etat
            onSurAccrocher: zone => root.appeler("surAccrocher", [zone])
            onSurDemander: root.appeler("surDemander")
            onSurAccrocherApplication: (zone, pid) => root.appeler("surAccrocherApplication", [zone, pid])
        }
    }
}
