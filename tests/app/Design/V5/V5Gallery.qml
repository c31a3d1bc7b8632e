// The second-generation vocabulary side by side in light and dark: tokens and accents, type styles, icons and
// statuses. A test program's window, not a product view.
import QtQuick
import Orvanel
import "Gallery"

Window {
    id: root
    required property var tokens
    required property var typeStyles
    required property var icons
    required property var statuses
    required property string lightTitle
    required property string darkTitle
    required property v5Tone domainTone
    required property var surfaces
    required property var pageSection
    required property var shellSection
    required property var statisticsSection
    required property var overviewSection
    required property var previewSection
    required property var hudModulesSection
    required property var sessionSection
    required property var firstGenerationSection

    width: halves.implicitWidth
    height: halves.implicitHeight
    color: "black"

    Row {
        id: halves

        Repeater {
            model: [false, true]

            delegate: Rectangle {
                id: half
                required property bool modelData
                V5Env.v5IsDark: half.modelData
                implicitWidth: 760
                implicitHeight: content.implicitHeight + 48
                color: half.V5Env.tokens.canvas

                Column {
                    id: content
                    x: 24
                    y: 24
                    width: half.width - 48
                    spacing: 20

                    Text {
                        text: half.modelData ? root.darkTitle : root.lightTitle
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                        color: half.V5Env.tokens.ink
                    }
                    Flow {
                        width: content.width
                        spacing: 8

                        Repeater {
                            model: root.tokens

                            delegate: Column {
                                id: swatch
                                required property var modelData
                                spacing: 3

                                Rectangle {
                                    width: 82
                                    height: 34
                                    radius: 6
                                    color: half.modelData ? swatch.modelData.dark : swatch.modelData.light
                                    border.color: half.V5Env.tokens.strokeStrong
                                    border.width: 1
                                }
                                Text {
                                    width: 82
                                    text: swatch.modelData.name
                                    elide: Text.ElideRight
                                    font.pixelSize: 10
                                    color: half.V5Env.tokens.ink2
                                }
                            }
                        }
                    }
                    Column {
                        spacing: 4

                        Repeater {
                            model: root.typeStyles

                            delegate: Text {
                                id: sample
                                required property var modelData
                                text: sample.modelData.sample
                                font: sample.modelData.font
                                color: half.modelData ? sample.modelData.dark : sample.modelData.light
                            }
                        }
                    }
                    Grid {
                        columns: 10
                        spacing: 4

                        Repeater {
                            model: root.icons

                            delegate: Column {
                                id: cell
                                required property var modelData
                                width: 68

                                V5IconView {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    icon: cell.modelData.icon
                                    box: 30
                                    glyph: 24
                                }
                                Text {
                                    width: cell.width
                                    text: cell.modelData.name
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignHCenter
                                    font.pixelSize: 8
                                    color: half.V5Env.tokens.ink3
                                }
                            }
                        }
                    }
                    Column {
                        spacing: 6

                        Repeater {
                            model: root.statuses

                            delegate: Row {
                                id: statusRow
                                required property var modelData
                                spacing: 10

                                V5StatusChip {
                                    anchors.verticalCenter: parent.verticalCenter
                                    status: statusRow.modelData.status
                                    side: 22
                                }
                                V5StatusIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    status: statusRow.modelData.status
                                    box: 16
                                }
                                V5StatusDot {
                                    anchors.verticalCenter: parent.verticalCenter
                                    status: statusRow.modelData.status
                                    side: 10
                                }
                                V5StatusBadge {
                                    anchors.verticalCenter: parent.verticalCenter
                                    status: statusRow.modelData.status
                                    text: statusRow.modelData.label
                                }
                                V5StatusBadge {
                                    anchors.verticalCenter: parent.verticalCenter
                                    status: statusRow.modelData.status
                                    text: statusRow.modelData.name
                                    showsIcon: false
                                }
                            }
                        }
                    }
                    SurfacesSection {
                        domainTone: root.domainTone
                        surfaces: root.surfaces
                    }
                    PageSection {
                        width: content.width
                        half: half
                        content: root.pageSection
                    }
                    ControlsSection {
                        half: half
                    }
                    GaugesSection {
                        width: content.width
                        half: half
                    }
                    PicturesSection {
                        half: half
                    }
                    PreviewSection {
                        half: half
                        content: root.previewSection
                    }
                    InstrumentsSection {
                        width: content.width
                        half: half
                        statuses: root.statuses
                    }
                    RegisterSection {
                        width: content.width
                        half: half
                    }
                    ShellSection {
                        width: content.width
                        half: half
                        content: root.shellSection
                    }
                    StatisticsSection {
                        width: content.width
                        half: half
                        content: root.statisticsSection
                    }
                    OverviewSection {
                        width: content.width
                        half: half
                        content: root.overviewSection
                    }
                    ApplicationsSection {
                        half: half
                    }
                    HudModulesSection {
                        width: content.width
                        half: half
                        content: root.hudModulesSection
                    }
                    SessionSection {
                        width: content.width
                        half: half
                        content: root.sessionSection
                    }
                    FirstGenerationSection {
                        width: content.width
                        half: half
                        content: root.firstGenerationSection
                    }
                }
            }
        }
    }
}
