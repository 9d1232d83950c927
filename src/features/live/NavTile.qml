import QtQuick
import QtQuick.Layouts
import Corvina.Common

// One row of the groups panel: an optional icon, the label and an optional count; selected rows are
// accented, hidden ones dimmed with a crossed-out eye.
Item {
    id: tile

    property string label
    property string iconName
    // Empty for none.
    property string countText
    property bool selected: false
    property bool hidden: false
    // Rows with a menu open it on a right click, a long press or the Menu key.
    property bool hasMenu: false
    // The pane whose rows Up and Down move among.
    property Item pane: null
    readonly property bool navTile: true

    signal clicked()
    // x and y in the row's coordinates.
    signal menuRequested(real x, real y)

    implicitHeight: 40
    activeFocusOnTab: true
    // A choice of the list shown: read with its count and marks, and as selected while it is the
    // list shown.
    Accessible.role: Accessible.ListItem
    Accessible.name: {
        const facts = [tile.label]
        if (tile.countText !== "")
            facts.push(qsTr("%n channel(s)", "", Number(tile.countText)))
        if (tile.hidden)
            facts.push(qsTr("hidden"))
        return facts.join(", ")
    }
    Accessible.selectable: true
    Accessible.selected: tile.selected
    Accessible.onPressAction: tile.clicked()

    Keys.onReturnPressed: tile.clicked()
    Keys.onEnterPressed: tile.clicked()
    Keys.onSpacePressed: tile.clicked()
    Keys.onMenuPressed: {
        if (tile.hasMenu)
            tile.menuRequested(tile.width / 2, tile.height / 2)
    }
    Keys.onUpPressed: moveFocus(false)
    Keys.onDownPressed: moveFocus(true)

    function moveFocus(forward) {
        const inPane = item => {
            for (let up = item; up; up = up.parent) {
                if (up === tile.pane)
                    return true
            }
            return false
        }
        for (let item = nextItemInFocusChain(forward); item && item !== tile && inPane(item);
             item = item.nextItemInFocusChain(forward)) {
            if (item.navTile === true) {
                item.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    Rectangle {
        id: background
        anchors { fill: parent; leftMargin: 8; rightMargin: 8; topMargin: 1; bottomMargin: 1 }
        radius: 8
        color: tile.selected ? Theme.alpha(Theme.accent, 0.09) : "transparent"

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: area.containsMouse ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
        }
        FocusRing { shown: tile.activeFocus; outset: 0 }
    }

    MouseArea {
        id: area
        anchors.fill: background
        acceptedButtons: tile.hasMenu ? Qt.LeftButton | Qt.RightButton : Qt.LeftButton
        hoverEnabled: true
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                tile.menuRequested(mouse.x + background.x, mouse.y + background.y)
            else
                tile.clicked()
        }
        onPressAndHold: mouse => {
            if (tile.hasMenu && mouse.button === Qt.LeftButton)
                tile.menuRequested(tile.width / 2, tile.height / 2)
        }
    }

    RowLayout {
        anchors { fill: background; rightMargin: 12 }
        spacing: 0

        // The bar grows from the row's middle.
        Item {
            Layout.preferredWidth: 3
            Layout.fillHeight: true
            AccentBar {
                anchors.verticalCenter: parent.verticalCenter
                active: tile.selected
                barHeight: 20
            }
        }
        Item { Layout.preferredWidth: 10 }
        Icon {
            visible: tile.iconName !== ""
            Layout.rightMargin: 10
            name: tile.iconName
            size: 18
            color: tile.selected ? Theme.accent : Theme.muted
        }
        Icon {
            visible: tile.hidden
            Layout.rightMargin: 8
            name: "eyeOff"
            size: 15
            color: Theme.dim
        }
        Text {
            Layout.fillWidth: true
            text: tile.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            color: tile.selected ? Theme.accent : tile.hidden ? Theme.dim : Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: tile.selected ? Font.DemiBold : Font.Normal
        }
        Text {
            visible: tile.countText !== ""
            Layout.leftMargin: 8
            LayoutMirroring.enabled: false
            text: tile.countText
            textFormat: Text.PlainText
            color: tile.selected ? Theme.accent : Theme.dim
            font.family: Theme.monoFamily
            font.pixelSize: 12
        }
    }
}
