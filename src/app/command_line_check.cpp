/*
 * Judges the arguments in a single loop and starts nothing itself. A fault returns from inside the
 * loop, while help and version are only remembered until it ends, so "--help --x" is invalid.
 */
#include "app/command_line_check.h"

#include "app/resolve_locale.h"

namespace {

const QString moreHelp = QStringLiteral("Try 'corvina --help' for more information.\n");

CommandLineCheck invalid(const QString& fault)
{
    return {CommandLineCheck::Verdict::invalid, QStringLiteral("corvina: ") + fault + u'\n' + moreHelp};
}

} // namespace

CommandLineCheck checkCommandLine(const QStringList& arguments)
{
    const QLatin1String localePrefix("--locale=");
    const QLatin1String addSourcePrefix("--add-source=");
    bool help = false;
    bool version = false;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) {
            break;
        }
        // A lone "-" is not let through here and ends up as an unknown option.
        if (!argument.startsWith(u'-') || argument == QLatin1String("--autoplay") ||
            argument == QLatin1String("--lite")) {
            continue;
        }
        if (argument == QLatin1String("--help")) {
            help = true;
        } else if (argument == QLatin1String("--version")) {
            version = true;
        } else if (argument.startsWith(localePrefix)) {
            const QString language = argument.mid(localePrefix.size());
            if (!supportedLocales().contains(currentLanguageCode(language))) {
                // Both values go in with one call, so a "%2" typed as the language is shown as
                // typed and not filled in.
                return invalid(QStringLiteral("no interface language '%1' (there are: %2)")
                                   .arg(language, supportedLocales().join(QStringLiteral(", "))));
            }
        } else if (argument.startsWith(addSourcePrefix)) {
            if (argument.size() == addSourcePrefix.size()) {
                return invalid(QStringLiteral("option '--add-source=' needs a location"));
            }
        } else if (argument == QLatin1String("--add-source") || argument == QLatin1String("--locale")) {
            // The value must follow "=" in the same argument; the next argument is never taken for
            // it. Both %1 marks receive the option's name.
            return invalid(QStringLiteral("option '%1' needs a value: %1=<value>").arg(argument));
        } else {
            return invalid(QStringLiteral("unknown option '%1'").arg(argument));
        }
    }
    // With both options given, help wins.
    if (help) {
        return {CommandLineCheck::Verdict::help, {}};
    }
    if (version) {
        return {CommandLineCheck::Verdict::version, {}};
    }
    // The defaults mean run, with an empty message.
    return {};
}
