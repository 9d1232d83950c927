#pragma once

#include "domain/http_headers.h"

#include <optional>
#include <QString>

// An address line that carries request header fields after its last "|", as playlists made for
// other players write them: "http://host/a.ts|User-Agent=UA%2F1.0&Referer=http://ref/".
struct AddressWithHeaders {
    QString address; // the line before the "|"
    // User-Agent and Referer (also spelt Referrer), named in any case.
    std::optional<QString> userAgent;
    std::optional<QString> referer;
    // The other fields in line order.
    HttpHeaders otherHeaders;
};

// None unless the text after the last "|" is a list of Name=Value pairs joined by "&" with
// header names for names. Values are percent-decoded (a "%" that starts no escape stays); a pair whose value
// is empty or holds a control character (a line break would start a header of its own) is left out, and a
// later pair replaces an earlier one of the same name.
std::optional<AddressWithHeaders> splitHeaderSuffix(const QString& line);
