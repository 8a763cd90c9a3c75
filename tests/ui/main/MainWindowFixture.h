#pragma once

#include "charts/view/ViewerSession.h"
#include "fakes/FakeQuestionBox.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/FakeUrlOpener.h"
#include "fakes/FakeWindowCommands.h"
#include "fakes/FakeWindowPrinter.h"
#include "ui/main/FrmMain.h"

#include <QPointer>
#include <QTemporaryDir>

class QLabel;
class QRadioButton;
class QToolButton;
class QtPdfViewer;
class UpperCaseLineEdit;

// A program directory in a temporary folder: airports.txt with two airports, LIRF (three runways)
// and LSZH (one runway), and a chart library for LIRF.
class ProgramDir {
public:
    ProgramDir();

    QString path() const { return m_dir.path(); }
    // The chart file of LIRF for a category, whether it exists or not.
    QString lirfChart(int category) const;

    // Writes a PDF with `pages` pages, each with a title and a few shapes.
    static void writePdf(const QString& path, const QString& title, int pages);

private:
    QTemporaryDir m_dir;
};

// The main window over fakes of every service, loaded (not shown) at construction.
class MainWindowFixture {
public:
    // returnFlag is the shared ReturnFlag the load reads; a null dataFolder is the program folder;
    // notice is the window's line about the windowing system.
    explicit MainWindowFixture(qint16 returnFlag = 0, const QString& dataFolder = QString(),
                               const QString& notice = QString());
    ~MainWindowFixture();

    FrmMain& window() const { return *m_window; }
    // Runs the activation the controller runs, and waits until the window is active.
    void showAndActivate();

    QWidget* widget(const QString& objectName) const;
    QToolButton* button(const QString& objectName) const;
    QLabel* slot(int n) const;
    QRadioButton* option(int i) const;
    UpperCaseLineEdit* txtIcao() const;
    QtPdfViewer* viewer() const;

    // Types the code into txtIcao and presses "&Elaborates".
    void lookUp(const QString& code);
    // Clicks Option1(i).
    void choose(int i);

    ProgramDir program;
    FakeWindowCommands commands;
    FakeQuestionBox questions;
    FakeSoundPlayer sounds;
    FakeWindowPrinter printer;
    FakeUrlOpener urls;
    ViewerSession viewerSession;

private:
    QPointer<FrmMain> m_window;
};
