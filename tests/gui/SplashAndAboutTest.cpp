/*
 * Checks the splash screen, the about box and the message box, reached through the globals the
 * program uses to find them. init builds a fresh splash and a scripted main window before each
 * test and publishes them in SplashForm and MainForm; cleanup clears those globals before freeing
 * the objects. The splash tests count splashClosed with a QSignalSpy to see how often the main
 * window is handed over: by the timer, by a click, or not at all when the splash is closed. Dialog
 * tests drive modal loops by queuing key presses or accept calls on single-shot timers before exec
 * starts.
 */
#include "AboutUnit.h"
#include "GuiFakes.h"
#include "QtServices.h"
#include "SplashScreen.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class SplashAndAboutTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ScriptedMainForm> main_;
    std::unique_ptr<TSplashForm> splash_;
    // Started in init just before the splash is built, so elapsed() covers the whole time the
    // splash's timer had to run.
    QElapsedTimer sinceSplashCreated_;

  private slots:
    void init() {
        sinceSplashCreated_.start();
        splash_ = std::make_unique<TSplashForm>();
        main_ = std::make_unique<ScriptedMainForm>();
        SplashForm = splash_.get();
        // The tests check visibility through the global MainForm, so it must name the form that
        // main_ owns.
        MainForm = main_->form.get();
        splash_->show();
    }

    void cleanup() {
        // The globals are cleared first so they never point at a window that is being destroyed.
        SplashForm = nullptr;
        MainForm = nullptr;
        main_.reset();
        splash_.reset();
    }

    void splashShowsItsPictureFramelessAndCentred() {
        QCOMPARE(splash_->size(), QSize(638, 450));
        QVERIFY(splash_->windowFlags() & Qt::FramelessWindowHint);
        // The picture is 640 by 450 plus one, larger than the 638 by 450 window, and sits at the
        // origin, so the window shows it from its top-left corner.
        QCOMPARE(splash_->SplashImage->pixmap().size(), QSize(640, 451));
        QCOMPARE(splash_->SplashImage->pos(), QPoint(0, 0));
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        // Only horizontal centring is checked, with one pixel of slack for an odd difference in
        // width.
        QVERIFY(qAbs(splash_->geometry().center().x() - desktop.center().x()) <= 1);
        QCOMPARE(splash_->SplashTimer->interval(), 2500);
        QVERIFY(!MainForm->isVisible());
    }

    void timerTickShowsTheMainWindowOnce() {
        QSignalSpy closed(splash_.get(), &TSplashForm::splashClosed);
        // Waits up to 4000 ms for the 2500 ms timer; the elapsed check then shows the signal did
        // not come early.
        QVERIFY(closed.wait(4000));
        QVERIFY(sinceSplashCreated_.elapsed() >= 2500);
        QVERIFY(MainForm->isVisible());
        QVERIFY(!splash_->isVisible());
        // A click after the timer has already closed the splash must not send splashClosed a
        // second time.
        QTest::mouseClick(splash_->SplashImage, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
    }

    void clickShowsTheMainWindowAtOnceAndTheTimerNoLonger() {
        QSignalSpy closed(splash_.get(), &TSplashForm::splashClosed);
        QTest::mouseClick(splash_->SplashImage, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(MainForm->isVisible());
        QVERIFY(!splash_->SplashTimer->isActive());
        // Waiting past the 2500 ms interval shows the click stopped the timer rather than merely
        // coming before it.
        QTest::qWait(2700);
        QCOMPARE(closed.count(), 1);
    }

    void aboutBoxShowsItsTextsAndClosesWithOk() {
        TAboutBox about;
        QCOMPARE(about.windowTitle(), QString("About"));
        QCOMPARE(about.size(), QSize(298, 213));
        QCOMPARE(about.findChild<QLabel*>("ProductName")->text(), QString("Marvane Tabrix"));
        QCOMPARE(about.findChild<QLabel*>("Version")->text(), QString("Version 1"));
        QVERIFY(!about.findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
        auto* ok = about.findChild<QPushButton*>("OKButton");
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->geometry(), QRect(111, 180, 75, 25));
        // Every text shows whole on the panel, in whatever font stands in for MS Sans Serif.
        auto* panel = about.findChild<QFrame*>("Panel1");
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            // The right edge must lie inside the frame's border line, measured from the panel's
            // width.
            QVERIFY2(label->geometry().right() < panel->width() - panel->lineWidth(),
                     qPrintable(label->objectName()));
            // Wrapped labels and picture labels are left out, since their size hint does not
            // measure one line of text.
            if (!label->wordWrap() && label->pixmap().isNull()) {
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(label->objectName()));
            }
        }
        // Shown modally, again and again; Enter presses OK.
        for (int shown = 0; shown < 2; ++shown) {
            QPoint offCentre(-1, -1);
            // Fires inside exec's modal loop: it records how far the frame lies from the screen's
            // centre, then presses Return, which the default OK button takes.
            QTimer::singleShot(50, &about, [&about, &offCentre] {
                offCentre =
                    about.frameGeometry().center() - about.screen()->availableGeometry().center();
                QTest::keyClick(&about, Qt::Key_Return);
            });
            QCOMPARE(about.exec(), int(QDialog::Accepted));
            // offCentre starts at (-1, -1), length 2, so a timer that never ran fails this check.
            QVERIFY2(offCentre.manhattanLength() <= 1, "centred on the screen");
        }
    }

    // The panel is an etched groove: on each edge a dark and a light line, the dark one
    // outside at the top and left and inside at the bottom and right.
    // Ctrl+C in a message box puts its text on the clipboard, on Linux as on Windows: a
    // save's list of blocking cells can go into an e-mail.
    void messageBoxTextIsCopiedWithCtrlC() {
        QWidget parent;
        parent.show();
        // The box is parented to a shown widget so it has a window to be modal over.
        QtMessageBox boxes(&parent);
        QGuiApplication::clipboard()->setText("before");
        // Queued before MessageBox blocks, this runs once the box is the active modal widget:
        // Ctrl+C copies its text and Escape closes it so MessageBox returns.
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        boxes.MessageBox("Error saving to file plant.xml: '' is not a valid integer value.\n\n"
                         "This cell keeps the table from being saved:\nRow 2, Index: the "
                         "variable index is empty.",
                         "Error saving file.", MbOk);
        // QTRY polls because the clipboard may change only after the box has closed.
        QTRY_VERIFY2(
            QGuiApplication::clipboard()->text().contains("Error saving to file plant.xml") &&
                QGuiApplication::clipboard()->text().contains(
                    "Row 2, Index: the variable index is empty."),
            qPrintable(QGuiApplication::clipboard()->text()));
        // The copied text starts with the caption, then a blank line, then the message.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("Error saving file.\n\n"));
    }

    void aboutPanelIsAnEtchedGroove() {
        TAboutBox about;
        auto* panel = about.findChild<QFrame*>("Panel1");
        QVERIFY(panel);
        const QImage image = panel->grab().toImage();
        // qGray turns each pixel into one lightness so the dark and light lines can be compared.
        const auto lightness = [&image](int x, int y) { return qGray(image.pixel(x, y)); };
        const int w = image.width();
        const int h = image.height();
        const int midX = w / 2;
        const int midY = h / 2;
        // Each edge is sampled at its middle, away from the corners where the lines meet,
        // comparing the outermost pixel with the one just inside.
        QVERIFY(lightness(midX, 0) < lightness(midX, 1));         // top
        QVERIFY(lightness(0, midY) < lightness(1, midY));         // left
        QVERIFY(lightness(midX, h - 1) > lightness(midX, h - 2)); // bottom
        QVERIFY(lightness(w - 1, midY) > lightness(w - 2, midY)); // right
    }

    void aboutCommandShowsTheOneAboutBox() {
        TAboutBox about;
        // The About command shows the box held in the AboutBox global, so the test points it at a
        // local box and clears it afterwards.
        AboutBox = &about;
        // The accept queued beforehand ends the modal loop the trigger starts, so trigger returns
        // with the box hidden.
        QTimer::singleShot(50, &about, [&about] { about.accept(); });
        main_->Find("About1")->trigger();
        QVERIFY(!about.isVisible());
        AboutBox = nullptr;
    }

    // Last: closing the splash ends the program's event loop, and once that has been asked
    // for no later event loop of this process would run.
    void closingTheSplashNeverShowsTheMainWindow() {
        QSignalSpy closed(splash_.get(), &TSplashForm::splashClosed);
        splash_->close();
        // Closing by hand marks the splash finished and stops its timer; the 2700 ms wait past the
        // interval shows no tick arrives later.
        QVERIFY(splash_->Finished());
        QVERIFY(!splash_->SplashTimer->isActive());
        QTest::qWait(2700);
        QCOMPARE(closed.count(), 0);
        QVERIFY(!MainForm->isVisible());
    }
};

// QTEST_MAIN creates the application object and runs the private slots in declaration order, which
// keeps the splash-closing test last.
QTEST_MAIN(SplashAndAboutTest)
#include "SplashAndAboutTest.moc"
