// The register's filter: exactly the segmented control in its standard emphasis, with nothing around it. The
// chosen tag is the page's: a tap asks for it through selectionRequested.
import QtQuick
import Orvanel

V5Segment {
    emphasis: "standard"
}
