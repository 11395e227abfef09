#pragma once

#include "HomeFolder.h"
#include "ProgramGlobals.h"

#include <QMainWindow>

class QAction;
class QDialog;
class QLabel;
class TDataMod;

// The main window. Showing it the first time runs the start-up: connect (asking for the database
// settings until a connection succeeds or the user leaves), provision, load the globals, log in.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    TMainForm(const HomeFolder& home, TDataMod& dataModule, QWidget* parent = nullptr);

    const ProgramGlobals& globals() const { return m_globals; }

    // Shows a window modally with the main window dimmed, as every window is opened.
    int openDimmed(QDialog& window);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void runStartup();
    bool connectUntilDone();
    bool provisionUntilDone();
    void N41Click();
    void updateStatus();

    HomeFolder m_home;
    TDataMod& m_data;
    ProgramGlobals m_globals;
    bool m_started = false;
    QAction* N41 = nullptr;
    QLabel* m_status = nullptr;
    QString m_userName;
};
