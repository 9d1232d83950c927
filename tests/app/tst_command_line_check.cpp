/*
 * Runs a table of argument lists through checkCommandLine() and compares the verdict and the
 * message for each. The rows fix how options are spelled, what ends them, and which outcome wins
 * when several apply. Nothing is shared between the rows, so they may be added or moved freely.
 */
#include "app/command_line_check.h"

#include <QtTest>

using Verdict = CommandLineCheck::Verdict;

class TestCommandLineCheck : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
};

void TestCommandLineCheck::verdicts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("message"); // for invalid, its first line

    QTest::newRow("nothing") << QStringList() << Verdict::run << QString();
    // Also shows that an option may be repeated, and that plain arguments, even an empty one, are
    // accepted.
    QTest::newRow("every option") << QStringList{"--autoplay",
                                                 "--lite",
                                                 "--locale=he",
                                                 "--locale=en",
                                                 "--add-source=http://127.0.0.1/tv.m3u",
                                                 "list.m3u",
                                                 ""}
                                  << Verdict::run << QString();
    // Accepted although the messages below list only en and he as languages.
    QTest::newRow("a withdrawn language code") << QStringList{"--locale=iw"} << Verdict::run << QString();
    // Everything after the first = is the value, so "--bogus" is no fault here, while it is one as
    // an argument of its own.
    QTest::newRow("an add-source value that looks like an option")
        << QStringList{"--add-source=--bogus"} << Verdict::run << QString();
    // After "--" every argument is a file, so neither "--bogus" nor "--help" has an effect.
    QTest::newRow("after --, a file that begins with -")
        << QStringList{"--lite", "--", "-x.mkv", "--bogus", "--help"} << Verdict::run << QString();
    QTest::newRow("help") << QStringList{"list.m3u", "--help"} << Verdict::help << QString();
    QTest::newRow("version") << QStringList{"--version"} << Verdict::version << QString();
    // Help wins although version comes first, so the order of these two does not matter.
    QTest::newRow("help before version") << QStringList{"--version", "--help"} << Verdict::help << QString();

    QTest::newRow("unknown option") << QStringList{"--bogus"} << Verdict::invalid
                                    << "corvina: unknown option '--bogus'";
    QTest::newRow("short options are unknown")
        << QStringList{"-h"} << Verdict::invalid << "corvina: unknown option '-h'";
    // Many programs read a lone dash as standard input; here it is an unknown option.
    QTest::newRow("a lone dash") << QStringList{"-"} << Verdict::invalid << "corvina: unknown option '-'";
    QTest::newRow("case matters") << QStringList{"--Lite"} << Verdict::invalid
                                  << "corvina: unknown option '--Lite'";
    QTest::newRow("a switch with a value")
        << QStringList{"--autoplay=1"} << Verdict::invalid << "corvina: unknown option '--autoplay=1'";
    // The whole line is checked before help is granted, so a fault after "--help" still counts.
    QTest::newRow("a fault wins over help")
        << QStringList{"--help", "--bogus"} << Verdict::invalid << "corvina: unknown option '--bogus'";
    // The value must follow an = sign; the next argument is not taken as the value.
    QTest::newRow("add-source without =") << QStringList{"--add-source", "list.m3u"} << Verdict::invalid
                                          << "corvina: option '--add-source' needs a value: "
                                             "--add-source=<value>";
    // An = sign with nothing behind it gets a message different from that for a missing sign.
    QTest::newRow("add-source with nothing") << QStringList{"--add-source="} << Verdict::invalid
                                             << "corvina: option '--add-source=' needs a location";
    QTest::newRow("locale without =") << QStringList{"--locale"} << Verdict::invalid
                                      << "corvina: option '--locale' needs a value: --locale=<value>";
    QTest::newRow("a language the interface lacks")
        << QStringList{"--locale=xx"} << Verdict::invalid
        << "corvina: no interface language 'xx' (there are: en, he)";
    QTest::newRow("an empty language") << QStringList{"--locale="} << Verdict::invalid
                                       << "corvina: no interface language '' (there are: en, he)";
    QTest::newRow("languages are matched exactly")
        << QStringList{"--locale=HE"} << Verdict::invalid
        << "corvina: no interface language 'HE' (there are: en, he)";
    // Both arguments are faulty; only the one further left is reported.
    QTest::newRow("the first fault is told") << QStringList{"--locale=xx", "--bogus"} << Verdict::invalid
                                             << "corvina: no interface language 'xx' (there are: en, he)";
}

void TestCommandLineCheck::verdicts()
{
    QFETCH(QStringList, arguments);
    QFETCH(Verdict, verdict);
    QFETCH(QString, message);

    const CommandLineCheck check = checkCommandLine(arguments);
    QCOMPARE(check.verdict, verdict);
    if (verdict == Verdict::invalid) {
        // Compares the entire text: the first line from the table, the hint, and the closing line
        // break.
        QCOMPARE(check.message, message + QStringLiteral("\nTry 'corvina --help' for more information.\n"));
    } else {
        // Run, help and version must leave the message empty.
        QVERIFY(check.message.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestCommandLineCheck)
#include "tst_command_line_check.moc"
