#pragma once

#include <QString>
#include <QStringList>

// What the program's own command line asks before anything starts.
struct CommandLineCheck {
    enum class Verdict {
        run,     // start (or hand the arguments to the running program)
        help,    // print the usage text
        version, // print the version
        invalid, // print the message and end with exit code 2
    };
    Verdict verdict = Verdict::run;
    // For invalid: what is wrong, in lines each ended by a newline, the last one pointing to --help.
    QString message;
};

// Reads the command line as the user typed it, so that a mistyped option is told and not taken for
// success: every argument that begins with "-" must be one of the options (exact "--autoplay",
// "--lite", "--help", "--version"; "--add-source=" with a location; "--locale=" with a language the
// interface has), up to a "--", after which every argument is a file or an address. The first fault
// found is the one told. --help and --version are answered only on a command line without faults.
CommandLineCheck checkCommandLine(const QStringList& arguments);
