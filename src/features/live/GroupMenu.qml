import QtQuick
import Corvina.Common

// The context menu of a groups panel entry. The panel fills in the entry before it opens the menu.
ThemedMenu {
    id: menu

    property int row: -1
    property string name
    property bool hidden: false

    signal hiddenToggled()
    signal movedToTop()
    signal organizeRequested()

    ThemedMenuItem {
        text: menu.hidden ? qsTr("Show") : qsTr("Hide")
        iconName: menu.hidden ? "eye" : "eyeOff"
        onTriggered: menu.hiddenToggled()
    }
    ThemedMenuItem {
        text: qsTr("Move to top")
        iconName: "arrowToTop"
        onTriggered: menu.movedToTop()
    }
    ThemedMenuItem {
        text: qsTr("Organize")
        iconName: "sliders"
        onTriggered: menu.organizeRequested()
    }
}
