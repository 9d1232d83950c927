#pragma once

#include <QString>

// What the build says about the program and its maker. Tests give their own (a loopback web
// service, say); the program runs with ofThisBuild().
struct BuildSettings {
    // The running program's version, such as "0.1.0", and its build number.
    QString version;
    QString buildNumber;
    // The address of the maker's web service (version manifest, check-in and web site), without a
    // trailing "/"; empty when the build has none, and then nothing is ever sent to it.
    QString siteBase;
    // The maker's e-mail address; empty when the build has none.
    QString contactAddress;
    // The maker's notice line, with %1 for the current year.
    QString notice;

    static BuildSettings ofThisBuild();
};
