// Application icons (with and without a picture), the publisher monogram tiles and the mascot with its waiting
// views, in the appearance of the half that holds them. Icons come from this machine's desktop entries and the
// pinned icon theme.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half

    spacing: 14

    Row {
        spacing: 12

        V5AppIcon { size: 40; source: AppIconLooks.atPath("/usr/share/applications/mail.desktop") }
        V5AppIcon { size: 40; source: AppIconLooks.atPath("/usr/share") }
        V5AppIcon { size: 40; source: AppIconLooks.named("Orvanel") }
        LumenoAppIcon { size: 40; name: "terminal" }
        LumenoAppIconAtPath { size: 40; path: "/usr/bin" }
        LumenoAppIconAtPath { size: 40; path: "/nowhere"; cornerRadius: 6 }
    }
    Row {
        spacing: 8

        Repeater {
            model: ["adguard", "macpaw", "nordvpn", "protonvpn", "obsstudio", "tailscale", "google", "cloudflare",
                "anthropic", "setapp"]
            delegate: Image {
                required property string modelData
                width: 32
                height: 32
                source: "qrc:/PublisherLogos/" + modelData + ".png"
            }
        }
    }
    Row {
        spacing: 16

        AnimatedGIFView {
            anchors.verticalCenter: parent.verticalCenter
            name: "orvanel-animated-dark-44"
            size: 44
            animates: false
        }
        AnimatedGIFView {
            anchors.verticalCenter: parent.verticalCenter
            name: root.half.V5Env.v5IsDark ? "orvanel-animated-dark-128" : "orvanel-animated-light-128"
            size: 128
            animates: false
        }
        OrvanelLoadingPanel {
            anchors.verticalCenter: parent.verticalCenter
            width: 260
            caption: "Capture des connexions réseau…"
            size: 56
            verticalPadding: 28
        }
    }
}
