import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common
import Corvina.Live

// The narrow layout's choice of list: favourites, recently watched, all channels or one entry of the
// groups panel, in a drop-down field.
ComboBox {
    id: dropdown
    objectName: "groupsDropdown"

    GroupsDropdownModel {
        id: entries
        state: App.state
        favoritesLabel: qsTr("Favorites")
        recentLabel: qsTr("Recently watched")
        allLabel: qsTr("All channels")
    }

    model: entries
    textRole: "label"
    valueRole: "key"
    currentIndex: entries.currentIndex
    onActivated: entries.choose(currentValue)

    implicitHeight: 44
    leftPadding: 14
    rightPadding: 40
    font.family: Theme.fontFamily
    font.pixelSize: 14
    hoverEnabled: true

    background: Rectangle {
        radius: 10
        color: Theme.field
        border.color: dropdown.popup.visible || dropdown.activeFocus ? Theme.accent : Theme.line
        border.width: dropdown.activeFocus ? 1.4 : 1
    }
    contentItem: Text {
        text: dropdown.displayText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: Theme.text
        font: dropdown.font
    }
    indicator: Icon {
        x: dropdown.mirrored ? 12 : dropdown.width - width - 12
        y: (dropdown.height - height) / 2
        name: dropdown.popup.visible ? "chevronUp" : "chevronDown"
        size: 18
    }

    delegate: ItemDelegate {
        id: entry
        required property int index
        required property string label

        width: ListView.view.width
        implicitHeight: 40
        highlighted: dropdown.highlightedIndex === index
        hoverEnabled: true
        contentItem: Text {
            text: entry.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: dropdown.currentIndex === entry.index ? Theme.accent : Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: dropdown.currentIndex === entry.index ? Font.DemiBold : Font.Normal
        }
        background: Rectangle {
            color: entry.highlighted ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        }
    }

    popup: Popup {
        y: dropdown.height + 4
        width: dropdown.width
        implicitHeight: Math.min(contentItem.implicitHeight + 8, 440)
        padding: 4

        contentItem: ListView {
            LayoutMirroring.enabled: Theme.rtl
            LayoutMirroring.childrenInherit: true
            clip: true
            implicitHeight: contentHeight
            model: dropdown.delegateModel
            currentIndex: dropdown.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThemedScrollBar {}
        }
        background: Rectangle {
            radius: 8
            color: Theme.menu
            border.color: Theme.line
        }
    }
}
