#include "AboutUnit.h"
#include "CommandLine.h"
#include "MainUnit.h"
#include "SplashScreen.h"
#include "TabrixApplication.h"

#include <QIcon>

#include <cstdio>
#include <exception>

namespace {

QStringList RawArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

int Print(const CommandLine& line) {
    const bool failed = line.action == CommandLine::Action::Error;
    std::fputs(line.output.toLocal8Bit().constData(), failed ? stderr : stdout);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and version need no window, nor a display to open one on. Qt's own options
    // (-platform and the like) are known only once the application has taken them out.
    const CommandLine early = ParseCommandLine(RawArguments(argc, argv));
    if (early.action == CommandLine::Action::Help || early.action == CommandLine::Action::Version) {
        return Print(early);
    }
    // Qt sees only the arguments before "--"; the file names after it are read here.
    int qtArgc = QtArgumentCount(argc, argv);
    const QStringList fileArguments = RawArguments(argc, argv).mid(qtArgc);
    TabrixApplication application(qtArgc, argv);
    const CommandLine line = ParseCommandLine(QApplication::arguments() + fileArguments);
    if (line.action != CommandLine::Action::Run) {
        return Print(line);
    }
    try {
        TabrixApplication::SetTitle("Marvane Tabrix");
        application.setWindowIcon(QIcon(":/tabrix.png"));
        // The program ends through its own requests (Exit, closing a window), never
        // because a window was hidden.
        application.setQuitOnLastWindowClosed(false);

        SplashForm = new TSplashForm;
        MainForm = new TMainForm;
        AboutBox = new TAboutBox(MainForm);
        if (!line.file.isEmpty()) {
            // Opened once the main window shows, so that a message about it has a window.
            QObject::connect(SplashForm, &TSplashForm::splashClosed, MainForm,
                             [file = line.file] { MainForm->OpenAtStartup(file); });
        }

        SplashForm->show();
        application.exec();
    } catch (const std::exception& error) {
        TabrixApplication::ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        TabrixApplication::ShowException(QString());
    }
    delete AboutBox;
    delete MainForm;
    delete SplashForm;
    return 0;
}
