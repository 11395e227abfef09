/*
 * Runs the database setup dialog, which chooses between an embedded SQLite database and a shared
 * PostgreSQL server. The constructor builds the widgets, shows the given connection failure if
 * there is one, and fills the choices from the options file through OptionsIni. Every toggle of a
 * radio button calls updateEnabled, which enables only the boxes the current choice uses. OK
 * writes the choice back through OptionsIni and accepts; Exit rejects without writing.
 */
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

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual window
// buttons, and the dialog also stays above other windows.
TfrmDbSetup::TfrmDbSetup(const HomeFolder& home, const QString& failure, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      m_home(home)
{
    setWindowTitle(u"إعدادات البرنامج "_s);
    setLayoutDirection(Qt::RightToLeft);
    buildLayout();
    m_failureDetail->setPlainText(failure);
    // The failure area shows only when a failure text was passed.
    m_failureBox->setVisible(!failure.isEmpty());
    loadChoice();
    // The size is fixed at what the filled layout asks for, so the window cannot be resized.
    setFixedSize(sizeHint());
}

void TfrmDbSetup::buildLayout()
{
    auto* engineBox = new QGroupBox(u"قاعدة البيانات"_s);
    m_embeddedChoice = new QRadioButton(u"قاعدة بيانات مدمجة على هذا الجهاز"_s);
    m_serverChoice = new QRadioButton(u"مخدم PostgreSQL مشترك"_s);
    auto* engineLayout = new QVBoxLayout(engineBox);
    engineLayout->addWidget(m_embeddedChoice);
    engineLayout->addWidget(m_serverChoice);

    m_hostCombo = new QComboBox;
    m_hostCombo->setEditable(true);
    m_hostCombo->setLayoutDirection(Qt::LeftToRight);
    m_portBox = new QSpinBox;
    // The port box accepts only 1 to 65535, the range of TCP ports.
    m_portBox->setRange(1, 65535);
    m_portBox->setLayoutDirection(Qt::LeftToRight);
    m_systemLoginChoice = new QRadioButton(u"نمط التحقق ويندوز"_s);
    m_passwordLoginChoice = new QRadioButton(u"نمط التحقق SQL"_s);
    // The group keeps the two login choices exclusive of each other, separately from the engine
    // choices.
    auto* authGroup = new QButtonGroup(this);
    authGroup->addButton(m_systemLoginChoice);
    authGroup->addButton(m_passwordLoginChoice);
    m_userNameLabel = new QLabel(u"اسم المستخدم"_s);
    m_userNameBox = new QLineEdit;
    m_userNameBox->setLayoutDirection(Qt::LeftToRight);
    m_passwordLabel = new QLabel(u"كلمة المرور"_s);
    m_passwordBox = new QLineEdit;
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->setLayoutDirection(Qt::LeftToRight);
    m_passwordBox->setPlaceholderText(u"اتركها فارغة للإبقاء على كلمة المرور المحفوظة"_s);

    auto* serverBox = new QGroupBox(u"المخدم"_s);
    auto* form = new QFormLayout(serverBox);
    form->addRow(u"مخدم  SQL"_s, m_hostCombo);
    form->addRow(u"المنفذ"_s, m_portBox);
    form->addRow(m_systemLoginChoice);
    form->addRow(m_passwordLoginChoice);
    form->addRow(m_userNameLabel, m_userNameBox);
    form->addRow(m_passwordLabel, m_passwordBox);

    m_failureBox = new QWidget;
    auto* failureLayout = new QVBoxLayout(m_failureBox);
    failureLayout->setContentsMargins(0, 0, 0, 0);
    auto* failureTitle =
        new QLabel(u"تعذر الاتصال بقاعدة البيانات. راجع الإعدادات ثم اضغط موافق."_s);
    failureTitle->setStyleSheet(u"color: #b00020; font-weight: bold;"_s);
    m_failureDetail = new QPlainTextEdit;
    m_failureDetail->setReadOnly(true);
    m_failureDetail->setLayoutDirection(Qt::LeftToRight);
    m_failureDetail->setFixedHeight(72);
    failureLayout->addWidget(failureTitle);
    failureLayout->addWidget(m_failureDetail);

    auto* buttons = new QDialogButtonBox;
    QPushButton* btnOpenDb = buttons->addButton(u"موافق"_s, QDialogButtonBox::AcceptRole);
    QPushButton* btnCancel = buttons->addButton(u"خروج"_s, QDialogButtonBox::RejectRole);
    // OK is the default button, so Enter in any box saves.
    btnOpenDb->setDefault(true);
    btnOpenDb->setObjectName(u"btnOpenDb"_s);
    btnCancel->setObjectName(u"btnCancel"_s);
    connect(btnOpenDb, &QPushButton::clicked, this, &TfrmDbSetup::saveChoice);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_embeddedChoice->setObjectName(u"rbEmbedded"_s);
    m_serverChoice->setObjectName(u"rbServer"_s);
    m_systemLoginChoice->setObjectName(u"rbWindows"_s);
    m_passwordLoginChoice->setObjectName(u"rbSql"_s);
    m_hostCombo->setObjectName(u"edtServerName"_s);
    m_userNameBox->setObjectName(u"edtUserName"_s);
    m_passwordBox->setObjectName(u"edtPassWord"_s);
    // Switching between two radio buttons toggles both, so updateEnabled may run twice; it only
    // reads the current checks, so the result is the same.
    for (QRadioButton* choice :
         {m_embeddedChoice, m_serverChoice, m_systemLoginChoice, m_passwordLoginChoice})
        connect(choice, &QRadioButton::toggled, this, &TfrmDbSetup::updateEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_failureBox);
    layout->addWidget(engineBox);
    layout->addWidget(serverBox);
    layout->addWidget(buttons);
}

void TfrmDbSetup::loadChoice()
{
    const bool hasFile = QFileInfo::exists(m_home.optionsFile());
    const OptionsIni::SetupChoice choice = OptionsIni::readSetupChoice(m_home);
    // Any engine other than PostgreSQL selects the embedded choice.
    const bool server = choice.engine == Dialect::Engine::PostgreSQL;
    (server ? m_serverChoice : m_embeddedChoice)->setChecked(true);
    // With no options file, the host defaults to this machine's name.
    m_hostCombo->setEditText(hasFile ? choice.serverName : QSysInfo::machineHostName());
    m_portBox->setValue(choice.port);
    (hasFile && choice.osUserAuth ? m_systemLoginChoice : m_passwordLoginChoice)->setChecked(true);
    // An empty stored login shows postgres.
    m_userNameBox->setText(choice.login.isEmpty() ? u"postgres"_s : choice.login);
    // Sets the enabled state once from the final choices.
    updateEnabled();
}

void TfrmDbSetup::updateEnabled()
{
    const bool server = m_serverChoice->isChecked();
    // Example: a server with password login enables every server box, a server with system login
    // leaves user name and password disabled, and the embedded choice disables all eight.
    const bool login = server && m_passwordLoginChoice->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_hostCombo, m_portBox, m_systemLoginChoice,
                                                      m_passwordLoginChoice})
        w->setEnabled(server);
    for (QWidget* w : std::initializer_list<QWidget*>{m_userNameLabel, m_userNameBox,
                                                      m_passwordLabel, m_passwordBox})
        w->setEnabled(login);
}

void TfrmDbSetup::saveChoice()
{
    OptionsIni::SetupChoice choice;
    // Every field is written whatever engine is chosen, including the password as typed.
    choice.engine =
        m_serverChoice->isChecked() ? Dialect::Engine::PostgreSQL : Dialect::Engine::SQLite;
    choice.serverName = m_hostCombo->currentText();
    choice.port = m_portBox->value();
    choice.osUserAuth = m_systemLoginChoice->isChecked();
    choice.login = m_userNameBox->text();
    choice.password = m_passwordBox->text();
    try {
        OptionsIni::writeSetupChoice(m_home, choice);
    } catch (const std::exception& e) {
        ArMessages::error(u"تعذر حفظ الإعدادات: "_s + QString::fromLocal8Bit(e.what()));
        return;
    }
    accept();
}
