import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common

// "Update" in the live screen's header while a newer version is known and not put off; otherwise it
// takes no space.
AbstractButton {
    id: badge
    objectName: "updateBadge"

    visible: App.state.update.badgeShown
    width: visible ? implicitWidth : 0
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 32
    hoverEnabled: true
    // Reached with Tab, never taken by a click, so a click leaves the keyboard where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    text: qsTr("Update")
    Accessible.name: text
    // Qt 6.4 leaves the press action of a Basic-style button without effect: a reader clicks here.
    Accessible.onPressAction: clicked()
    onClicked: Navigation.showUpdateDialog()

    background: Rectangle {
        radius: 16
        color: Theme.alpha(Theme.accent, badge.hovered ? 0.28 : 0.18)
        FocusRing { shown: badge.visualFocus; outset: 0 }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "update"; size: 18; color: Theme.accent }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: badge.text
                textFormat: Text.PlainText
                color: Theme.accent
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
    }
}
