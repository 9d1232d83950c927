#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Secrets in addresses as the screens show them. Inside every address of a text (a scheme, "://",
// then everything up to white space or a quote), these are secret: the user name and the password
// before the host; the two path segments after /live/, /movie/, /series/ or /timeshift/, the user
// name and the password of portal streams; and the values of query and fragment parameters named
// user, username, login, password, pass, passwd, pwd, token, auth, key, apikey, secret, signature
// or sig. Names compare without regard to case and after percent-decoding; a longer name also
// counts when its last part, after "_", "-" or ".", is one of them (access_token, api-key,
// X-Amz-Signature), but not when the word is only its tail (monkey, oauth). Host, port, path and
// the other parameters stay readable, and text outside addresses (sentences, local paths) is never
// touched.
//
// The diagnostic lines mask with maskUrl (log.h) instead: its rules are fixed for the lines and
// apply to any text, local paths included, which would make paths on screen unreadable.

// What stands on screen for each secret.
inline constexpr QStringView secretMask = u"\u2022\u2022\u2022\u2022";

// Where a secret stands in the text: a range of characters, never empty.
struct SecretRange {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    bool operator==(const SecretRange&) const = default;
};

// Every secret of the text in order, without overlaps.
QList<SecretRange> secretRanges(const QString& text);

// The text with every secret replaced by secretMask. Masking the result again changes nothing.
QString maskSecrets(const QString& text);
