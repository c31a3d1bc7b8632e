// The main window's content in the second generation: the shell around the page chosen for the current
// destination, with the page's introduction above it, the consent sheet of the assistant's actions over it, the
// light or dark appearance below it, and the window's minimum size while it is shown.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5Dashboard dashboard
    readonly property V5AssistantCommands commands: root.dashboard.commands
    // The shown page has a sheet, an alert or a scene of its own open: Escape belongs to it.
    property bool pageSheetOpen: false

    V5Env.v5IsDark: root.dashboard.isDark
    Component.onCompleted: root.dashboard.start()

    // Raises the hosting window's minimum size, once the content is in a window.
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

    V5AppShell {
        id: shell
        objectName: "appShell"
        anchors.fill: parent
        shell: root.dashboard.shell
        counts: root.dashboard.counts
        engine: root.dashboard.engine
        machineShortName: root.dashboard.machineShortName
        isSheetOpen: root.commands.hasPendingAction || root.pageSheetOpen
        assistantRoute: root.commands
        content: page
    }

    Component {
        id: page

        V5AmorceModifier {
            objectName: "amorce"
            amorce: root.dashboard.amorce

            Loader {
                id: pageLoader
                objectName: "page"
                anchors.fill: parent
                sourceComponent: {
                    const name = root.dashboard.pageName
                    if (name === "V5StatisticsView" && root.dashboard.statistics) return statisticsPage
                    if (name === "V5StartupView" && root.dashboard.startup) return startupPage
                    if (name === "V5ApplicationsView" && root.dashboard.applications) return applicationsPage
                    if (name === "V5SecurityView" && root.dashboard.security) return securityPage
                    if (name === "V5ProcessView" && root.dashboard.processes) return processPage
                    if (name === "V5OverviewView" && root.dashboard.overview && root.dashboard.storage)
                        return overviewPage
                    if (name === "V5StorageView" && root.dashboard.storage) return storagePage
                    if (name === "StartupLumenoView" && root.dashboard.startupHost) return startupLumenoPage
                    if (name === "ProcessLumenoView" && root.dashboard.processHost) return processLumenoPage
                    if (name === "OverviewLumenoView" && root.dashboard.overviewHost) return overviewLumenoPage
                    if (name === "V5CompteView" && root.dashboard.account) return comptePage
                    if (name === "StorageContentView" && root.dashboard.storageHost) return storageContentPage
                    if (name === "SecurityLumenoView" && root.dashboard.securityHost) return securityLumenoPage
                    if (name === "StatsLumenoView" && root.dashboard.statisticsHost) return statsLumenoPage
                    if (name === "ApplicationsLumenoView" && root.dashboard.applicationsHost)
                        return applicationsLumenoPage
                    if (name === "V5SettingsView" && root.dashboard.settings) return settingsPage
                    if (name === "AccountContentView" && root.dashboard.accountContent) return accountContentPage
                    if (name === "SettingsContentView" && root.dashboard.settingsContent) return settingsContentPage
                    return placeholderPage
                }
            }
            Binding {
                target: root
                property: "pageSheetOpen"
                value: pageLoader.item !== null && pageLoader.item.isSheetOpen === true
            }
        }
    }
    Component {
        id: statisticsPage

        V5StatisticsView {
            statistics: root.dashboard.statistics
            connection: root.dashboard.connection
            shell: root.dashboard.shell
            defaults: root.dashboard.defaults
        }
    }
    Component {
        id: startupPage

        V5StartupView {
            startup: root.dashboard.startup
            shell: root.dashboard.shell
            onRevealRequested: (path) => root.dashboard.reveal(path)
        }
    }
    Component {
        id: applicationsPage

        V5ApplicationsView {
            models: root.dashboard.applications
            shell: root.dashboard.shell
        }
    }
    Component {
        id: securityPage

        V5SecurityView {
            models: root.dashboard.security
            shell: root.dashboard.shell
        }
    }
    Component {
        id: processPage

        V5ProcessView {
            models: root.dashboard.processes
            shell: root.dashboard.shell
        }
    }
    Component {
        id: overviewPage

        V5OverviewView {
            connection: root.dashboard.connection
            overview: root.dashboard.overview
            storage: root.dashboard.storage
            shell: root.dashboard.shell
        }
    }
    Component {
        id: storagePage

        V5StorageView {
            storage: root.dashboard.storage
            connection: root.dashboard.connection
            shell: root.dashboard.shell
            Component.onCompleted: root.dashboard.attachStoragePage(page)
        }
    }
    Component {
        id: processLumenoPage

        ProcessLumenoView {
            host: root.dashboard.processHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: startupLumenoPage

        StartupLumenoView {
            host: root.dashboard.startupHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: comptePage

        V5CompteView {
            models: root.dashboard.account
            openSettings: function() { root.dashboard.shell.goToNamed("settings") }
        }
    }
    Component {
        id: statsLumenoPage

        StatsLumenoView {
            host: root.dashboard.statisticsHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: securityLumenoPage

        SecurityLumenoView {
            host: root.dashboard.securityHost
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
        id: applicationsLumenoPage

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
        id: overviewLumenoPage

        OverviewLumenoView {
            host: root.dashboard.overviewHost
            isDark: root.dashboard.isDark
        }
    }
    Component {
        id: storageContentPage

        StorageContentView {
            host: root.dashboard.storageHost
        }
    }
    Component {
        id: settingsPage

        V5SettingsView {
            models: root.dashboard.settings
        }
    }
    // Pages still to come stand in as their title.
    Component {
        id: placeholderPage

        Item {
            objectName: root.dashboard.pageName

            Text {
                anchors.centerIn: parent
                text: root.dashboard.pageTitle
                font: V5ShellLooks.headline
                color: root.V5Env.tokens.ink2
            }
        }
    }

    V5ConfirmationSheet {
        id: consent
        objectName: "consentSheet"
        parent: shell
        visible: root.commands.hasPendingAction
        title: root.commands.pendingTitle
        subject: root.commands.pendingSubject
        consequence: root.commands.consequence
        confirmLabel: root.commands.pendingConfirmLabel
        isDestructive: root.commands.pendingIsDestructive
        onConfirmRequested: root.commands.confirmPending()
        onCancelRequested: root.commands.cancelPending()
        onClosed: root.commands.dismissPending()
    }
}
