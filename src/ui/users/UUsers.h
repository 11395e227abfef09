#pragma once

#include "core/db/CardWalk.h"
#include "core/users/Permissions.h"
#include "core/users/UserStore.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TDataMod;

// The permission window: walks the users with first/previous/next/last, edits a user's name,
// password and 56 flags, and saves or adds users. A stored password is never shown: the box stays
// empty, and saving an existing user with it empty keeps the password.
class TUsers_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TUsers_Form(TDataMod& dataModule, QWidget* parent = nullptr);

    // The object name of the check box of `flag`: "Ch1", then "CH2" … "CH56".
    static QString flagBoxName(int flag);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct FlagSection;

    QGroupBox* createUserGroup();
    QGroupBox* createPermissionGroup();
    QWidget* createPage(const QList<FlagSection>& sections);
    QGroupBox* createSection(const FlagSection& section);
    QCheckBox* flagBox(int flag) const;

    void reloadUsers();
    void clearBoxes();
    void loadUsers();
    void moveTo(qsizetype row);
    void stepTo(CardStep step) { moveTo(stepInList(step, m_row, m_users.size())); }
    void showUser(const StoredUser& user);
    StoredUser userOnScreen() const;
    void saveClick();
    void newClick();

    TDataMod& m_data;
    QLineEdit* m_userNameBox = nullptr;
    QLineEdit* m_passwordBox = nullptr;
    QLineEdit* m_guidBox = nullptr;
    std::array<QCheckBox*, Permissions::FlagCount + 1> m_flagBoxes{};
    QList<StoredUser> m_users;
    qsizetype m_row = -1;
};
