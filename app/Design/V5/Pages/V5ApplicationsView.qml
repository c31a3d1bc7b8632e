// The second-generation Applications page: the perspective of the shell's detail level (each a stand-in until its
// cards exist), the context line, the uninstall sheet with its details well, and the undo banner on the bottom edge.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ApplicationsContent page
    required property V5ShellState shell
    readonly property bool isDark: root.V5Env.v5IsDark
    readonly property var sheet: root.page.sheet

    V5PageContext.text: root.page.pageContext
    Component.onCompleted: root.page.appear()

    // Stand-ins of the two perspectives: the state they will read lives in the page object, so swapping keeps it.
    Text {
        objectName: root.shell.expertMode ? "completePerspective" : "essentialPerspective"
        anchors.centerIn: parent
        text: root.shell.expertMode ? "Applications — vue complète" : "Applications — l’essentiel"
        font: V5ShellLooks.headline
        color: root.V5Env.tokens.ink2
    }

    V5ConfirmationSheet {
        id: uninstallSheet
        objectName: "uninstallSheet"
        visible: root.page.isSheetOpen
        title: root.sheet.title ?? ""
        subject: root.sheet.subject ?? ""
        consequence: root.sheet.consequence ?? ""
        confirmLabel: root.sheet.confirmLabel ?? ""
        isDestructive: root.sheet.isDestructive ?? false
        onConfirmRequested: root.page.confirmSheet()
        onCancelRequested: root.page.cancelSheet()
        onClosed: root.page.cancelSheet()

        Rectangle {
            objectName: "detailsWell"
            width: uninstallSheet.availableWidth
            implicitWidth: wellColumn.implicitWidth + 24
            implicitHeight: wellColumn.implicitHeight + 24
            radius: 12
            color: root.V5Env.tokens.sunken
            border.color: root.V5Env.tokens.stroke
            border.width: V5Looks.hairline(Screen.devicePixelRatio)

            Column {
                id: wellColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                Text {
                    width: wellColumn.width
                    text: root.sheet.summary ?? ""
                    font: banner.look.messageFont
                    color: root.V5Env.tokens.ink2
                    wrapMode: Text.Wrap
                }
                Repeater {
                    model: root.sheet.lines ?? []

                    RowLayout {
                        required property var modelData
                        width: wellColumn.width
                        spacing: 8

                        Text {
                            text: modelData.label
                            font: banner.look.messageFont
                            color: root.V5Env.tokens.ink
                        }
                        Text {
                            visible: modelData.places !== ""
                            text: modelData.places
                            font: banner.look.countdownFont
                            color: root.V5Env.tokens.ink2
                        }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                        Text {
                            text: modelData.size
                            font: banner.look.messageFont
                            color: root.V5Env.tokens.ink2
                        }
                    }
                }
                Text {
                    objectName: "measuringNote"
                    visible: (root.sheet.note ?? "") !== ""
                    width: wellColumn.width
                    text: root.sheet.note ?? ""
                    font: banner.look.messageFont
                    color: root.page.noteColor(root.isDark)
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    // The undo banner: rises from the bottom edge with a fade, at once under Reduce Motion.
    Item {
        id: banner
        objectName: "undoBanner"
        readonly property v5UndoBannerLook look: V5ControlLooks.undoBanner(root.page.undoHeadline, 0, root.isDark)
        readonly property bool shown: root.page.isUndoShown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        y: banner.shown ? root.height - 16 - banner.height : root.height
        height: bannerRow.implicitHeight + 24
        opacity: banner.shown ? 1 : 0
        visible: banner.shown || banner.opacity > 0
        Accessible.role: Accessible.Grouping
        Accessible.name: root.page.undoHeadline + ". " + root.page.undoDetail

        Behavior on y {
            enabled: !V5Motion.reduce
            NumberAnimation { duration: 300; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1, 0.36, 1, 1, 1] }
        }
        Behavior on opacity {
            enabled: !V5Motion.reduce
            NumberAnimation { duration: 300; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1, 0.36, 1, 1, 1] }
        }

        Rectangle {
            anchors.fill: parent
            radius: 17
            color: Qt.alpha(banner.look.fill, 0.92)
            border.color: root.V5Env.tokens.stroke
            border.width: V5Looks.hairline(Screen.devicePixelRatio)
        }
        RowLayout {
            id: bannerRow
            anchors.fill: parent
            anchors.margins: 12
            anchors.rightMargin: 12 + 86
            spacing: 12

            V5IconView {
                icon: banner.look.icon
                box: 22
                glyph: 17
                tint: root.V5Env.tokens.ink2
            }
            Column {
                spacing: 1
                Layout.fillWidth: true
                Text {
                    text: root.page.undoHeadline
                    font: banner.look.messageFont
                    color: root.V5Env.tokens.ink
                    Accessible.ignored: true
                }
                Text {
                    text: root.page.undoDetail
                    font: banner.look.countdownFont
                    color: root.V5Env.tokens.ink2
                    Accessible.ignored: true
                }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 16 }
            V5Button {
                objectName: "undoButton"
                visible: root.page.offersUndo
                role: "secondary"
                text: root.page.undoLabel
                onClicked: root.page.undo()
            }
            V5Button {
                objectName: "closeButton"
                role: "quiet"
                text: "Fermer"
                onClicked: root.page.closeUndo()
            }
        }
    }
}
