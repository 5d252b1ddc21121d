/*
 * Turns the raw arguments into one CommandLine result and tells how many of them Qt may see.
 * ParseCommandLine tries its cases in a fixed order (a parse error, help, version, more than one
 * file, one file), and the first that holds decides, so "--help a b" prints help rather than an
 * error.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Marvane Tabrix edits the configuration table of a KNX-to-Modbus gateway.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("file", "A project file to open at start-up.", "[file]");

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Error;
        line.output = parser.errorText() + "\nTry 'tabrix --help'.\n";
    } else if (parser.isSet(help) || parser.isSet("help-all")) {
        line.action = CommandLine::Action::Help;
        // Without an application object Qt cannot name the program itself.
        line.output = parser.helpText().replace("<executable_name>", "tabrix");
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.output = "Marvane Tabrix 1.0.0.0\n";
    } else if (parser.positionalArguments().size() > 1) {
        line.action = CommandLine::Action::Error;
        line.output = "Only one file can be opened at a time.\nTry 'tabrix --help'.\n";
    } else if (!parser.positionalArguments().isEmpty()) {
        line.file = QFileInfo(parser.positionalArguments().front()).absoluteFilePath();
    }
    return line;
}

int QtArgumentCount(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        // The first "--" gives the count: for "tabrix -- -reverse", argc is 3 and the result is 1,
        // so Qt sees only the program's name.
        if (QByteArray(argv[i]) == "--") {
            return i;
        }
    }
    return argc;
}
