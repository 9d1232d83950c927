import QtQuick
import QtQuick.Controls.Basic

// A drop-down field in the theme: a field-coloured box with a chevron, and a dark list of its
// entries with the current one in the accent colour. Entries are read through textRole.
ComboBox {
    id: dropdown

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

        width: ListView.view.width
        implicitHeight: 40
        highlighted: dropdown.highlightedIndex === index
        hoverEnabled: true
        contentItem: Text {
            text: dropdown.textAt(entry.index)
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
