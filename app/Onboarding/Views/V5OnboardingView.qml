// The second-generation first-run flow: the bar with the brand, the six milestones and the theme toggle; the copy
// column with the step's texts, its proof line and its buttons; the scene card with the step's panel; the access
// sheet and the toast. Its model comes from the factory once, when the view is made. Return presses the primary
// button, except while it is off or the sheet is open.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Rectangle {
    id: root
    property QtObject factory: null
    property bool isDark: false
    property QtObject window: null
    readonly property v5OnboardingLook look: V5OnboardingLooks.look(root.isDark)
    readonly property string step: root.window ? root.window.stepName : "welcome"
    signal onFinish()

    objectName: "V5OnboardingView"
    V5Env.v5IsDark: root.isDark
    color: root.look.canvas
    focus: true

    Component.onCompleted: {
        if (root.factory === null)
            return;
        root.window = root.factory.make(root);
        root.window.isDark = root.isDark;
        root.window.shown();
    }
    onIsDarkChanged: if (root.window) root.window.isDark = root.isDark
    onStepChanged: {
        stepFade.stop();
        if (V5Motion.reduce) {
            stepLayer.opacity = 1;
        } else {
            stepLayer.opacity = 0;
            stepFade.start();
        }
    }

    function pressPrimary() {
        if (root.window && !sheet.opened && root.window.primaryEnabled)
            root.window.primary();
    }
    Keys.onReturnPressed: root.pressPrimary()
    Keys.onEnterPressed: root.pressPrimary()

    Connections {
        target: root.window
        function onFinished() { root.onFinish() }
        function onChanged() { root.syncSheet() }
    }
    // The sheet follows the model's flag; a close by Escape sets the flag back.
    function syncSheet() {
        if (!root.window)
            return;
        if (root.window.showsSheet && !sheet.visible)
            sheet.open();
        else if (!root.window.showsSheet && sheet.visible)
            sheet.close();
    }

    NumberAnimation {
        id: stepFade
        objectName: "stepAnimation"
        target: stepLayer
        property: "opacity"
        from: 0
        to: 1
        duration: V5OnboardingLooks.stepDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: V5OnboardingLooks.stepCurve
    }

    Item {
        id: bar
        objectName: "barre"
        x: 32
        y: 0
        width: Math.max(0, root.width - 64)
        height: Math.max(brand.height, milestones.height, toggle.height) + 24

        Row {
            id: brand
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            V5BrandMark {
                anchors.verticalCenter: parent.verticalCenter
                side: 22
                width: 22
                height: 22
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Orvanel"
                font: root.look.brandFont
                color: root.look.ink
            }
        }
        Row {
            id: milestones
            objectName: "jalons"
            anchors.verticalCenter: parent.verticalCenter
            x: Math.max(brand.width + 24 + 16,
                        Math.min((bar.width - milestones.width) / 2, bar.width - toggle.width - 24 - 16 - milestones.width))
            spacing: 4

            Repeater {
                model: root.window ? root.window.milestones : []
                delegate: V5OnboardingMilestone {
                    required property var modelData
                    milestone: modelData
                    look: root.look
                    onClicked: root.window.selectStep(modelData.stepName)
                }
            }
        }
        V5Button {
            id: toggle
            objectName: "bascule"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            leftPadding: 0
            rightPadding: 0
            role: "secondary"
            accent: root.look.accent
            focusPolicy: Qt.TabFocus
            Accessible.name: root.window ? root.window.toggleHelp : ""
            Accessible.description: root.window ? root.window.toggleHelp : ""
            onClicked: if (root.window) root.window.toggleTheme()
            contentItem: Item {
                implicitWidth: 22
                implicitHeight: 22
                V5IconView {
                    anchors.centerIn: parent
                    icon: root.window ? root.window.toggleIcon : 0
                    box: 22
                    glyph: 16
                    tint: root.look.ink
                }
            }
            V5Aide {
                texte: root.window ? root.window.toggleHelp : ""
            }
        }
    }

    Item {
        id: stepLayer
        objectName: "etape"
        x: 32
        y: bar.height
        width: Math.max(0, root.width - 64)
        height: Math.max(0, root.height - bar.height - 32)

        Item {
            id: copy
            objectName: "copie"
            width: Math.min(420, Math.max(0, (stepLayer.width - 16) / 2))
            height: stepLayer.height

            Column {
                id: texts
                y: 24
                width: copy.width
                spacing: 16

                Text {
                    objectName: "compteur"
                    text: root.window ? root.window.counter : ""
                    font: root.look.trackedLabelFont
                    color: root.look.counter
                }
                Text {
                    objectName: "titre"
                    width: texts.width
                    text: root.window ? root.window.title : ""
                    font: root.look.titleFont
                    color: root.look.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "corps"
                    width: texts.width
                    text: root.window ? root.window.body : ""
                    font: root.look.bodyFont
                    color: root.look.ink2
                    wrapMode: Text.Wrap
                }
                Row {
                    objectName: "preuve"
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: proofClaim.text + ", " + proofDetail.text

                    Rectangle {
                        y: 6
                        width: 6
                        height: 6
                        radius: 3
                        color: root.look.tone
                    }
                    Column {
                        spacing: 1
                        width: texts.width - 14
                        Text {
                            id: proofClaim
                            objectName: "preuveAffirmation"
                            width: parent.width
                            text: root.window ? root.window.proofClaim : ""
                            font: root.look.bodyStrongFont
                            color: root.look.ink
                            wrapMode: Text.Wrap
                            Accessible.ignored: true
                        }
                        Text {
                            id: proofDetail
                            objectName: "preuveDetail"
                            width: parent.width
                            text: root.window ? root.window.proofDetail : ""
                            font: root.look.labelFont
                            color: root.look.ink3
                            wrapMode: Text.Wrap
                            Accessible.ignored: true
                        }
                    }
                }
            }
            // The buttons go on a second line when the column cannot hold them on one.
            Flow {
                id: actions
                objectName: "actions"
                y: Math.max(texts.y + texts.height + 16, copy.height - actions.height)
                width: copy.width
                spacing: 8

                V5Button {
                    objectName: "retour"
                    visible: root.window !== null && root.window.hasPrevious
                    role: "secondary"
                    accent: root.look.accent
                    text: root.window ? root.window.previousLabel : ""
                    focusPolicy: Qt.TabFocus
                    onClicked: root.window.back()
                }
                V5Button {
                    objectName: "secondaire"
                    visible: root.window !== null && root.window.secondaryAction.length > 0
                    role: "secondary"
                    accent: root.look.accent
                    text: root.window ? root.window.secondaryAction : ""
                    focusPolicy: Qt.TabFocus
                    onClicked: root.window.secondary()
                }
                V5Button {
                    objectName: "principal"
                    role: "primary"
                    accent: root.look.accent
                    enabled: root.window !== null && root.window.primaryEnabled
                    text: root.window ? root.window.primaryAction : ""
                    focusPolicy: Qt.TabFocus
                    onClicked: root.pressPrimary()
                }
            }
        }

        Item {
            id: scene
            objectName: "scene"
            x: copy.width + 16
            width: Math.max(0, stepLayer.width - x)
            height: stepLayer.height
            clip: true

            V5ChromaticSurface {
                anchors.fill: parent
                surface: root.look.sceneSurface
                hasFallbackTint: true
                fallbackTint: root.look.tone
                radius: 26
                scrim: 1
            }
            Item {
                id: sceneHeader
                x: 22
                y: 22
                width: scene.width - 44
                height: Math.max(sceneTitle.height, status.height)

                Text {
                    id: sceneTitle
                    objectName: "sceneTitre"
                    anchors.left: parent.left
                    width: Math.min(implicitWidth, sceneHeader.width - status.width - 12)
                    elide: Text.ElideRight
                    text: root.window ? root.window.sceneTitle : ""
                    font: root.look.trackedLabelFont
                    color: root.look.matterInk
                }
                Row {
                    id: status
                    anchors.right: parent.right
                    spacing: 4
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 5
                        height: 5
                        radius: 2.5
                        color: root.look.tone
                    }
                    Text {
                        objectName: "sceneStatut"
                        text: root.window ? root.window.stageStatus : ""
                        font: root.look.trackedLabelFont
                        color: root.look.matterInk
                    }
                }
            }
            Item {
                id: panelArea
                x: 22
                y: sceneHeader.y + sceneHeader.height + 16
                width: scene.width - 44
                height: Math.max(0, sceneFooter.y - 16 - y)

                Loader {
                    id: panelLoader
                    objectName: "objet"
                    width: Math.min(560, panelArea.width)
                    y: Math.max(0, (panelArea.height - height) / 2)
                    active: root.window !== null
                    sourceComponent: V5OnboardingObjet {
                        window: root.window
                        look: root.look
                    }
                }
            }
            Item {
                id: sceneFooter
                x: 22
                y: scene.height - 22 - height
                width: scene.width - 44
                height: Math.max(footerLeading.height, footerTrailing.height)

                Text {
                    id: footerLeading
                    objectName: "piedGauche"
                    anchors.left: parent.left
                    text: root.window ? root.window.footerLeading : ""
                    font: root.look.trackedLabelFont
                    color: root.look.matterInk
                }
                Text {
                    id: footerTrailing
                    objectName: "piedDroite"
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, sceneFooter.width - footerLeading.width - 12)
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                    text: root.window ? root.window.footerTrailing : ""
                    font: root.look.trackedLabelFont
                    color: root.look.matterInk
                }
            }
        }
    }

    Popup {
        id: sheet
        objectName: "feuille"
        modal: true
        focus: true
        width: 460
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)
        padding: 24
        closePolicy: Popup.CloseOnEscape
        onClosed: {
            if (root.window)
                root.window.closeSheet();
            root.forceActiveFocus();
        }
        background: Rectangle {
            color: root.look.surface
            radius: 14
        }
        contentItem: Loader {
            objectName: "feuilleAcces"
            focus: true
            active: root.window !== null
            sourceComponent: V5FeuilleAcces {
                window: root.window
                look: root.look
            }
        }
    }

    Item {
        id: toast
        objectName: "toast"
        property string shownText: ""
        readonly property bool present: root.window !== null && root.window.toast !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - 24 - height
        width: toastCard.width
        height: toastCard.height
        visible: opacity > 0
        opacity: toast.present ? 1 : 0
        Accessible.role: Accessible.StaticText
        Accessible.name: toast.shownText
        onPresentChanged: if (toast.present) toast.shownText = root.window.toast
        Connections {
            target: root.window
            function onChanged() { if (toast.present) toast.shownText = root.window.toast }
        }

        Behavior on opacity {
            enabled: !V5Motion.reduce
            NumberAnimation {
                duration: V5OnboardingLooks.stepDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5OnboardingLooks.stepCurve
            }
        }

        V5Card {
            id: toastCard
            radius: 17
            isElevated: true
            width: toastRow.width + 32
            height: toastRow.height + 24

            Row {
                id: toastRow
                x: 16
                y: 12
                spacing: 8
                V5StatusIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    status: 0
                    box: 20
                }
                Text {
                    objectName: "toastTexte"
                    anchors.verticalCenter: parent.verticalCenter
                    text: toast.shownText
                    font: root.look.calloutFont
                    color: root.look.ink
                    Accessible.ignored: true
                }
            }
        }
    }
}
