import QtQuick
import QtQuick.Controls.Basic

// One menu entry: an optional icon and the text, a tick when checked.
MenuItem {
    id: item

    property string iconName

    implicitHeight: 36
    leftPadding: 8
    rightPadding: 16
    hoverEnabled: true
    LayoutMirroring.enabled: Theme.rtl
    LayoutMirroring.childrenInherit: true
    // Qt 6.4 leaves the press action of a Basic-style menu entry without effect: a reader triggers
    // it here, and the menu closes as after a click.
    Accessible.onPressAction: item.triggered()

    contentItem: Row {
        spacing: 10
        leftPadding: 4
        Icon {
            visible: item.iconName !== "" || item.checkable
            anchors.verticalCenter: parent.verticalCenter
            name: item.checkable ? (item.checked ? "check" : "") : item.iconName
            size: 18
            color: item.checked ? Theme.accent : Theme.muted
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }
    }
    indicator: null
    background: Rectangle {
        radius: 6
        color: item.highlighted ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        // Arrow keys move the highlight, so the highlighted entry is the one Enter takes.
        FocusRing { shown: item.highlighted && item.visualFocus; outset: 0 }
    }
}
