/*
 * Turns a download's message into a player failure in two stages: first by the kind that
 * failureReason reads from it, then, for kinds without a case of their own, by the wording of the
 * message itself.
 */
#include "infrastructure/player/playlist_failure.h"

#include "domain/failure_reason.h"
#include "infrastructure/player/engine_failure_reason.h"

PlaylistFailure playlistFailure(const QString& downloadMessage)
{
    const FailureReason failure = failureReason(downloadMessage);
    switch (failure.kind) {
    case FailureKind::PlaylistTooLarge:
        return {PlayerFailureReason::playlistTooLarge, true};
    case FailureKind::HttpStatus:
        if (failure.value == QLatin1String("401")) {
            return {PlayerFailureReason::httpUnauthorized};
        }
        if (failure.value == QLatin1String("403")) {
            return {PlayerFailureReason::httpForbidden};
        }
        if (failure.value == QLatin1String("404")) {
            return {PlayerFailureReason::httpNotFound};
        }
        // Another status, such as 500, ends here with a default PlaylistFailure; its wording is
        // not examined.
        return {};
    case FailureKind::TooSlow:
    case FailureKind::DownloadTooLong:
    case FailureKind::NoAnswer:
    case FailureKind::NoData:
        return {PlayerFailureReason::timedOut};
    default:
        break;
    }
    // The network client's own words: "Connection refused", "Host x not found", "… timed out".
    if (downloadMessage.startsWith(QLatin1String("Host ")) &&
        downloadMessage.endsWith(QLatin1String(" not found"))) {
        return {PlayerFailureReason::hostNotFound};
    }
    // A message with only one of the two host phrases, such as "Host x refused", also falls
    // through to here.
    return {engineFailureReason(downloadMessage)};
}
