#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: "tabrix [FILE]", "--help" or "--version".
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString file;   // absolute, or empty for an untitled document
    QString output; // for Help, Version and Error: the text to print
};

// Reads the arguments (the program's name first). It needs no application object, so
// that --help and --version answer without a display. After "--" every argument is a
// file name.
CommandLine ParseCommandLine(const QStringList& arguments);

// How many of the first arguments the application object may see: those before "--".
// Qt takes any argument it knows (-reverse, -platform, ...) as its own option, so the
// file names after "--" must stay out of its sight.
int QtArgumentCount(int argc, const char* const argv[]);
