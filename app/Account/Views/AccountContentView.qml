// The first-generation account page: the head, the live proof that nothing leaves (verdict, the program's own
// connections, the one allowed flow, what never leaves, the command to check it), then the identity and device
// cards. Each showing measures once when it comes into view and once per "Actualiser".
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property AccountContentModels models
    property bool isDark: false
    readonly property AccountContentState pageState: root.models.makePage(root)
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property bool wide: AccountContentLooks.isWide(root.width)

    Component.onCompleted: root.pageState.appear()

    Rectangle {
        anchors.fill: parent
        color: root.palette.paper
    }

    component SmallCaps: Text {
        textFormat: Text.PlainText
        font: Lumeno.archivoSpaced(Font.ExtraBold, 9.5, 0.9)
        color: root.palette.benchInkFaint
    }
    component Symbol: Text {
        property string name
        property real size: 13
        text: AccountContentLooks.symbol(name)
        font.family: "Material Icons"
        font.pixelSize: size
    }
    component ProofLine: Row {
        id: line
        property string symbol
        property color tint
        property string text
        property real available: 100
        spacing: 9
        topPadding: 3
        bottomPadding: 3
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: line.symbol
            color: line.tint
        }
        Text {
            objectName: "proofLineText"
            anchors.verticalCenter: parent.verticalCenter
            width: line.available - 22
            text: line.text
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font: Lumeno.archivo(Font.Normal, 12)
            color: root.palette.benchInkSoft
        }
    }
    component NeverItem: Row {
        property string text
        spacing: 9
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "xmark"
            size: 11
            font.bold: true
            color: root.palette.signalHot
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.text
            textFormat: Text.StyledText
            font: Lumeno.archivo(Font.Normal, 12.5)
            color: root.palette.benchInkSoft
        }
    }
    component FactRow: Row {
        id: fact
        property string label
        property string value
        property real available: 100
        spacing: 12
        topPadding: 10
        bottomPadding: 10
        Text {
            width: 56
            anchors.verticalCenter: parent.verticalCenter
            text: fact.label
            textFormat: Text.PlainText
            font: Lumeno.archivo(Font.Normal, 11.5)
            color: root.palette.benchInkFaint
        }
        Text {
            objectName: "factValue"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, fact.available - 68)
            text: fact.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: Lumeno.spline(Font.Normal, 11.5)
            color: root.palette.benchInkSoft
        }
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.y + column.height + 56
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            objectName: "column"
            x: AccountContentLooks.columnX(root.width)
            y: 26
            width: AccountContentLooks.columnWidth(root.width)
            spacing: 18

            Column {
                objectName: "head"
                width: parent.width
                spacing: 8
                bottomPadding: 4
                Text {
                    text: "Compte"
                    textFormat: Text.PlainText
                    font: Lumeno.archivo(Font.Black, 30)
                    color: root.palette.benchInk
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font: Lumeno.archivo(Font.Normal, 13)
                    color: root.palette.benchInkFaint
                    text: "Ton identité et ton appareil, gardés ici — et "
                          + "<font color='" + root.palette.benchInkSoft + "'><b>la preuve</b></font>"
                          + " que l'IA ne sort jamais de ton ordinateur."
                }
            }

            SettingsCard {
                id: proofBand
                objectName: "proofBand"
                icon: "checkmark.shield"
                title: root.pageState.proofTitle
                isDark: root.isDark
                width: column.width

                GridLayout {
                    id: proofColumns
                    readonly property real half: root.wide ? (proofBand.width - 40 - 22) / 2 : proofBand.width - 40
                    width: proofBand.width - 40
                    columns: root.wide ? 2 : 1
                    columnSpacing: 22
                    rowSpacing: 16
                    Layout.topMargin: 8

                    Item { Layout.columnSpan: root.wide ? 2 : 1; height: 8 - proofColumns.rowSpacing; width: 1 }

                    Column {
                        objectName: "proofLeft"
                        Layout.preferredWidth: proofColumns.half
                        Layout.alignment: Qt.AlignTop
                        spacing: 13

                        Item {
                            objectName: "verdict"
                            width: parent.width
                            height: verdictRow.height + 28
                            V5Shape {
                                anchors.fill: parent
                                radius: 12
                                continuous: true
                                fill: root.palette.signalGoodWash
                                stroke: Qt.rgba(root.palette.signalGood.r, root.palette.signalGood.g,
                                                root.palette.signalGood.b, 0.45)
                                strokeWidth: 1
                            }
                            RowLayout {
                                id: verdictRow
                                x: 14
                                y: 14
                                width: parent.width - 28
                                spacing: 14
                                Text {
                                    objectName: "verdictFigure"
                                    text: root.pageState.verdictFigure
                                    font: Lumeno.spline(Font.Bold, 34)
                                    color: root.palette.signalGoodInk
                                }
                                ColumnLayout {
                                    spacing: 3
                                    Layout.fillWidth: true
                                    Text {
                                        objectName: "verdictTitle"
                                        text: root.pageState.verdictTitle
                                        font: Lumeno.archivo(Font.DemiBold, 13.5)
                                        color: root.palette.signalGoodInk
                                    }
                                    Text {
                                        objectName: "verdictSubtitle"
                                        Layout.fillWidth: true
                                        text: root.pageState.verdictSubtitle
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: Lumeno.archivo(Font.Normal, 11.5)
                                        color: root.palette.benchInkSoft
                                    }
                                }
                                Row {
                                    objectName: "liveBadge"
                                    Layout.leftMargin: 8
                                    spacing: 6
                                    Rectangle {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 7
                                        height: 7
                                        radius: 3.5
                                        color: root.palette.signalGood
                                    }
                                    Text {
                                        text: "EN DIRECT"
                                        font: Lumeno.archivoSpaced(Font.ExtraBold, 9, 0.8)
                                        color: root.palette.signalGoodInk
                                    }
                                }
                            }
                        }

                        Engrave {
                            objectName: "connsBox"
                            radius: 11
                            fill: root.palette.paperDeep
                            width: parent.width
                            Column {
                                x: 12
                                width: parent.width - 24
                                topPadding: 12
                                bottomPadding: 12
                                spacing: 6
                                RowLayout {
                                    width: parent.width
                                    SmallCaps { text: "CONNEXIONS DE ORVANEL" }
                                    Item { Layout.fillWidth: true }
                                    AbstractButton {
                                        id: refresh
                                        objectName: "refresh"
                                        focusPolicy: Qt.TabFocus
                                        Accessible.name: "Actualiser"
                                        onClicked: root.pageState.sample()
                                        contentItem: Row {
                                            spacing: 4
                                            BusyIndicator {
                                                objectName: "spinner"
                                                visible: root.pageState.isSampling
                                                running: visible
                                                width: 12
                                                height: 12
                                                padding: 0
                                                anchors.verticalCenter: parent.verticalCenter
                                            }
                                            Text {
                                                text: "Actualiser"
                                                font: Lumeno.archivo(Font.DemiBold, 10.5)
                                                color: root.palette.ochreDeep
                                            }
                                        }
                                    }
                                }
                                Repeater {
                                    objectName: "wellLines"
                                    model: root.pageState.wellLines
                                    delegate: ProofLine {
                                        required property var modelData
                                        symbol: modelData.symbol
                                        tint: root.palette[modelData.colour]
                                        text: modelData.text
                                        available: parent ? parent.width : 100
                                    }
                                }
                            }
                        }

                        Column {
                            objectName: "flowsBlock"
                            width: parent.width
                            spacing: 9
                            // What the ledger of outgoing connections holds: what did leave, not what may.
                            SmallCaps { text: "CE QUI EST SORTI — 30 JOURS" }
                            Repeater {
                                model: root.pageState.flows
                                Item {
                                    id: flowRow
                                    required property var modelData
                                    objectName: "flowRow"
                                    width: parent.width
                                    height: flow.height + 20
                                    V5Shape {
                                        anchors.fill: parent
                                        radius: 10
                                        continuous: true
                                        fill: root.palette.paperWarm
                                        stroke: root.palette.benchHairline
                                        strokeWidth: 1
                                    }
                                    RowLayout {
                                        id: flow
                                        x: 12
                                        y: 10
                                        width: parent.width - 24
                                        spacing: 11
                                        Rectangle {
                                            width: 8
                                            height: 8
                                            radius: 4
                                            color: root.palette.dataBlue
                                        }
                                        ColumnLayout {
                                            spacing: 1
                                            Layout.fillWidth: true
                                            Text {
                                                Layout.fillWidth: true
                                                text: flowRow.modelData.title
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                font: Lumeno.archivo(Font.DemiBold, 12.5)
                                                color: root.palette.benchInk
                                            }
                                            Text {
                                                objectName: "flowHost"
                                                Layout.fillWidth: true
                                                text: flowRow.modelData.endpoint
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                font: Lumeno.spline(Font.Normal, 10.5)
                                                color: root.palette.dataBlue
                                            }
                                            Text {
                                                Layout.fillWidth: true
                                                text: flowRow.modelData.when
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                font: Lumeno.archivo(Font.Normal, 10.5)
                                                color: root.palette.benchInkFaint
                                            }
                                        }
                                        Text {
                                            Layout.leftMargin: 6
                                            leftPadding: 7
                                            rightPadding: 7
                                            topPadding: 3
                                            bottomPadding: 3
                                            text: flowRow.modelData.badge
                                            font: Lumeno.archivo(Font.Bold, 9.5)
                                            color: root.palette.benchInkFaint
                                            Rectangle {
                                                z: -1
                                                anchors.fill: parent
                                                radius: height / 2
                                                color: root.palette.paperDeep
                                            }
                                        }
                                    }
                                }
                            }
                            Text {
                                objectName: "ledgerSentence"
                                width: parent.width
                                text: root.pageState.ledgerSentence
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Lumeno.archivo(Font.Normal, 12)
                                color: root.palette.benchInkSoft
                            }
                            Text {
                                objectName: "updatesNote"
                                width: parent.width
                                text: root.pageState.updatesNote
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Lumeno.archivo(Font.Normal, 10.5)
                                color: root.palette.benchInkFaint
                            }
                        }
                    }

                    Column {
                        objectName: "proofRight"
                        Layout.preferredWidth: proofColumns.half
                        Layout.alignment: Qt.AlignTop
                        spacing: 14

                        Column {
                            objectName: "neverBlock"
                            spacing: 9
                            SmallCaps { text: "NE SORT JAMAIS" }
                            NeverItem { text: "Mesure d'audience &amp; télémétrie d'usage" }
                            NeverItem { text: "Le contenu de tes fichiers" }
                            NeverItem { text: "Ton historique système" }
                            NeverItem { text: "Tes échanges avec l'IA <b>(le modèle tourne 100 % en local)</b>" }
                        }
                        Column {
                            objectName: "verifyBlock"
                            width: parent.width
                            spacing: 8
                            Text {
                                width: parent.width
                                wrapMode: Text.Wrap
                                textFormat: Text.StyledText
                                font: Lumeno.archivo(Font.Normal, 12.5)
                                color: root.palette.benchInk
                                text: "Ne me crois pas sur parole — <font color='" + root.palette.benchInkSoft
                                      + "'><b>vérifie.</b></font> Terminal, OpenSnitch ou Wireshark :"
                            }
                            Item {
                                width: parent.width
                                height: commandRow.height + 22
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 9
                                    color: Qt.rgba(0.135, 0.122, 0.105, 1)
                                }
                                RowLayout {
                                    id: commandRow
                                    x: 13
                                    y: 11
                                    width: parent.width - 26
                                    spacing: 10
                                    Text {
                                        objectName: "command"
                                        Layout.fillWidth: true
                                        Layout.minimumWidth: 0
                                        text: root.pageState.command
                                        textFormat: Text.PlainText
                                        wrapMode: Text.NoWrap
                                        maximumLineCount: 1
                                        fontSizeMode: Text.HorizontalFit
                                        minimumPointSize: 12 * 0.7
                                        minimumPixelSize: 12 * 0.7
                                        font: Lumeno.spline(Font.Normal, 12)
                                        elide: Text.ElideNone
                                        clip: true
                                        color: Qt.rgba(0.93, 0.93, 0.90, 1)
                                    }
                                    AbstractButton {
                                        objectName: "copy"
                                        Layout.leftMargin: 8
                                        focusPolicy: Qt.TabFocus
                                        Accessible.name: "Copier"
                                        onClicked: root.pageState.copyCommand()
                                        contentItem: Text {
                                            text: "Copier"
                                            font: Lumeno.archivo(Font.Bold, 10.5)
                                            color: root.palette.ochre
                                        }
                                    }
                                }
                            }
                        }
                        Text {
                            objectName: "measureNote"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            font: Lumeno.archivo(Font.Normal, 10.5)
                            color: root.palette.benchInkFaint
                            text: "Mesure : les sockets réseau des process Orvanel (via lsof). Limite honnête : un binaire fermé te laisse observer l'absence de connexion, pas le contenu — d'où l'invitation à vérifier toi-même."
                        }
                    }
                    Item { Layout.columnSpan: root.wide ? 2 : 1; height: (root.wide ? 2 : 8) - proofColumns.rowSpacing; width: 1 }
                }
            }

            GridLayout {
                id: cardRow
                objectName: "cardRow"
                width: column.width
                columns: root.wide ? 2 : 1
                columnSpacing: 18
                rowSpacing: 18

                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: root.wide
                    // The natural heights: a filled card's own height follows the row's.
                    implicitHeight: 60 + identityBody.implicitHeight + 20
                    SettingsCard {
                        id: identityCard
                        objectName: "identityCard"
                        icon: "person.crop.circle"
                        title: "Identité"
                        isDark: root.isDark
                        fill: root.wide
                        width: parent.width

                        Item {
                            width: parent.width
                            height: identityCard.fill ? Math.max(identityBody.implicitHeight + 20, identityCard.height - 60)
                                                      : identityBody.implicitHeight + 20
                            ColumnLayout {
                                id: identityBody
                                anchors.fill: parent
                                anchors.topMargin: 10
                                anchors.bottomMargin: 10
                                spacing: 10
                                RowLayout {
                                    spacing: 10
                                    Layout.fillWidth: true
                                    VezudaField {
                                        objectName: "firstName"
                                        Layout.fillWidth: true
                                        isDark: root.isDark
                                        placeholderText: "Prénom"
                                        text: root.pageState.firstName
                                        onTextEdited: root.pageState.firstName = text
                                    }
                                    VezudaField {
                                        objectName: "lastName"
                                        Layout.fillWidth: true
                                        isDark: root.isDark
                                        placeholderText: "Nom"
                                        text: root.pageState.lastName
                                        onTextEdited: root.pageState.lastName = text
                                    }
                                }
                                VezudaField {
                                    objectName: "email"
                                    Layout.fillWidth: true
                                    isDark: root.isDark
                                    placeholderText: "Adresse e-mail"
                                    text: root.pageState.email
                                    onTextEdited: root.pageState.email = text
                                }
                                AbstractButton {
                                    id: countryMenu
                                    objectName: "countryMenu"
                                    Layout.fillWidth: true
                                    focusPolicy: Qt.TabFocus
                                    Accessible.name: root.pageState.countryLabel
                                    onClicked: countries.open()
                                    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                                    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
                                    padding: 0
                                    leftPadding: 14
                                    rightPadding: 14
                                    topPadding: 9
                                    bottomPadding: 9
                                    background: Engrave {
                                        implicitWidth: 0
                                        implicitHeight: 0
                                        radius: 7
                                        fill: root.palette.paper
                                        V5Shape {
                                            width: countryMenu.width
                                            height: countryMenu.height
                                            radius: 7
                                            continuous: true
                                            stroke: root.palette.benchHairline
                                            strokeWidth: 1
                                        }
                                    }
                                    contentItem: RowLayout {
                                        Text {
                                            objectName: "countryLabel"
                                            Layout.fillWidth: true
                                            text: root.pageState.countryLabel
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: Lumeno.archivo(Font.Normal, 13)
                                            color: root.pageState.countrySet ? root.palette.benchInk
                                                                             : root.palette.benchInkFaint
                                        }
                                        Symbol {
                                            name: "chevron.up.chevron.down"
                                            size: 10
                                            font.bold: true
                                            color: root.palette.benchInkFaint
                                        }
                                    }
                                    Menu {
                                        id: countries
                                        objectName: "countries"
                                        y: countryMenu.height
                                        Repeater {
                                            model: root.pageState.countries
                                            delegate: MenuItem {
                                                required property string modelData
                                                objectName: "country-" + modelData
                                                text: modelData
                                                onTriggered: root.pageState.country = modelData
                                            }
                                        }
                                    }
                                }
                                Item { Layout.fillHeight: true; Layout.minimumHeight: 6 }
                                Row {
                                    objectName: "footnote"
                                    spacing: 8
                                    Symbol {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "lock.fill"
                                        size: 9
                                        color: root.palette.signalGoodInk
                                    }
                                    Text {
                                        text: "Ces infos restent sur ton ordinateur — jamais envoyées."
                                        font: Lumeno.archivo(Font.Normal, 10.5)
                                        color: root.palette.benchInkFaint
                                    }
                                }
                            }
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: root.wide
                    implicitHeight: devicesCard.implicitHeight
                    SettingsCard {
                        id: devicesCard
                        objectName: "devicesCard"
                        icon: "laptopcomputer"
                        title: "Appareils"
                        isDark: root.isDark
                        fill: root.wide
                        width: parent.width

                        Repeater {
                            model: root.pageState.deviceFacts
                            delegate: Column {
                                required property var modelData
                                required property int index
                                width: parent ? parent.width : 0
                                Rectangle {
                                    visible: index > 0
                                    width: parent.width
                                    height: 1
                                    color: root.palette.benchHairlineSoft
                                }
                                FactRow {
                                    label: modelData[0]
                                    value: modelData[1]
                                    available: parent.width
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
