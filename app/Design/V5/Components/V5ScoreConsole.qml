// The health score at the head of the overview: caption, large figure with rolling digits (or a dash and the
// reason), a staggered five-segment meter, the verdict with its status chip and the coverage footer, on a panel.
// One accessibility element. Owns only whether it has appeared; everything shown comes in.
// A new figure or fill within the same status shows at once, in one frame: on a busy machine the score moves by a
// point at nearly every sample, and rolling each move would draw the window many times a second at rest. The
// digits roll and the segments fill only at the first appearance and when the status changes (a change of band).
// Each strip and segment takes its new place at once and, at the end of the event loop's turn (before the frame),
// once every input of the change has arrived in whatever order, moves there from where it was if the status changed.
import QtQuick
import Orvanel

V5Panel {
    id: root
    required property v5Reading reading
    property real fraction: NaN
    required property int status
    property string verdictTitle
    property string verdictDetail
    property string coverage
    property bool isCompact: false
    property bool reduceMotion: V5Motion.reduce
    property bool hasAppeared: false
    readonly property real contentWidth: Math.max(0, root.width - 2 * V5InstrumentLooks.consolePaddingX)
    readonly property v5ScoreConsoleLook look: V5InstrumentLooks.scoreConsole(root.reading, root.fraction,
        root.status, root.verdictTitle, root.verdictDetail, root.isCompact, root.contentWidth, root.V5Env.v5IsDark)

    radius: root.look.radius
    implicitWidth: 420
    implicitHeight: stack.implicitHeight + 2 * root.look.paddingY
    Accessible.role: Accessible.StaticText
    Accessible.name: root.look.accessibleName
    Accessible.description: root.look.accessibleValue
    Component.onCompleted: root.hasAppeared = true

    Column {
        id: stack
        x: root.look.paddingX
        y: root.look.paddingY
        width: root.contentWidth

        Text {
            id: caption
            objectName: "caption"
            text: root.look.caption
            font: root.look.captionFont
            color: root.look.secondaryColor
            Accessible.ignored: true
        }
        Item {
            id: figure
            objectName: "figure"
            width: stack.width
            height: root.look.figureTop + (root.look.isMeasured ? measuredFigure.height : unknownFigure.height)

            Item {
                id: measuredFigure
                objectName: "measuredFigure"
                visible: root.look.isMeasured
                y: root.look.figureTop
                width: figure.width
                height: Math.max(root.look.figureLineHeight, unitText.visible ? unitText.y + unitText.height : 0)
                clip: true

                // Measures the value's baseline for the unit; the columns below draw it.
                Text {
                    id: valueProbe
                    visible: false
                    text: root.look.valueText
                    font: root.look.valueFont
                }
                Row {
                    id: digits
                    objectName: "digits"

                    Repeater {
                        model: root.look.figureGlyphCount

                        delegate: Item {
                            id: column
                            required property int index
                            readonly property v5FigureGlyph glyph: root.look.figureGlyphs[column.index]
                            width: still.implicitWidth
                            height: root.look.figureLineHeight
                            clip: true

                            Text {
                                id: still
                                visible: !column.glyph.isDigit
                                text: column.glyph.text
                                font: root.look.valueFont
                                color: root.look.valueColor
                            }
                            Column {
                                id: strip
                                objectName: "strip"
                                readonly property real wanted: -column.glyph.stripOffset
                                property int shownStatus: root.status
                                property real movedFrom: 0
                                property bool moving: false
                                visible: column.glyph.isDigit
                                Component.onCompleted: strip.y = strip.wanted
                                onWantedChanged: {
                                    if (!strip.moving) strip.movedFrom = strip.y;
                                    strip.moving = true;
                                    roll.stop();
                                    strip.y = strip.wanted;
                                    Qt.callLater(strip.settle);
                                }

                                function settle() {
                                    strip.moving = false;
                                    const rolls = !root.reduceMotion && root.status !== strip.shownStatus;
                                    strip.shownStatus = root.status;
                                    if (!rolls || strip.movedFrom === strip.wanted) return;
                                    roll.from = strip.movedFrom;
                                    roll.to = strip.wanted;
                                    strip.y = strip.movedFrom;
                                    roll.start();
                                }

                                NumberAnimation {
                                    id: roll
                                    target: strip
                                    property: "y"
                                    duration: V5Motion.progressDuration
                                    easing.type: Easing.BezierSpline
                                    easing.bezierCurve: V5Motion.standard
                                }
                                Repeater {
                                    model: root.look.digitStrip

                                    delegate: Text {
                                        required property string modelData
                                        height: root.look.figureLineHeight
                                        text: modelData
                                        font: root.look.valueFont
                                        color: root.look.valueColor
                                    }
                                }
                            }
                        }
                    }
                }
                // On the value's first baseline.
                Text {
                    id: unitText
                    objectName: "unitText"
                    visible: root.look.showsUnit
                    x: digits.width + root.look.figureSpacing
                    y: valueProbe.baselineOffset - unitText.baselineOffset
                    text: root.look.unitText
                    font: root.look.unitFont
                    color: root.look.secondaryColor
                }
            }
            Column {
                id: unknownFigure
                objectName: "unknownFigure"
                visible: !root.look.isMeasured
                y: root.look.figureTop
                width: figure.width
                spacing: root.look.unknownSpacing

                Text {
                    objectName: "dash"
                    text: root.look.dash
                    font: root.look.dashFont
                    color: root.look.secondaryColor
                }
                Text {
                    objectName: "reason"
                    width: unknownFigure.width
                    text: root.look.reason
                    font: root.look.reasonFont
                    color: root.look.secondaryColor
                    wrapMode: Text.Wrap
                }
            }
        }
        Item {
            id: meter
            objectName: "meter"
            width: stack.width
            height: root.look.meterTop + root.look.trackHeight + root.look.meterBottom
            Accessible.ignored: true

            Row {
                y: root.look.meterTop
                spacing: root.look.segmentSpacing

                Repeater {
                    model: root.look.segmentFills.length

                    delegate: V5Well {
                        id: track
                        required property int index
                        readonly property real wanted: root.hasAppeared ? root.look.segmentFills[track.index] : 0
                        property real shownFill: 0
                        property int shownStatus: -1  // none before the first appearance, which fills
                        property real movedFrom: 0
                        property bool moving: false
                        objectName: "track" + track.index
                        width: root.look.segmentWidth
                        height: root.look.trackHeight
                        radius: root.look.trackRadius
                        border: root.look.trackBorder
                        onWantedChanged: {
                            if (!track.moving) track.movedFrom = track.shownFill;
                            track.moving = true;
                            refill.stop();
                            track.shownFill = track.wanted;
                            Qt.callLater(track.settle);
                        }

                        function settle() {
                            track.moving = false;
                            if (!root.hasAppeared) return;
                            const fills = !root.reduceMotion && root.status !== track.shownStatus;
                            track.shownStatus = root.status;
                            if (!fills || track.movedFrom === track.wanted) return;
                            fillTo.from = track.movedFrom;
                            fillTo.to = track.wanted;
                            track.shownFill = track.movedFrom;
                            refill.start();
                        }

                        SequentialAnimation {
                            id: refill
                            PauseAnimation { duration: root.look.segmentDelaysMs[track.index] }
                            NumberAnimation {
                                id: fillTo
                                target: track
                                property: "shownFill"
                                duration: V5Motion.progressDuration
                                easing.type: Easing.BezierSpline
                                easing.bezierCurve: V5Motion.standard
                            }
                        }
                        V5Shape {
                            objectName: "fill"
                            width: track.width * track.shownFill
                            height: track.height
                            capsule: true
                            fill: root.look.meterColor
                        }
                    }
                }
            }
        }
        Row {
            id: verdict
            objectName: "verdict"
            width: stack.width
            spacing: root.look.verdictSpacing

            V5StatusChip {
                id: chip
                status: root.status
                side: root.look.chipSide
            }
            Column {
                width: Math.max(0, verdict.width - chip.width - verdict.spacing)
                spacing: root.look.verdictTextSpacing

                Text {
                    objectName: "verdictTitle"
                    width: parent.width
                    text: root.verdictTitle
                    font: root.look.titleFont
                    color: root.look.titleColor
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "verdictDetail"
                    width: parent.width
                    text: root.verdictDetail
                    font: root.look.detailFont
                    color: root.look.secondaryColor
                    wrapMode: Text.Wrap
                }
            }
        }
        Item {
            id: footer
            objectName: "footer"
            width: stack.width
            height: root.look.footerTop + footerRow.height

            Row {
                id: footerRow
                y: root.look.footerTop
                spacing: root.look.footerSpacing

                V5StatusDot {
                    objectName: "footerDot"
                    anchors.verticalCenter: parent.verticalCenter
                    status: root.status
                    side: root.look.dotSide
                }
                Text {
                    objectName: "coverage"
                    text: root.coverage
                    font: root.look.coverageFont
                    color: root.look.secondaryColor
                }
            }
        }
    }
}
