#pragma once

// Why an attempt to play a stream failed, as far as the engine told us.
enum class PlayerFailureReason {
    connectionRefused, // nothing listens at the server's address and port
    hostNotFound,      // the server's name did not resolve
    httpNotFound,      // HTTP 404
    httpForbidden,     // HTTP 403
    httpUnauthorized,  // HTTP 401
    timedOut,          // the server accepted but did not answer, or stopped sending
    notMedia,          // the answer is not a stream the engine can play
    playlistTooLarge,  // the stream's playlist is larger than the player reads
};
