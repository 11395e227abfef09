#include "UPass.h"

#include "core/db/DbError.h"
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

    EName = new QLineEdit;
    EName->setObjectName(u"EName"_s);
    EPass = new QLineEdit;
    EPass->setObjectName(u"EPass"_s);
    EPass->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(u"اسم المستخدم"_s, EName);
    form->addRow(u"كلمة المرور"_s, EPass);

    auto* buttons = new QDialogButtonBox;
    QPushButton* enter = buttons->addButton(u"دخول"_s, QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(u"اغلاق"_s, QDialogButtonBox::RejectRole);
    enter->setObjectName(u"enter"_s);
    enter->setDefault(true);
    connect(enter, &QPushButton::clicked, this, &TPassWForm::enterClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in either box logs in, as the button does.
    connect(EName, &QLineEdit::returnPressed, this, &TPassWForm::enterClick);
    connect(EPass, &QLineEdit::returnPressed, this, &TPassWForm::enterClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    setFixedHeight(sizeHint().height());
}

void TPassWForm::enterClick()
{
    std::optional<QString> user;
    try {
        user = UserLogin::authenticate(m_data, EName->text(), EPass->text());
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر التحقق من المستخدم: "_s + e.message());
        return;
    }
    if (!user) {
        ArMessages::error(u"اسم المستخدم او كلمة المرور خاطئة"_s);
        return;
    }
    m_userGuid = *user;
    accept();
}

QString TPassWForm::userName() const
{
    return EName->text().trimmed();
}
