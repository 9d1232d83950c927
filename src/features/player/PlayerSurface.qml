import QtQuick
import QtQuick.Shapes
import Corvina.Common
import Corvina.Player

// The player's video, scaled by the aspect mode of the run, with the overlay of its status; fills
// its area. The mouse wheel over it steps the volume.
Rectangle {
    id: surface
    objectName: "playerSurface"

    color: "black"
    clip: true

    component Spinner: Shape {
        id: spinner
        property real size: 36
        width: size
        height: size
        ShapePath {
            strokeColor: Theme.accent
            strokeWidth: 3
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.size / 2
                centerY: spinner.size / 2
                radiusX: spinner.size / 2 - 2
                radiusY: spinner.size / 2 - 2
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }

    component Pill: Rectangle {
        property alias text: label.text
        property color textColor: Theme.text
        implicitWidth: label.implicitWidth + 28
        implicitHeight: label.implicitHeight + 12
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.6)
        border.color: Qt.rgba(1, 1, 1, 0.16)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Text {
            id: label
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: parent.textColor
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
        }
    }

    PlayerView {
        id: player
        state: App.player
    }

    // Why the last attempt failed, as the user reads it; "" when the engine did not say.
    function reasonText(reason) {
        switch (reason) {
        case "refused":
            return qsTr("Connection refused by the server")
        case "hostNotFound":
            return qsTr("Server not found")
        case "notFound":
            return qsTr("The server says the channel doesn't exist (404)")
        case "forbidden":
            return qsTr("Access denied by the server (403)")
        case "unauthorized":
            return qsTr("The server asks for a login (401)")
        case "timedOut":
            return qsTr("The server didn't answer in time")
        case "notMedia":
            return qsTr("This address doesn't lead to a video stream")
        case "playlistTooLarge":
            return qsTr("The channel's playlist is too large to play")
        }
        return ""
    }
    VideoPlacementView {
        id: placement
        area: Qt.size(surface.width, surface.height)
        picture: Qt.size(player.videoWidth, player.videoHeight)
    }

    // Nothing playing: a dark radial backdrop.
    Shape {
        anchors.fill: parent
        visible: !player.playing
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: surface.width / 2
                centerY: surface.height * 0.45
                centerRadius: Math.max(surface.width, surface.height) * 0.7
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: "#17202B" }
                GradientStop { position: 0.6; color: "#0A0E13" }
                GradientStop { position: 1; color: "#030405" }
            }
            PathLine { x: surface.width; y: 0 }
            PathLine { x: surface.width; y: surface.height }
            PathLine { x: 0; y: surface.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // Holds the window's one video view while this surface is the latest to show video.
    Item {
        id: videoHolder
        visible: player.playing
        x: placement.drawn.x
        y: placement.drawn.y
        width: placement.drawn.width
        height: placement.drawn.height
        transform: Scale {
            origin.x: placement.drawn.width / 2
            origin.y: placement.drawn.height / 2
            xScale: placement.xScale
            yScale: placement.yScale
        }
        Component.onCompleted: VideoViewHost.claim(videoHolder, player.video)
        Component.onDestruction: VideoViewHost.release(videoHolder)
    }

    // Keeps the overlay's texts readable over the last picture.
    Rectangle {
        anchors.fill: parent
        visible: player.overlay === "reconnecting" || player.overlay === "error" || player.overlay === "ended"
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    Column {
        objectName: "surfaceOverlay"
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 14

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: player.overlay === "hint"
            name: "antenna"
            size: 52
            color: Theme.dim
        }
        Text {
            width: parent.width
            visible: player.overlay === "hint"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Select a channel to start watching")
            Accessible.name: text
            textFormat: Text.PlainText
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 15
        }

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: player.overlay === "spinner" || player.overlay === "reconnecting"
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: player.overlay === "paused"
            width: 88
            height: 88
            radius: 44
            color: Qt.rgba(0, 0, 0, 0.45)
            Icon {
                anchors.centerIn: parent
                name: "pause"
                size: 56
                color: Qt.rgba(1, 1, 1, 0.9)
            }
        }

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: player.overlay === "error"
            name: "linkOff"
            size: 48
            color: Theme.red
        }
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: player.overlay === "ended"
            name: "checkCircle"
            size: 48
            color: Theme.text
        }
        Pill {
            objectName: "statusPill"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: player.overlay === "reconnecting" || player.overlay === "error" || player.overlay === "ended"
            text: player.overlay === "reconnecting" ? qsTr("Reconnecting (%1/%2)…").arg(player.reconnectAttempt).arg(player.reconnectAttempts)
                : player.overlay === "ended" ? qsTr("Finished")
                : player.errorAuth ? qsTr("Authorization problem – check your subscription")
                : qsTr("This channel can't be played")
        }
        Text {
            objectName: "failureReason"
            width: parent.width
            visible: (player.overlay === "reconnecting" || player.overlay === "error") && text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: surface.reasonText(player.failureReason)
            Accessible.name: text
            textFormat: Text.PlainText
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        OutlinedButton {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: player.overlay === "error" || player.overlay === "ended"
            focusPolicy: Qt.NoFocus
            iconName: player.overlay === "ended" ? "replay" : "sync"
            text: player.overlay === "ended" ? qsTr("Play again") : qsTr("Retry")
            onClicked: player.retry()
        }
    }

    WheelHandler {
        onWheel: event => App.player.volume.step(event.angleDelta.y < 0 ? -5 : 5)
    }
}
