pragma Singleton
import QtQuick

// Ways to other screens that any view may take; the application root carries them out.
QtObject {
    signal fullscreenPlayerRequested()
    signal miniPlayerRequested()
    signal closePageRequested()
    signal guideRequested()
    signal sourcesRequested()
    signal settingsRequested()
    signal sourceDialogRequested(var sourceId)
    signal dialogRequested(string name)

    function openFullscreenPlayer() {
        fullscreenPlayerRequested()
    }

    // Closes every page above the first and turns the window into the mini player.
    function openMiniPlayer() {
        miniPlayerRequested()
    }

    // The programme guide over the current screen.
    function openGuide() {
        guideRequested()
    }

    // Closes the page on top of the application's page stack.
    function closePage() {
        closePageRequested()
    }

    // The sources screen in its pushed form.
    function openSources() {
        sourcesRequested()
    }

    // The settings page over the current screen.
    function openSettings() {
        settingsRequested()
    }

    // The source dialog for a stored source, or for a new one with 0. It belongs to the root, not to
    // a screen: adding the first source replaces the screen that asked for it.
    function showSourceDialog(sourceId) {
        sourceDialogRequested(sourceId)
    }

    // The notice of a newer version.
    function showUpdateDialog() {
        dialogRequested("update")
    }
    function showAboutCorvina() {
        dialogRequested("about")
    }
    function showContactUs() {
        dialogRequested("contact")
    }
    // The open-source licences of what the program ships or links.
    function showLicenses() {
        dialogRequested("licenses")
    }
}
