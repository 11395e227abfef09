#pragma once

#include <QDialog>

class QLineEdit;
class TDataMod;

// The login window: a name and a password checked against the users; on success the window is
// accepted and userGuid() holds the logged-in user.
class TPassWForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPassWForm(TDataMod& dataModule, QWidget* parent = nullptr);

    QString userGuid() const { return m_userGuid; }
    QString userName() const;

private:
    void enterClick();

    TDataMod& m_data;
    QLineEdit* m_userNameBox;
    QLineEdit* m_passwordBox;
    QString m_userGuid;
};
