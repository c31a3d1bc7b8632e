// The main window's content in the first generation: the sidebar, the page of the selected module on its rounded
// ground casting a shadow over the sidebar, and the assistant panel sliding in from the trailing edge, each column
// overlapping the one before by 10. The assistant button floats in the page's corner while the panel is closed.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property Dashboard dashboard
    readonly property lumenoPalette palette: Lumeno.palette(root.dashboard.isDark)
    // 0 closed, 1 open; the columns and the panel follow it.
    property real panelProgress: root.dashboard.showAIChat ? 1 : 0
    readonly property real sidebarWidth: SidebarLooks.width
    readonly property real overlap: 10
    readonly property real panelWidth: 380

    // Pages and controls below read the appearance from the environment as well as from isDark.
    V5Env.v5IsDark: root.dashboard.isDark

    // Every control answers the keyboard, and the one it is on shows it.
    KeyboardFocusFrame {
        host: root
        tint: root.V5Env.tokens.focusRing
    }

    Behavior on panelProgress {
        NumberAnimation { duration: 220; easing.type: Easing.InOutQuad }
    }
    Component.onCompleted: root.dashboard.start()

    // The window cannot shrink below the content's minimum.
    Binding {
        when: root.Window.window !== null
        target: root.Window.window
        property: "minimumWidth"
        value: root.dashboard.minimumWidth
    }
    Binding {
        when: root.Window.window !== null
        target: root.Window.window
        property: "minimumHeight"
        value: root.dashboard.minimumHeight
    }

    Rectangle {
        anchors.fill: parent
        color: root.palette.paperDeep
    }

    SidebarView {
        objectName: "sidebar"
        z: 1
        width: root.sidebarWidth
        height: root.height
        status: root.dashboard.sidebar
        selection: root.dashboard.selection
        isDark: root.dashboard.isDark
        onSelected: (rawValue) => root.dashboard.selection = rawValue
    }

    Item {
        id: pageArea
        objectName: "pageArea"
        z: 2
        x: root.sidebarWidth - root.overlap
        width: root.width - x - (root.panelWidth - root.overlap) * root.panelProgress
        height: root.height

        V5DropShadow {
            anchors.fill: parent
            anchors.margins: -extent
            radius: 14
            blur: 14
            offsetX: -6
            color: Qt.rgba(0, 0, 0, 0.12)
        }
        // Rounded on the leading side only: the right corners fall outside the clip.
        Item {
            anchors.fill: parent
            clip: true
            V5Shape {
                width: parent.width + 28
                height: parent.height
                radius: 14
                continuous: true
                fill: root.palette.vCBg
            }
            Loader {
                id: page
                objectName: "page"
                anchors.fill: parent
                sourceComponent: root.dashboard.pageName === "OverviewLumenoView" && root.dashboard.overviewHost
                                 ? overviewPage
                                 : root.dashboard.pageName === "SecurityLumenoView" && root.dashboard.securityHost
                                 ? securityPage
                                 : root.dashboard.pageName === "StatsLumenoView" && root.dashboard.statisticsHost
                                 ? statisticsPage
                                 : root.dashboard.pageName === "StartupLumenoView" && root.dashboard.startupHost
                                 ? startupPage
                                 : root.dashboard.pageName === "ProcessLumenoView" && root.dashboard.processHost
                                 ? processPage
                                 : root.dashboard.pageName === "NetworkContentView" && root.dashboard.networkHost
                                   ? networkPage
                                   : root.dashboard.pageName === "DevCockpitContentView" && root.dashboard.devCockpitHost
                                     ? devCockpitPage
                                     : root.dashboard.pageName === "StorageContentView" && root.dashboard.storageHost
                                       ? storagePage
                                     : root.dashboard.pageName === "AccountContentView" && root.dashboard.accountContent
                                       ? accountContentPage
                                     : root.dashboard.pageName === "SettingsContentView" && root.dashboard.settingsContent
                                       ? settingsContentPage
                                     : root.dashboard.pageName === "ApplicationsLumenoView"
                                       && root.dashboard.applicationsHost
                                       ? applicationsPage : placeholderPage
            }
        }

        // The assistant button, present while the panel is closed.
        Item {
            id: assistantButton
            objectName: "assistantButton"
            readonly property bool present: !root.dashboard.showAIChat
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 16
            anchors.bottomMargin: 16
            width: 44
            height: 44
            visible: opacity > 0
            opacity: assistantButton.present ? 1 : 0
            scale: assistantButton.present ? 1 : 0.8
            Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
            Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.onPressAction: root.dashboard.showAIChat = true
            Accessible.name: "Assistant IA"

            V5DropShadow {
                anchors.fill: parent
                anchors.margins: -extent
                capsule: true
                blur: 14
                offsetY: 4
                color: Qt.rgba(0, 0, 0, 0.22)
            }
            AnimatedGIFView {
                objectName: "mascot"
                anchors.fill: parent
                name: root.dashboard.mascotName
                size: 44
                animates: true
            }
            MouseArea {
                id: buttonArea
                anchors.fill: parent
                enabled: assistantButton.present
                hoverEnabled: true
                onClicked: root.dashboard.showAIChat = true
            }
            ToolTip {
                visible: buttonArea.containsMouse
                text: "Assistant IA"
            }
        }
    }

    Item {
        id: panel
        objectName: "sidePanel"
        z: 3
        x: root.width - root.panelWidth * root.panelProgress
        width: root.panelWidth
        height: root.height
        opacity: root.panelProgress
        visible: root.panelProgress > 0

        Loader {
            anchors.fill: parent
            active: root.dashboard.showAIChat || root.panelProgress > 0
            sourceComponent: AIChatSidePanel {
                dashboard: root.dashboard
                isDark: root.dashboard.isDark
            }
        }
    }

    Component {
        id: securityPage

        SecurityLumenoView {
            host: root.dashboard.securityHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: statisticsPage

        StatsLumenoView {
            host: root.dashboard.statisticsHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: overviewPage

        OverviewLumenoView {
            host: root.dashboard.overviewHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: processPage

        ProcessLumenoView {
            host: root.dashboard.processHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: startupPage

        StartupLumenoView {
            host: root.dashboard.startupHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: networkPage

        NetworkContentView {
            host: root.dashboard.networkHost
        }
    }
    Component {
        id: storagePage

        StorageContentView {
            host: root.dashboard.storageHost
        }
    }
    Component {
        id: applicationsPage

        ApplicationsLumenoView {
            host: root.dashboard.applicationsHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: accountContentPage

        AccountContentView {
            models: root.dashboard.accountContent
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: settingsContentPage

        SettingsContentView {
            models: root.dashboard.settingsContent
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: devCockpitPage

        DevCockpitContentView {
            host: root.dashboard.devCockpitHost
        }
    }
    // Pages still to come stand in as their title, on a ground that follows the appearance.
    Component {
        id: placeholderPage

        Item {
            objectName: root.dashboard.pageName

            V5Shape {
                width: parent.width + 28
                height: parent.height
                radius: 14
                continuous: true
                fill: root.palette.paper
            }
            Text {
                objectName: "placeholderTitle"
                anchors.centerIn: parent
                text: root.dashboard.pageTitle
                font: Lumeno.bricolage(Font.DemiBold, 22)
                color: root.palette.ink
            }
        }
    }
}
