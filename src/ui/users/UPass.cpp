/*
 * A login dialog that checks the typed name and password with UserLogin::authenticate. A failed
 * check or a wrong pair shows a message and leaves the dialog open; a match stores the user's guid
 * and accepts the dialog.
 */
#include "UPass.h"

#include "core/users/UserLogin.h"
#include "ui/kit/ArDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TPassWForm::TPassWForm(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_data(dataModule)
{
    setWindowTitle(u"حساب المستخدم"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_userNameBox = new QLineEdit;
    m_userNameBox->setObjectName(u"EName"_s);
    m_passwordBox = new QLineEdit;
    m_passwordBox->setObjectName(u"EPass"_s);
    m_passwordBox->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(u"اسم المستخدم"_s, m_userNameBox);
    form->addRow(u"كلمة المرور"_s, m_passwordBox);

    auto* buttons = new QDialogButtonBox;
    QPushButton* enter = buttons->addButton(u"دخول"_s, QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(u"اغلاق"_s, QDialogButtonBox::RejectRole);
    enter->setObjectName(u"enter"_s);
    // As the default button, Enter anywhere in the dialog triggers it.
    enter->setDefault(true);
    connect(enter, &QPushButton::clicked, this, &TPassWForm::enterClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in either box logs in, as the button does.
    connect(m_userNameBox, &QLineEdit::returnPressed, this, &TPassWForm::enterClick);
    connect(m_passwordBox, &QLineEdit::returnPressed, this, &TPassWForm::enterClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    setFixedHeight(sizeHint().height());
}

void TPassWForm::enterClick()
{
    std::optional<QString> user;
    // When the check itself fails, the message is shown and the dialog stays open with what was
    // typed.
    if (!ArMessages::runOrReport(u"تعذر التحقق من المستخدم"_s, [&] {
            user = UserLogin::authenticate(m_data, m_userNameBox->text(), m_passwordBox->text());
        }))
        return;
    // An empty result means the check ran but the name and password did not match a user.
    if (!user) {
        ArMessages::error(u"اسم المستخدم او كلمة المرور خاطئة"_s);
        return;
    }
    // userGuid() is empty until this point, so callers should read it only after the dialog is
    // accepted.
    m_userGuid = *user;
    accept();
}

QString TPassWForm::userName() const
{
    // The name is trimmed here; authenticate received the text exactly as typed.
    return m_userNameBox->text().trimmed();
}
