#include "ServerOptions.h"

#include "core/setup/OptionsIni.h"
#include "ui/kit/ArDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSysInfo>
#include <QVBoxLayout>
#include <exception>

using namespace Qt::Literals::StringLiterals;

TfrmDbSetup::TfrmDbSetup(const HomeFolder& home, const QString& failure, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      m_home(home)
{
    setWindowTitle(u"إعدادات البرنامج "_s);
    setLayoutDirection(Qt::RightToLeft);
    buildLayout();
    failureDetail->setPlainText(failure);
    failureBox->setVisible(!failure.isEmpty());
    loadChoice();
    setFixedSize(sizeHint());
}

void TfrmDbSetup::buildLayout()
{
    auto* engineBox = new QGroupBox(u"قاعدة البيانات"_s);
    rbEmbedded = new QRadioButton(u"قاعدة بيانات مدمجة على هذا الجهاز"_s);
    rbServer = new QRadioButton(u"مخدم PostgreSQL مشترك"_s);
    auto* engineLayout = new QVBoxLayout(engineBox);
    engineLayout->addWidget(rbEmbedded);
    engineLayout->addWidget(rbServer);

    edtServerName = new QComboBox;
    edtServerName->setEditable(true);
    edtServerName->setLayoutDirection(Qt::LeftToRight);
    edtPort = new QSpinBox;
    edtPort->setRange(1, 65535);
    edtPort->setLayoutDirection(Qt::LeftToRight);
    rbWindows = new QRadioButton(u"نمط التحقق ويندوز"_s);
    rbSql = new QRadioButton(u"نمط التحقق SQL"_s);
    auto* authGroup = new QButtonGroup(this);
    authGroup->addButton(rbWindows);
    authGroup->addButton(rbSql);
    lblUserName = new QLabel(u"اسم المستخدم"_s);
    edtUserName = new QLineEdit;
    edtUserName->setLayoutDirection(Qt::LeftToRight);
    lblPassWord = new QLabel(u"كلمة المرور"_s);
    edtPassWord = new QLineEdit;
    edtPassWord->setEchoMode(QLineEdit::Password);
    edtPassWord->setLayoutDirection(Qt::LeftToRight);
    edtPassWord->setPlaceholderText(u"اتركها فارغة للإبقاء على كلمة المرور المحفوظة"_s);

    auto* serverBox = new QGroupBox(u"المخدم"_s);
    auto* form = new QFormLayout(serverBox);
    form->addRow(u"مخدم  SQL"_s, edtServerName);
    form->addRow(u"المنفذ"_s, edtPort);
    form->addRow(rbWindows);
    form->addRow(rbSql);
    form->addRow(lblUserName, edtUserName);
    form->addRow(lblPassWord, edtPassWord);

    failureBox = new QWidget;
    auto* failureLayout = new QVBoxLayout(failureBox);
    failureLayout->setContentsMargins(0, 0, 0, 0);
    auto* failureTitle =
        new QLabel(u"تعذر الاتصال بقاعدة البيانات. راجع الإعدادات ثم اضغط موافق."_s);
    failureTitle->setStyleSheet(u"color: #b00020; font-weight: bold;"_s);
    failureDetail = new QPlainTextEdit;
    failureDetail->setReadOnly(true);
    failureDetail->setLayoutDirection(Qt::LeftToRight);
    failureDetail->setFixedHeight(72);
    failureLayout->addWidget(failureTitle);
    failureLayout->addWidget(failureDetail);

    auto* buttons = new QDialogButtonBox;
    QPushButton* btnOpenDb = buttons->addButton(u"موافق"_s, QDialogButtonBox::AcceptRole);
    QPushButton* btnCancel = buttons->addButton(u"خروج"_s, QDialogButtonBox::RejectRole);
    btnOpenDb->setDefault(true);
    btnOpenDb->setObjectName(u"btnOpenDb"_s);
    btnCancel->setObjectName(u"btnCancel"_s);
    connect(btnOpenDb, &QPushButton::clicked, this, &TfrmDbSetup::btnOpenDbClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    rbEmbedded->setObjectName(u"rbEmbedded"_s);
    rbServer->setObjectName(u"rbServer"_s);
    rbWindows->setObjectName(u"rbWindows"_s);
    rbSql->setObjectName(u"rbSql"_s);
    edtServerName->setObjectName(u"edtServerName"_s);
    edtUserName->setObjectName(u"edtUserName"_s);
    edtPassWord->setObjectName(u"edtPassWord"_s);
    for (QRadioButton* choice : {rbEmbedded, rbServer, rbWindows, rbSql})
        connect(choice, &QRadioButton::toggled, this, &TfrmDbSetup::updateEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(failureBox);
    layout->addWidget(engineBox);
    layout->addWidget(serverBox);
    layout->addWidget(buttons);
}

void TfrmDbSetup::loadChoice()
{
    const bool hasFile = QFileInfo::exists(m_home.optionsFile());
    const OptionsIni::SetupChoice choice = OptionsIni::readSetupChoice(m_home);
    const bool server = choice.engine == Dialect::Engine::PostgreSQL;
    (server ? rbServer : rbEmbedded)->setChecked(true);
    edtServerName->setEditText(hasFile ? choice.serverName : QSysInfo::machineHostName());
    edtPort->setValue(choice.port);
    (hasFile && choice.osUserAuth ? rbWindows : rbSql)->setChecked(true);
    edtUserName->setText(choice.login.isEmpty() ? u"postgres"_s : choice.login);
    updateEnabled();
}

void TfrmDbSetup::updateEnabled()
{
    const bool server = rbServer->isChecked();
    const bool login = server && rbSql->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtServerName, edtPort, rbWindows, rbSql})
        w->setEnabled(server);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblUserName, edtUserName, lblPassWord, edtPassWord})
        w->setEnabled(login);
}

void TfrmDbSetup::btnOpenDbClick()
{
    OptionsIni::SetupChoice choice;
    choice.engine = rbServer->isChecked() ? Dialect::Engine::PostgreSQL : Dialect::Engine::SQLite;
    choice.serverName = edtServerName->currentText();
    choice.port = edtPort->value();
    choice.osUserAuth = rbWindows->isChecked();
    choice.login = edtUserName->text();
    choice.password = edtPassWord->text();
    try {
        OptionsIni::writeSetupChoice(m_home, choice);
    } catch (const std::exception& e) {
        ArMessages::error(u"تعذر حفظ الإعدادات: "_s + QString::fromLocal8Bit(e.what()));
        return;
    }
    accept();
}
