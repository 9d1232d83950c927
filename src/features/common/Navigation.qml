pragma Singleton
import QtQuick

// Ways to other screens that any view may take; the application root carries them out.
QtObject {
    signal fullscreenPlayerRequested()

    function openFullscreenPlayer() {
        fullscreenPlayerRequested()
    }
}
