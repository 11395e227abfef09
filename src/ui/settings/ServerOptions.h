#pragma once

#include "core/setup/HomeFolder.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

// The database set-up window, shown when the database cannot be reached. The user picks the
// embedded database or a PostgreSQL server, and how to log in to that server; "موافق" writes
// Options.ini and the caller tries again, "خروج" ends the program.
class TfrmDbSetup : public QDialog
{
    Q_OBJECT

public:
    // `failure`: the engine's own text of the connection attempt that failed, shown as detail.
    explicit TfrmDbSetup(const HomeFolder& home, const QString& failure = {},
                         QWidget* parent = nullptr);

private:
    void buildLayout();
    void loadChoice();
    void updateEnabled();
    void saveChoice();

    HomeFolder m_home;
    QRadioButton* m_embeddedChoice;
    QRadioButton* m_serverChoice;
    QComboBox* m_hostCombo;
    QSpinBox* m_portBox;
    QRadioButton* m_systemLoginChoice;
    QRadioButton* m_passwordLoginChoice;
    QLabel* m_userNameLabel;
    QLineEdit* m_userNameBox;
    QLabel* m_passwordLabel;
    QLineEdit* m_passwordBox;
    QWidget* m_failureBox;
    QPlainTextEdit* m_failureDetail;
};
