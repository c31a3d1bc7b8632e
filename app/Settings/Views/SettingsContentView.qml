// The first-generation settings page: the head, the cards (a six-column grid from 980 wide, one column below), the
// colophon, on paper up to the window's edges; the reset confirmation, the coming-soon notice and the sheet of the
// learned process names. Each showing has its own state, which reads the login item and the learned names when
// the page comes into view.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property SettingsContentModels models
    property bool isDark: false
    readonly property SettingsContentState pageState: root.models.makePage(root)
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property var arranged: root.pageState.arrangement(root.width)

    Component.onCompleted: root.pageState.appear()

    function dotColour(name) {
        switch (name) {
        case "signalHot": return root.palette.signalHot
        case "ochre": return root.palette.ochre
        case "signalGood": return root.palette.signalGood
        default: return root.palette.benchInkFaint
        }
    }

    Rectangle {
        anchors.fill: parent
        color: root.palette.paper
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: stack.y + stack.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: stack
            x: 26
            y: 26
            width: Math.max(root.width - 52, 0)
            spacing: 18
            bottomPadding: 56

            Column {
                objectName: "head"
                width: parent.width
                spacing: 8
                bottomPadding: 4
                Text {
                    text: "Réglages"
                    textFormat: Text.PlainText
                    font: Lumeno.archivo(Font.Black, 30)
                    color: root.palette.benchInk
                }
                Text {
                    objectName: "subtitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font: Lumeno.archivo(Font.Normal, 13)
                    color: root.palette.benchInkFaint
                    text: "Orvanel, <font color=\"" + root.palette.benchInkSoft + "\"><b>à ta main</b></font>"
                          + " — apparence, assistant, vie privée, compte."
                }
            }

            Column {
                id: cards
                objectName: root.arranged.grid ? "grid" : "column"
                width: root.arranged.available
                spacing: 18

                Repeater {
                    model: root.arranged.rows

                    RowLayout {
                        id: cardRow
                        required property var modelData
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 18

                        Repeater {
                            model: cardRow.modelData

                            Loader {
                                required property var modelData
                                readonly property bool cardFill: modelData.fill
                                objectName: "slot-" + modelData.card
                                Layout.preferredWidth: modelData.width
                                Layout.fillHeight: modelData.fill
                                Layout.alignment: Qt.AlignTop
                                sourceComponent: ({privacy: privacyCard, appearance: appearanceCard,
                                                   assistant: assistantCard, presence: presenceCard,
                                                   notifications: notificationsCard, data: dataCard,
                                                   about: aboutCard})[modelData.card]
                            }
                        }
                    }
                }
            }

            Item {
                id: colophon
                objectName: "colophon"
                width: parent.width
                height: 8 + 1 + 8 + colophonRow.height

                Rectangle {
                    y: 8
                    width: parent.width
                    height: 1
                    color: root.palette.benchHairline
                }
                RowLayout {
                    id: colophonRow
                    y: 17
                    width: parent.width
                    spacing: 10
                    Text {
                        text: "L'instrument est à toi"
                        textFormat: Text.PlainText
                        font: Lumeno.newsreaderItalic(14)
                        color: root.palette.benchInkSoft
                    }
                    Text {
                        text: "— réglé comme tu veux"
                        textFormat: Text.PlainText
                        font: Lumeno.archivo(Font.Normal, 12.5)
                        color: root.palette.benchInkFaint
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Engrave {
                        objectName: "colophonBadge"
                        radius: 7
                        fill: root.palette.paperCool
                        Item {
                            width: badgeText.implicitWidth + 22
                            height: badgeText.implicitHeight + 12
                            V5Shape {
                                anchors.fill: parent
                                radius: 7
                                continuous: true
                                fill: root.palette.paper
                            }
                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                text: "100 % LOCAL · RIEN N'EST SORTI"
                                textFormat: Text.PlainText
                                font: Lumeno.archivoSpaced(Font.ExtraBold, 9.5, 1.3)
                                color: root.palette.benchInkFaint
                            }
                            V5Shape {
                                anchors.fill: parent
                                radius: 7
                                continuous: true
                                stroke: root.palette.benchHairline
                                strokeWidth: 1
                            }
                        }
                    }
                }
            }
        }
    }

    // The cards: each a card of the page, stretched to its row's height where its slot says so.
    // Its slot gives it its width, and its height where the slot fills.
    component Card: SettingsCard {
        implicitWidth: 0
        fill: parent ? parent.cardFill === true : false
        isDark: root.isDark
    }
    component Divider: SettingsRowDivider {
        isDark: root.isDark
    }
    component Segments: VezudaSegmented {
        isDark: root.isDark
    }
    component Toggle: VezudaSwitch {
        isDark: root.isDark
    }
    // Faded while it cannot be pressed ("Aucun"), so it does not read as an offer.
    component WorkButton: VezudaButtonStyle {
        isDark: root.isDark
        focusPolicy: Qt.TabFocus
        opacity: !enabled ? 0.5 : down ? 0.85 : 1
    }
    component Line: SettingsRow {
        width: parent ? parent.width : 0
        isDark: root.isDark
    }

    Component {
        id: privacyCard

        Card {
            objectName: "privacyCard"
            icon: "shield"
            title: "Vie privée"

            Item {
                width: parent.width
                height: proof.height + 18
                Item {
                    id: proof
                    objectName: "proofPanel"
                    y: 8
                    width: parent.width
                    height: proofRow.implicitHeight + 26
                    V5Shape {
                        anchors.fill: parent
                        radius: 11
                        continuous: true
                        fill: root.palette.signalGoodWash
                        stroke: Qt.rgba(root.palette.signalGood.r, root.palette.signalGood.g,
                                        root.palette.signalGood.b, 0.45)
                        strokeWidth: 1
                    }
                    // The button beside the texts while the title fits on one line beside it, else under them.
                    readonly property bool buttonBeside: SettingsBlockLooks.buttonBeside(
                        proofRow.width - 32 - 13, proofTitle.implicitWidth, 13 + 10 + 13, proofButton.implicitWidth)
                    GridLayout {
                        id: proofRow
                        x: 13
                        y: 13
                        width: parent.width - 26
                        columnSpacing: 13
                        rowSpacing: 11
                        V5Shape {
                            Layout.row: 0
                            Layout.column: 0
                            Layout.preferredWidth: 32
                            Layout.preferredHeight: 32
                            radius: 9
                            continuous: true
                            fill: root.palette.paper
                            Text {
                                anchors.centerIn: parent
                                text: SettingsBlockLooks.symbol("checkmark.shield")
                                font.family: "Material Icons"
                                font.pixelSize: 15
                                color: root.palette.signalGoodInk
                            }
                        }
                        Column {
                            Layout.row: 0
                            Layout.column: 1
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                id: proofTitle
                                width: parent.width
                                objectName: "privacyTitle"
                                text: root.pageState.privacyTitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Lumeno.archivo(Font.DemiBold, 13.5)
                                color: root.palette.signalGoodInk
                            }
                            Text {
                                objectName: "privacyLead"
                                width: parent.width
                                text: root.pageState.privacyLead
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Lumeno.archivo(Font.Normal, 12)
                                color: root.palette.benchInkSoft
                            }
                        }
                        WorkButton {
                            id: proofButton
                            objectName: "proofButton"
                            Layout.row: proof.buttonBeside ? 0 : 1
                            Layout.column: proof.buttonBeside ? 2 : 1
                            text: "Voir la preuve"
                            onClicked: root.pageState.showProof()
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: chips.height + 4
                RowLayout {
                    id: chips
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: root.pageState.flowChips
                        SettingsFlowChip {
                            required property var modelData
                            objectName: "flowChip"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.fillHeight: true
                            title: modelData.title
                            subtitle: modelData.subtitle
                            dot: root.palette.dataBlue
                            isDark: root.isDark
                        }
                    }
                    SettingsFlowChip {
                        objectName: "localChip"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        title: "IA · scans · historique"
                        subtitle: root.pageState.localChip
                        dot: root.palette.signalGood
                        isDark: root.isDark
                    }
                }
            }
            Divider {}
            Line {
                objectName: "learnedRow"
                title: "Ce qu'Orvanel a appris"
                desc: root.pageState.learnedSentence
                WorkButton {
                    objectName: "learnedButton"
                    text: root.pageState.learnedButton
                    enabled: root.pageState.learnedCount > 0
                    onClicked: root.pageState.openLearned()
                }
            }
        }
    }
    Component {
        id: appearanceCard

        Card {
            objectName: "appearanceCard"
            icon: "sun.max"
            title: "Apparence"

            Line {
                title: "Thème"
                desc: "Suit le système, ou forcé. Le mode sombre est un graphite chaud."
                Segments {
                    objectName: "themeControl"
                    options: ["Système", "Clair", "Sombre"]
                    selection: root.pageState.themeRaw
                    onChosen: (index) => root.pageState.themeRaw = index
                }
            }
            Divider {}
            Line {
                title: "Affichage"
                desc: "Essentiel = langage humain, 1 clic. Complet = PID, valeurs brutes, Cockpit."
                Segments {
                    objectName: "detailControl"
                    options: ["Essentiel", "Complet"]
                    selection: root.pageState.expertIndex
                    onChosen: (index) => root.pageState.expertIndex = index
                }
            }
            Divider {}
            Line {
                title: "Langue"
                tag: "bientôt"
                desc: "L'anglais arrive plus tard."
                Engrave {
                    objectName: "languageValue"
                    radius: 8
                    fill: root.palette.paperDeep
                    Text {
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 6
                        bottomPadding: 6
                        text: "Français"
                        textFormat: Text.PlainText
                        font: Lumeno.archivo(Font.DemiBold, 12)
                        color: root.palette.benchInkSoft
                    }
                }
            }
        }
    }
    Component {
        id: presenceCard

        Card {
            objectName: "presenceCard"
            icon: "bolt.horizontal"
            title: "Présence & démarrage"

            Line {
                title: "Lancer au démarrage"
                desc: "Orvanel veille en silence dès l'ouverture de session."
                Toggle {
                    objectName: "launchSwitch"
                    accessibleName: "Lancer au démarrage"
                    isOn: root.pageState.isLaunchAtLoginEnabled
                    onToggled: (isOn) => root.pageState.setLaunchAtLogin(isOn)
                }
            }
            Text {
                objectName: "launchError"
                visible: root.pageState.hasLaunchError
                width: parent.width
                bottomPadding: 6
                text: root.pageState.launchErrorLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Lumeno.archivo(Font.Normal, 11)
                color: root.palette.signalHot
            }
            Divider {}
            Line {
                title: "Icône dans la zone de notification"
                desc: "Accès rapide + l'instant système d'un coup d'œil."
                Toggle {
                    objectName: "menuBarSwitch"
                    accessibleName: "Icône dans la zone de notification"
                    isOn: root.pageState.menuBarIcon
                    onToggled: (isOn) => root.pageState.menuBarIcon = isOn
                }
            }
            Divider {}
            Line {
                title: "Widget flottant"
                desc: "Vue toujours visible avec accès direct à l'assistant."
                Toggle {
                    objectName: "widgetSwitch"
                    accessibleName: "Widget flottant"
                    isOn: root.pageState.floatingWidget
                    onToggled: (isOn) => root.pageState.floatingWidget = isOn
                }
            }
        }
    }
    Component {
        id: assistantCard

        Card {
            objectName: "assistantCard"
            icon: "sparkles"
            title: "Assistant local"

            Item {
                width: parent.width
                height: modelBlock.implicitHeight + 28
                GridLayout {
                    id: modelBlock
                    objectName: "modelBlock"
                    // The button beside the texts while they fit on one line beside it, whatever the state, else
                    // under them: pressing it never moves it.
                    readonly property bool buttonBeside: SettingsBlockLooks.buttonBeside(
                        modelBlock.width - 34 - 14,
                        Math.max(modelTitleLine.implicitWidth,
                                 7 + 7 + Math.max(stateText.implicitWidth, widestState.implicitWidth)),
                        14 + 12 + 14, reloadButton.implicitWidth)
                    y: 14
                    width: parent.width
                    columnSpacing: 14
                    rowSpacing: 11
                    Emboss {
                        Layout.row: 0
                        Layout.column: 0
                        Layout.preferredWidth: 34
                        Layout.preferredHeight: 34
                        radius: 9
                        isDark: root.isDark
                        ground: root.palette.benchInk
                        V5Shape {
                            width: 34
                            height: 34
                            radius: 9
                            continuous: true
                            fill: root.palette.benchInk
                            Text {
                                anchors.centerIn: parent
                                text: SettingsBlockLooks.symbol("cpu")
                                font.family: "Material Icons"
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                                color: root.palette.paper
                            }
                        }
                    }
                    Column {
                        id: modelText
                        Layout.row: 0
                        Layout.column: 1
                        Layout.fillWidth: true
                        spacing: 3
                        Row {
                            id: modelTitleLine
                            spacing: 7
                            Text {
                                objectName: "modelTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Modèle"
                                textFormat: Text.PlainText
                                font: Lumeno.archivo(Font.DemiBold, 15)
                                color: root.palette.benchInk
                            }
                            Item {
                                anchors.verticalCenter: parent.verticalCenter
                                width: pill.implicitWidth + 16
                                height: pill.implicitHeight + 6
                                V5Shape {
                                    anchors.fill: parent
                                    capsule: true
                                    continuous: true
                                    fill: root.palette.dataBlueWash
                                }
                                Text {
                                    id: pill
                                    anchors.centerIn: parent
                                    text: "Qwen3-4B · local"
                                    textFormat: Text.PlainText
                                    font: Lumeno.archivo(Font.Bold, 10)
                                    color: root.palette.dataBlue
                                }
                            }
                        }
                        // As tall as the longest state's text would be, so the button under it stays put.
                        Item {
                            width: stateLine.width
                            height: Math.max(stateLine.height, widestState.height)
                            Row {
                                id: stateLine
                                objectName: "stateLine"
                                spacing: 7
                                // Level with the text's first line when it wraps.
                                Rectangle {
                                    objectName: "stateDot"
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.verticalCenterOffset:
                                        -(stateText.height - stateText.height / Math.max(1, stateText.lineCount)) / 2
                                    width: 7
                                    height: 7
                                    radius: 3.5
                                    color: root.dotColour(root.pageState.stateDot)
                                }
                                Text {
                                    id: stateText
                                    objectName: "stateText"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.max(0, Math.min(stateText.implicitWidth, modelText.width - 7 - 7))
                                    text: root.pageState.stateText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Lumeno.archivo(Font.Normal, 12)
                                    color: root.palette.benchInkFaint
                                }
                            }
                            Text {
                                id: widestState
                                visible: false
                                width: Math.max(0, Math.min(widestState.implicitWidth, modelText.width - 7 - 7))
                                text: SettingsBlockLooks.widestText(stateText.font, root.pageState.stateTexts)
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: stateText.font
                            }
                        }
                    }
                    WorkButton {
                        id: reloadButton
                        objectName: "reloadButton"
                        Layout.row: modelBlock.buttonBeside ? 0 : 1
                        Layout.column: modelBlock.buttonBeside ? 2 : 1
                        text: "Recharger"
                        onClicked: root.pageState.reload()
                    }
                }
            }
            Divider {}
            Line {
                title: "Confirmation avant d'agir"
                desc: "L'irréversible se confirme toujours — « Sensibles » est le bon défaut."
                Segments {
                    objectName: "confirmControl"
                    options: ["Toujours", "Sensibles"]
                    selection: root.pageState.confirmLevel
                    onChosen: (index) => root.pageState.confirmLevel = index
                }
            }
            Divider {}
            Line {
                title: "Suggestions proactives"
                desc: "Orvanel te signale ce qui mérite ton attention, sans t'envahir."
                Toggle {
                    objectName: "suggestionsSwitch"
                    accessibleName: "Suggestions proactives"
                    isOn: root.pageState.aiSuggestions
                    onToggled: (isOn) => root.pageState.aiSuggestions = isOn
                }
            }
        }
    }
    Component {
        id: notificationsCard

        Card {
            objectName: "notificationsCard"
            icon: "bell"
            title: "Notifications"

            Line {
                title: "Alertes critiques"
                desc: "Disque presque plein, surchauffe, mémoire saturée — uniquement l'important."
                Toggle {
                    objectName: "criticalSwitch"
                    accessibleName: "Alertes critiques"
                    isOn: root.pageState.criticalAlerts
                    onToggled: (isOn) => root.pageState.criticalAlerts = isOn
                }
            }
            Divider {}
            Line {
                title: "Briefing quotidien"
                desc: "Un résumé clair de la journée de ton ordinateur, une fois par jour."
                Toggle {
                    objectName: "briefingSwitch"
                    accessibleName: "Briefing quotidien"
                    isOn: root.pageState.dailySummary
                    onToggled: (isOn) => root.pageState.dailySummary = isOn
                }
            }
        }
    }
    Component {
        id: dataCard

        Card {
            objectName: "dataCard"
            icon: "cylinder.split.1x2"
            title: "Données"

            Line {
                title: "Historique conservé"
                desc: "Pour les Statistiques. Au-delà, les mesures sont effacées."
                Segments {
                    objectName: "historyControl"
                    options: ["7 j", "30 j", "90 j"]
                    selection: root.pageState.historyRange
                    onChosen: (index) => root.pageState.historyRange = index
                }
            }
        }
    }
    Component {
        id: aboutCard

        Card {
            objectName: "aboutCard"
            icon: "info.circle"
            title: "À propos"

            Line {
                title: "Version"
                Text {
                    objectName: "versionText"
                    text: root.pageState.versionText
                    textFormat: Text.PlainText
                    font: Lumeno.spline(Font.Normal, 12.5)
                    color: root.palette.benchInkSoft
                }
            }
            Divider {}
            SettingsLinkRow {
                objectName: "updatesLink"
                width: parent.width
                isDark: root.isDark
                title: "Vérifier les mises à jour"
                desc: root.pageState.updatesDescription
                symbol: "chevron.right"
                onActivated: root.pageState.checkForUpdates()
            }
            Divider {}
            SettingsLinkRow {
                objectName: "siteLink"
                width: parent.width
                isDark: root.isDark
                title: "Site & confidentialité"
                symbol: "arrow.up.right"
                onActivated: root.pageState.openSite()
            }
            Divider {}
            Line {
                objectName: "resetRow"
                title: "Réinitialiser les réglages"
                titleColor: root.palette.signalHot
                desc: "Remet tous les réglages par défaut. Aucune de tes données n'est effacée."
                WorkButton {
                    objectName: "resetButton"
                    text: "Réinitialiser…"
                    onClicked: root.pageState.askReset()
                }
            }
        }
    }

    SettingsAlert {
        objectName: "resetAlert"
        shown: root.pageState.showResetConfirm
        isDark: root.isDark
        title: "Réinitialiser tous les réglages ?"
        message: "Tous les réglages reviennent à leurs valeurs par défaut. Ton compte et ton historique restent tels quels."
        buttons: [{action: "cancel", label: "Annuler"}, {action: "reset", label: "Réinitialiser", destructive: true}]
        onAnswered: (action) => root.pageState.answerReset(action === "reset")
    }
    SettingsAlert {
        objectName: "comingSoonAlert"
        shown: root.pageState.hasComingSoon
        isDark: root.isDark
        title: "Bientôt"
        message: root.pageState.comingSoon
        buttons: [{action: "cancel", label: "Compris"}]
        onAnswered: root.pageState.closeComingSoon()
    }
    SettingsLearnedSheet {
        objectName: "learnedSheet"
        shown: root.pageState.showLearned
        isDark: root.isDark
        pageState: root.pageState
        onClosed: root.pageState.learnedClosed()
    }
}
