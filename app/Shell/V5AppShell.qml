// The frame of the second-generation window: sidebar, then title bar, stage and status bar; the stage holds the
// page of the current destination and the assistant, docked beside the page, floating over it, or as a floating
// button over the page's bottom corner while closed. Ctrl+K toggles the assistant; Escape closes it while it is
// open and no sheet claims the key, the window's consent sheet or a page's own. Every change goes through the
// shell state; the shell keeps only the page's context line.
import QtQuick
import Orvanel

Rectangle {
    id: root
    required property V5ShellState shell
    required property string machineShortName
    property V5SidebarCountSource counts: null
    property QtObject engine: null
    property QtObject assistantRoute: null  // a V5AssistantRoute: whoever takes the panel's questions
    property Component content: null  // the page; it reads the destination from the shell state it is given
    property bool isSheetOpen: false  // a confirmation sheet has Escape to itself
    readonly property v5ShellLayout layout: V5ShellLooks.layout(root.width)
    // The sidebar takes its first width at once: a window opening wide shows it open, not opening.
    property bool hasFirstWidth: false
    onWidthChanged: if (root.width > 0 && !root.hasFirstWidth) Qt.callLater(() => root.hasFirstWidth = true)

    color: root.V5Env.tokens.canvas

    // Every control answers the keyboard, and the one it is on shows it.
    KeyboardFocusFrame {
        host: root
        tint: root.V5Env.tokens.focusRing
    }

    Shortcut {
        sequence: "Ctrl+K"
        context: Qt.WindowShortcut
        onActivated: root.shell.toggleAssistant()
    }
    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        enabled: root.shell.isAssistantOpen && !root.isSheetOpen && !root.shell.isPageSheetOpen
        onActivated: root.shell.closeAssistant()
    }

    V5Sidebar {
        id: sidebar
        objectName: "sidebar"
        width: root.layout.sidebarWidth
        height: root.height
        shell: root.shell
        counts: root.counts
        isCollapsed: root.layout.isSidebarCollapsed
        machineShortName: root.machineShortName

        Behavior on width {
            enabled: !V5Motion.reduce && root.hasFirstWidth
            NumberAnimation {
                duration: V5Motion.entranceDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.entrance
            }
        }
    }

    Item {
        id: workspace
        x: sidebar.width
        width: root.width - sidebar.width
        height: root.height

        V5Titlebar {
            id: titlebar
            objectName: "titlebar"
            width: workspace.width
            height: implicitHeight
            shell: root.shell
            isCompact: root.layout.isCompactTitlebar
        }

        Item {
            id: stage
            objectName: "stage"
            // How far the panel has come in: 0 closed, 1 open.
            property real reveal: root.shell.isAssistantOpen ? 1 : 0
            readonly property bool docks: !root.layout.assistantFloats
            y: titlebar.height
            width: workspace.width
            height: workspace.height - titlebar.height - statusBar.height
            clip: true

            Behavior on reveal {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5Motion.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.entrance
                }
            }

            Item {
                id: pageArea
                objectName: "pageArea"
                width: stage.width - (stage.docks ? V5ShellLooks.assistantPanelWidth * stage.reveal : 0)
                // Down to the status bar: the button floats over the page's corner, and every page ends its
                // scrolling content with room for it (V5PageLooks.bottomInset), so its last row scrolls clear.
                height: stage.height
                V5Env.v5DomainTone: V5ShellLooks.tone(root.shell.destinationName)

                Loader {
                    id: pageLoader
                    anchors.fill: parent
                    sourceComponent: root.content
                }
            }
            V5PageContextReader {
                id: contextReader
                root: pageLoader.item
            }

            Loader {
                id: dockedPanel
                objectName: "dockedPanel"
                active: stage.docks && stage.reveal > 0
                x: pageArea.width
                width: V5ShellLooks.assistantPanelWidth
                height: stage.height
                sourceComponent: assistantPanel
            }

            Item {
                id: floatingPanel
                objectName: "floatingPanel"
                visible: !stage.docks && stage.reveal > 0
                x: stage.width - V5ShellLooks.assistantPanelWidth * stage.reveal
                width: V5ShellLooks.assistantPanelWidth
                height: stage.height

                V5DropShadow {
                    anchors.fill: parent
                    anchors.margins: -extent
                    blur: V5ShellLooks.floatingShadowBlur
                    offsetX: V5ShellLooks.floatingShadowOffsetX
                    color: root.V5Env.tokens.shadowColor
                }
                Loader {
                    anchors.fill: parent
                    active: floatingPanel.visible
                    sourceComponent: assistantPanel
                }
            }

            Item {
                id: floatingButtonHolder
                objectName: "floatingButtonHolder"
                // 1 while the panel is closed, 0 while it is open: the button enters and leaves by a scale from
                // 0.85 and a fade, and exists only until it has left.
                property real presence: root.shell.isAssistantOpen ? 0 : 1
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: V5ShellLooks.floatingButtonTrailingMargin
                anchors.bottomMargin: V5ShellLooks.floatingButtonBottomMargin
                width: V5ShellLooks.metrics.fabSide
                height: V5ShellLooks.metrics.fabSide
                scale: V5ShellLooks.floatingButtonEntranceScale
                       + (1 - V5ShellLooks.floatingButtonEntranceScale) * floatingButtonHolder.presence
                opacity: floatingButtonHolder.presence

                Behavior on presence {
                    enabled: !V5Motion.reduce
                    NumberAnimation {
                        duration: V5Motion.entranceDuration
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: V5Motion.entrance
                    }
                }

                Loader {
                    id: floatingButton
                    objectName: "floatingButton"
                    anchors.fill: parent
                    active: !root.shell.isAssistantOpen || floatingButtonHolder.presence > 0
                    sourceComponent: V5AssistantFAB {
                        objectName: "fab"
                        enabled: !root.shell.isAssistantOpen
                        onOpenRequested: root.shell.openAssistant()
                    }
                }
            }
        }

        V5StatusBar {
            id: statusBar
            objectName: "statusBar"
            y: workspace.height - statusBar.height
            width: workspace.width
            height: implicitHeight
            pageContext: contextReader.value
        }
    }

    Component {
        id: assistantPanel

        V5AssistantPanel {
            shell: root.shell
            engine: root.engine
            route: root.assistantRoute
        }
    }
}
