/*
 * Edits users and their permission flags. The top group holds the name box, the password box, a
 * hidden guid box and the navigation and action buttons. Tab pages of check boxes are built from
 * FlagSection lists, and each box is kept in m_flagBoxes under its flag number; index 0 stays
 * unused. Every program-started showing reloads the user list and clears the boxes. The navigation
 * buttons go through stepTo, moveTo and showUser. Save gathers userOnScreen, stores it with
 * UserStore::save, reloads the list and moves to the saved key.
 */
#include "UUsers.h"

#include "core/db/DbError.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/NavigationButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Five boxes fill each row; for example the eighth flag of a section, at index 7, goes to row 1,
// column 2.
constexpr int FlagColumns = 5;

// Both ends are included, so span(35, 40) gives six numbers; a from greater than to gives an empty
// list.
QList<int> span(int from, int to)
{
    QList<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers << n;
    return numbers;
}

} // namespace

// A framed block of check boxes on a page; untitled blocks only separate the groups.
struct TUsers_Form::FlagSection
{
    // An empty title gives a frameless-looking, untitled block.
    QString title;
    QList<int> flags;
};

TUsers_Form::TUsers_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setWindowTitle(u"صلاحيات المستخدمين"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createUserGroup());
    layout->addWidget(createPermissionGroup(), 1);
}

QString TUsers_Form::flagBoxName(int flag)
{
    return flag == 1 ? u"Ch1"_s : u"CH%1"_s.arg(flag);
}

QGroupBox* TUsers_Form::createUserGroup()
{
    m_userNameBox = new QLineEdit;
    m_userNameBox->setObjectName(u"EUserName"_s);
    m_passwordBox = new QLineEdit;
    m_passwordBox->setObjectName(u"EPassWord"_s);
    m_passwordBox->setEchoMode(QLineEdit::Password);
    // This box is not placed in any layout. It holds the shown user's guid and is empty for a new
    // user, which is how saveClick tells an insert from an update.
    m_guidBox = new QLineEdit(this);
    m_guidBox->setObjectName(u"EGuid"_s);
    m_guidBox->hide();
    // Enter in the name box moves to the password box, and Enter in the password box saves.
    connect(m_userNameBox, &QLineEdit::returnPressed, m_passwordBox,
            qOverload<>(&QWidget::setFocus));
    connect(m_passwordBox, &QLineEdit::returnPressed, this, &TUsers_Form::saveClick);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(
        NavigationButtons::forCard(this, NavigationButtons::Keys::Plain, &TUsers_Form::stepTo));

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(u"اسم المستخدم"_s));
    boxes->addWidget(m_userNameBox, 1);
    boxes->addSpacing(16);
    boxes->addWidget(new QLabel(u"كلمة المرور"_s));
    boxes->addWidget(m_passwordBox, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addLayout(navigation);
    buttons->addStretch();
    buttons->addWidget(
        keyboardButton(this, u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S, &TUsers_Form::saveClick));
    buttons->addWidget(
        keyboardButton(this, u"جديد"_s, u"New"_s, Qt::CTRL | Qt::Key_N, &TUsers_Form::newClick));
    buttons->addWidget(exitButton(this, u"Exit"_s));

    auto* group = new QGroupBox;
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    return group;
}

QGroupBox* TUsers_Form::createPermissionGroup()
{
    // Across both pages, each number from 1 to 56 appears exactly once. clearBoxes, showUser and
    // userOnScreen touch every box from 1 to Permissions::FlagCount, so a number left out would
    // leave a null pointer in m_flagBoxes.
    const QList<FlagSection> general{
        {{}, span(1, 16)},
        {u"تقارير"_s, span(17, 24) + QList<int>{26, 27, 29, 54, 55, 56}},
        {{}, QList<int>{25, 28} + span(30, 34) + QList<int>{41} + span(43, 53)},
    };
    const QList<FlagSection> repair{{{}, span(35, 40) + QList<int>{42}}};

    auto* pages = new QTabWidget;
    pages->setObjectName(u"PageControl1"_s);
    pages->addTab(createPage(general), u"صلاحيات عامة"_s);
    pages->addTab(createPage(repair), u"صلاحيات الصيانات"_s);

    auto* group = new QGroupBox(u"سماحيات المستخدم"_s);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(pages);
    return group;
}

QWidget* TUsers_Form::createPage(const QList<FlagSection>& sections)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (const FlagSection& section : sections)
        layout->addWidget(createSection(section));
    layout->addStretch();
    return page;
}

QGroupBox* TUsers_Form::createSection(const FlagSection& section)
{
    auto* group = new QGroupBox(section.title);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setVerticalSpacing(0);
    for (qsizetype i = 0; i < section.flags.size(); ++i) {
        const int flag = section.flags.at(i);
        auto* box = new QCheckBox(Permissions::flag(flag).caption);
        box->setObjectName(flagBoxName(flag));
        // at() throws std::out_of_range for a flag number above Permissions::FlagCount.
        m_flagBoxes.at(static_cast<size_t>(flag)) = box;
        grid->addWidget(box, int(i / FlagColumns), int(i % FlagColumns));
    }
    return group;
}

QCheckBox* TUsers_Form::flagBox(int flag) const
{
    return m_flagBoxes.at(static_cast<size_t>(flag));
}

void TUsers_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        reloadUsers();
}

void TUsers_Form::reloadUsers()
{
    clearBoxes();
    loadUsers();
    // No row is current after a reload, even though the list may hold users.
    m_row = -1;
}

void TUsers_Form::clearBoxes()
{
    m_userNameBox->clear();
    m_passwordBox->clear();
    // Removes the keep-the-password hint, which applies only to a user that is already stored.
    m_passwordBox->setPlaceholderText({});
    m_guidBox->clear();
    for (int flag = 1; flag <= Permissions::FlagCount; ++flag)
        flagBox(flag)->setChecked(false);
}

void TUsers_Form::loadUsers()
{
    try {
        m_users = UserStore::list(m_data);
    } catch (const DbError&) {
        m_users.clear();
        ArMessages::confirmation(u"لا يوجد جلسات لعرضها"_s);
    }
}

void TUsers_Form::moveTo(qsizetype row)
{
    if (m_users.isEmpty())
        return;
    // Keeps the row inside the list; with 5 users, row 7 becomes 4 and row -1 becomes 0.
    m_row = std::clamp<qsizetype>(row, 0, m_users.size() - 1);
    showUser(m_users.at(m_row));
}

void TUsers_Form::showUser(const StoredUser& user)
{
    clearBoxes();
    m_guidBox->setText(user.guid);
    m_userNameBox->setText(user.name);
    // The stored password is never loaded; the empty box with this hint means "unchanged".
    m_passwordBox->setPlaceholderText(u"اتركها فارغة لتبقى كلمة المرور كما هي"_s);
    for (int flag = 1; flag <= Permissions::FlagCount; ++flag)
        flagBox(flag)->setChecked(user.flags.allows(flag));
}

StoredUser TUsers_Form::userOnScreen() const
{
    // The guid comes from the hidden box, so an empty guid is saved as a new user; each flag is
    // then copied from its check box.
    StoredUser user{m_guidBox->text(), 0, m_userNameBox->text(), {}};
    for (int flag = 1; flag <= Permissions::FlagCount; ++flag)
        user.flags.set(flag, flagBox(flag)->isChecked());
    return user;
}

void TUsers_Form::saveClick()
{
    // A name of blanks passes the check and is stored empty.
    if (m_userNameBox->text().isEmpty()) {
        ArMessages::information(u"ادخل اسم الحساب"_s);
        return;
    }
    // A password is required only for a new user, and one made only of blanks counts as missing.
    if (m_guidBox->text().isEmpty() && m_passwordBox->text().trimmed().isEmpty()) {
        ArMessages::information(u"ادخل كلمة المرور"_s);
        return;
    }
    QString key;
    if (!ArMessages::runOrReport(u"تعذر حفظ المستخدم"_s, [&] {
            // The password goes to the store as typed, apart from the user record.
            key = UserStore::save(m_data, userOnScreen(), m_passwordBox->text());
        }))
        return;
    TDone_Msg_Fm::showDone(this);
    // After saving, the list is reloaded and the saved key is searched for. If the key is not
    // found, the distance equals the list size, and moveTo clamps it to the last user.
    loadUsers();
    const auto saved = std::find_if(m_users.cbegin(), m_users.cend(),
                                    [&key](const StoredUser& u) { return u.guid == key; });
    moveTo(saved - m_users.cbegin());
}

void TUsers_Form::newClick()
{
    // Clearing the guid box makes the next save a new user, while the list and m_row stay as they
    // were.
    clearBoxes();
    m_userNameBox->setFocus();
}
