// The head of a page: the title with its status badge when both status and words are given, the subtitle when
// there is one, and the page's controls at the trailing side. The last text baseline of the title block sits
// level with the controls' baseline, at the bottom of a row at least 52 high, with 16 of space below.
import QtQuick
import Orvanel

Item {
    id: root
    required property v5PageHeaderContent header
    readonly property v5PageMetrics metrics: V5PageLooks.metrics
    readonly property v5PageHeaderPlacement placement: V5PageLooks.header(titleBlock.height, titleBlock.lastBaseline,
                                                                           controlsRow.height,
                                                                           controlsRow.baselineOffset)
    // What the title block may take beside the controls and the smallest flexible space.
    readonly property real titleRoom: Math.max(root.width - controlsRow.width - 2 * root.metrics.headerSpacing
                                               - root.metrics.headerMinimumFlexibleSpace, 0)
    default property alias controls: controlsRow.data

    // From the texts' natural widths, so a header sized by its implicit width has no binding loop.
    implicitWidth: Math.max(title.implicitWidth + (badge.visible ? badge.width + titleLine.spacing : 0),
                            subtitle.visible ? subtitle.implicitWidth : 0) + 2 * root.metrics.headerSpacing
                   + root.metrics.headerMinimumFlexibleSpace + controlsRow.width
    implicitHeight: root.placement.rowHeight + root.metrics.headerBottomSpace

    Column {
        id: titleBlock
        readonly property real lastBaseline: subtitle.visible ? subtitle.y + subtitle.baselineOffset
                                                              : titleLine.y + title.y + title.baselineOffset
        y: root.placement.titleBlockY
        width: Math.min(titleBlock.implicitWidth, root.titleRoom)
        spacing: root.metrics.headerLineSpacing

        Row {
            id: titleLine
            spacing: root.metrics.headerTitleSpacing

            Text {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(title.implicitWidth, Math.max(root.titleRoom - (badge.visible ? badge.width
                                                                      + titleLine.spacing : 0), 0))
                text: root.header.title
                elide: Text.ElideRight
                font: V5PageLooks.titleFont
                color: root.V5Env.tokens.ink
            }
            V5StatusBadge {
                id: badge
                objectName: "badge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.header.showsBadge
                status: root.header.status
                text: root.header.statusText
            }
        }
        Text {
            id: subtitle
            objectName: "subtitle"
            visible: root.header.hasSubtitle
            width: Math.min(subtitle.implicitWidth, root.titleRoom)
            text: root.header.subtitle
            elide: Text.ElideRight
            font: V5PageLooks.calloutFont
            color: root.V5Env.tokens.ink2
        }
    }
    Row {
        id: controlsRow
        x: root.width - controlsRow.width
        y: root.placement.controlsY
        readonly property Item first: controlsRow.children.length > 0 ? controlsRow.children[0] : null
        spacing: root.metrics.headerSpacing
        // The first control's text baseline; a control without text stands on its bottom edge.
        baselineOffset: controlsRow.first === null ? 0 : controlsRow.first.y + (controlsRow.first.baselineOffset > 0
                                                                               ? controlsRow.first.baselineOffset
                                                                               : controlsRow.first.height)
    }
}
