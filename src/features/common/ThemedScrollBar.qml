import QtQuick
import QtQuick.Controls.Basic

// A 6-pixel scroll bar with a muted thumb.
ScrollBar {
    id: bar

    implicitWidth: 6
    implicitHeight: 6
    padding: 0
    visible: size < 1
    contentItem: Rectangle {
        radius: 3
        color: Theme.alpha(Theme.muted, 0.35)
        opacity: bar.policy === ScrollBar.AlwaysOn || bar.active ? 1 : 0.6
    }
}
