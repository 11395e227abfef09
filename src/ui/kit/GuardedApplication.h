#pragma once

#include <QApplication>

// The program's application object. A failure no window caught (a dropped connection while a
// window reads, a fault of the program) is shown in a message box, and the program goes on
// with its windows as they were, rather than ending.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void showUnexpected(const QString& text);

    bool m_showing = false;
};
