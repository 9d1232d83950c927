import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common
import Corvina.Live

// Orders the sources, or the groups of the active source, by dragging, shows or hides each of them,
// and stores the result in one step.
ThemedDialog {
    id: dialog
    objectName: "arrangeDialog"

    function openArrange() {
        items.load()
        open()
    }

    title: items.sources ? qsTr("Organize sources") : qsTr("Organize groups")

    ArrangeModel {
        id: items
        state: App.state
    }

    // A popup is no item: its parts mirror themselves.
    contentItem: Item {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        implicitWidth: 480
        implicitHeight: 520

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: qsTr("Uncheck to hide · drag to reorder. Hidden items are kept and keep refreshing.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.dim
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }

            SearchField {
                id: filterField
                objectName: "arrangeFilter"
                visible: items.filterShown
                Layout.fillWidth: true
                Layout.bottomMargin: 10
                iconName: "filter"
                placeholderText: qsTr("Filter…")
                text: items.filterText
                onTextEdited: items.filterText = text
                onCleared: items.filterText = ""
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 6
                spacing: 4

                InfoChip {
                    objectName: "shownCount"
                    icon: "eye"
                    tint: Theme.muted
                    text: qsTr("%1 of %2 shown").arg(items.shownCount).arg(items.totalCount)
                }
                Item { Layout.fillWidth: true }
                TextButton {
                    text: qsTr("Show all")
                    onClicked: items.showAll()
                }
                TextButton {
                    text: qsTr("Hide all")
                    onClicked: items.hideAll()
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 8
                color: Theme.field
                border.color: Theme.line

                ListView {
                    id: rowsView
                    anchors { fill: parent; margins: 1 }
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ThemedScrollBar {}
                    model: items
                    moveDisplaced: Transition { NumberAnimation { properties: "y"; duration: 120 } }

                    delegate: Item {
                        id: row
                        required property int index
                        required property var itemId
                        required property string name
                        required property var count
                        required property bool shown

                        width: ListView.view.width
                        height: 40
                        z: grip.drag.active ? 10 : 0

                        DropArea {
                            anchors { fill: parent; margins: 6 }
                            enabled: !items.filtering
                            onEntered: drag => items.move(drag.source.index, row.index)
                        }

                        Item {
                            id: rowBody
                            width: row.width
                            height: row.height
                            anchors.verticalCenter: row.verticalCenter

                            Drag.active: grip.drag.active
                            Drag.source: row
                            Drag.hotSpot.x: width / 2
                            Drag.hotSpot.y: height / 2

                            states: State {
                                when: grip.drag.active
                                ParentChange { target: rowBody; parent: rowsView }
                                AnchorChanges { target: rowBody; anchors.verticalCenter: undefined }
                            }

                            Rectangle {
                                anchors.fill: parent
                                color: grip.drag.active ? Theme.surfaceContainer : "transparent"
                                radius: 6
                            }

                            RowLayout {
                                anchors { fill: parent; leftMargin: 8; rightMargin: 10 }
                                spacing: 0

                                CheckBox {
                                    id: tick
                                    Layout.preferredWidth: 30
                                    checked: row.shown
                                    onToggled: items.setShown(row.index, checked)
                                    padding: 6
                                    indicator: Rectangle {
                                        x: tick.leftPadding
                                        y: (tick.height - height) / 2
                                        implicitWidth: 18
                                        implicitHeight: 18
                                        radius: 4
                                        color: tick.checked ? Theme.accent : "transparent"
                                        border.color: tick.checked ? Theme.accent : Theme.muted
                                        border.width: 1.5
                                        Icon {
                                            anchors.centerIn: parent
                                            visible: tick.checked
                                            name: "check"
                                            size: 14
                                            color: Theme.textOnAccent
                                        }
                                    }
                                    contentItem: null
                                }
                                Text {
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 6
                                    text: row.name
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignLeft
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: row.shown ? Theme.text : Theme.dim
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 14
                                }
                                Text {
                                    Layout.leftMargin: 8
                                    LayoutMirroring.enabled: false
                                    text: row.count
                                    textFormat: Text.PlainText
                                    color: Theme.dim
                                    font.family: Theme.monoFamily
                                    font.pixelSize: 12
                                }
                                Item {
                                    visible: !items.filtering
                                    Layout.leftMargin: 8
                                    implicitWidth: 20
                                    implicitHeight: 28
                                    Icon {
                                        anchors.centerIn: parent
                                        name: "grip"
                                        size: 20
                                    }
                                }
                            }
                        }

                        // Over the grip; outside the row's body, which it moves.
                        MouseArea {
                            id: grip
                            visible: !items.filtering
                            anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                            width: 28
                            height: 32
                            cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                            drag.target: rowBody
                            drag.axis: Drag.YAxis
                            preventStealing: true
                        }
                    }
                }
            }
        }
    }

    footer: RowLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            Layout.bottomMargin: 20
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        PrimaryButton {
            objectName: "arrangeSave"
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            text: qsTr("Save")
            onClicked: {
                items.save()
                dialog.close()
            }
        }
    }
}
