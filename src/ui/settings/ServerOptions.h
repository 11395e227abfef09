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
    void btnOpenDbClick();

    HomeFolder m_home;
    QRadioButton* rbEmbedded;
    QRadioButton* rbServer;
    QComboBox* edtServerName;
    QSpinBox* edtPort;
    QRadioButton* rbWindows;
    QRadioButton* rbSql;
    QLabel* lblUserName;
    QLineEdit* edtUserName;
    QLabel* lblPassWord;
    QLineEdit* edtPassWord;
    QWidget* failureBox;
    QPlainTextEdit* failureDetail;
};
