// The scene card's panel for the current step: welcome, privacy, background, access, engine or ready. Read-only:
// the step's actions are the copy column's buttons.
import QtQuick
import Orvanel

Item {
    id: root
    required property QtObject window
    required property v5OnboardingLook look
    readonly property string step: root.window.stepName
    readonly property var panels: root.window.panels

    implicitHeight: {
        switch (root.step) {
        case "welcome": return bienvenue.height;
        case "privacy": return viePrivee.height;
        case "background": return arrierePlan.height;
        case "permission": return acces.height;
        case "engine": return moteur.height;
        default: return pret.height;
        }
    }

    // A status card's row: the icon and its texts.
    component StatusRow: Row {
        id: statusRow
        required property var card
        required property real available
        property real gap: 3
        spacing: 16

        V5StatusIcon {
            status: statusRow.card.status
            box: 34
        }
        Column {
            width: Math.max(0, statusRow.available - 34 - 16)
            spacing: statusRow.gap

            Text {
                objectName: "carteLegende"
                visible: statusRow.card.caption !== ""
                text: statusRow.card.caption
                font: root.look.trackedLabelFont
                color: root.look.matterInk
            }
            Text {
                objectName: "carteTitre"
                width: parent.width
                text: statusRow.card.title
                font: root.look.panelTitleFont
                color: root.look.ink
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "carteDetail"
                width: parent.width
                text: statusRow.card.detail
                font: root.look.calloutFont
                color: root.look.ink2
                wrapMode: Text.Wrap
            }
        }
    }

    Column {
        id: bienvenue
        objectName: "objetBienvenue"
        visible: root.step === "welcome"
        width: root.width
        spacing: 16

        V5OnboardingMainCard {
            width: parent.width
            Row {
                spacing: 16
                V5BrandMark {
                    anchors.verticalCenter: parent.verticalCenter
                    side: 56
                    width: 56
                    height: 56
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        text: "Orvanel"
                        font: root.look.panelTitleFont
                        color: root.look.ink
                    }
                    Text {
                        text: "Votre ordinateur, lisible."
                        font: root.look.calloutFont
                        color: root.look.ink2
                    }
                }
            }
        }
        Row {
            id: readouts
            property real tallest: 0
            function measure() {
                let most = 0;
                for (let i = 0; i < releves.count; ++i) {
                    const releve = releves.itemAt(i);
                    if (releve)
                        most = Math.max(most, releve.implicitHeight);
                }
                readouts.tallest = most;
            }
            width: parent.width
            spacing: 8
            Repeater {
                id: releves
                model: root.panels.readouts
                delegate: V5OnboardingReleve {
                    required property var modelData
                    releve: modelData
                    look: root.look
                    width: (readouts.width - 16) / 3
                    height: readouts.tallest
                    onImplicitHeightChanged: readouts.measure()
                }
                onItemAdded: readouts.measure()
            }
        }
        Text {
            objectName: "premiereMesure"
            visible: root.panels.firstMeasure !== ""
            text: root.panels.firstMeasure
            font: root.look.trackedLabelFont
            color: root.look.matterInk
        }
    }

    Column {
        id: viePrivee
        objectName: "objetViePrivee"
        visible: root.step === "privacy"
        width: root.width
        spacing: 16

        V5OnboardingMainCard {
            id: privacyCard
            objectName: "carteViePrivee"
            width: parent.width
            fixedHeight: 178
            Text {
                text: "Connexions personnelles"
                font: root.look.trackedLabelFont
                color: root.look.matterInk
            }
            Column {
                anchors.bottom: parent.bottom
                spacing: 2
                Row {
                    spacing: 8
                    Text {
                        id: zero
                        objectName: "zero"
                        text: "0"
                        font: root.look.figureFont
                        color: root.look.ink
                    }
                    Text {
                        y: zero.baselineOffset - baselineOffset
                        text: "octet envoyé"
                        font: root.look.bodyFont
                        color: root.look.ink
                    }
                }
                Text {
                    text: "Mesures · conversations · historique"
                    font: root.look.calloutFont
                    color: root.look.ink2
                }
            }
        }
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.panels.privacyFlows
                delegate: V5OnboardingFlux {
                    required property var modelData
                    objectName: "flux-" + modelData.title
                    flow: modelData
                    look: root.look
                    width: viePrivee.width
                    height: contentHeight
                }
            }
        }
    }

    Column {
        id: arrierePlan
        objectName: "objetArrierePlan"
        visible: root.step === "background"
        width: root.width
        spacing: 8

        V5OnboardingMainCard {
            id: backgroundCard
            width: parent.width
            minimumHeight: 130
            StatusRow {
                card: root.panels.background
                available: backgroundCard.innerWidth
            }
        }
        V5OnboardingFlowRow {
            width: parent.width
            flows: root.panels.backgroundFlows
            look: root.look
        }
    }

    Column {
        id: acces
        objectName: "objetAcces"
        visible: root.step === "permission"
        width: root.width
        spacing: 16

        V5OnboardingMainCard {
            id: accessCard
            width: parent.width
            StatusRow {
                objectName: "accesStatut"
                card: root.panels.access
                available: accessCard.innerWidth
                gap: 2
            }
        }
        V5OnboardingFlowRow {
            objectName: "fluxAcces"
            width: parent.width
            flows: root.panels.accessFlows
            look: root.look
        }
    }

    Column {
        id: moteur
        objectName: "objetMoteur"
        visible: root.step === "engine"
        width: root.width
        spacing: 8

        V5OnboardingMainCard {
            id: engineCard
            width: parent.width
            minimumHeight: 130
            Column {
                width: engineCard.innerWidth
                spacing: 12
                Item {
                    width: parent.width
                    height: Math.max(engineTexts.height, percent.visible ? percent.height : 0)
                    Column {
                        id: engineTexts
                        width: parent.width - (percent.visible ? percent.width + 12 : 0)
                        spacing: 2
                        Text {
                            text: "Moteur de réponses"
                            font: root.look.trackedLabelFont
                            color: root.look.matterInk
                        }
                        Text {
                            objectName: "moteurTitre"
                            width: parent.width
                            text: root.panels.engine.title
                            font: root.look.panelTitleFont
                            color: root.look.ink
                            wrapMode: Text.Wrap
                        }
                    }
                    Text {
                        id: percent
                        objectName: "moteurPourcentage"
                        anchors.right: parent.right
                        visible: root.panels.engine.hasPercent
                        text: root.panels.engine.percent
                        font: root.look.percentFont
                        color: root.look.ink
                    }
                }
                V5LinearGauge {
                    objectName: "moteurJauge"
                    visible: root.panels.engine.hasGauge
                    width: parent.width
                    height: 6
                    fraction: root.panels.engine.hasGauge ? root.panels.engine.gauge : NaN
                    tint: root.look.tone
                    accessibilityLabel: "Installation du moteur local"
                    accessibilityValue: root.panels.engine.percent
                }
                Text {
                    width: parent.width
                    text: "Le moteur ne s’installe qu’une fois, et vous le déclenchez. La surveillance de votre ordinateur continue pendant le téléchargement."
                    font: root.look.calloutFont
                    color: root.look.ink2
                    wrapMode: Text.Wrap
                }
            }
        }
        V5OnboardingFlowRow {
            width: parent.width
            flows: [{"title": "Surveillance", "detail": root.panels.engine.surveillance},
                    {"title": "Premier verdict", "detail": root.panels.engine.verdict}]
            look: root.look
        }
    }

    Column {
        id: pret
        objectName: "objetPret"
        visible: root.step === "ready"
        width: root.width
        spacing: 16

        V5OnboardingMainCard {
            id: readyCard
            width: parent.width
            minimumHeight: 130
            StatusRow {
                card: root.panels.ready
                available: readyCard.innerWidth
            }
        }
        V5OnboardingFlowRow {
            width: parent.width
            flows: root.panels.readySummary
            look: root.look
        }
    }
}
