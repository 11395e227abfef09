/*
 * Builds the layout shared by the small settings windows: right-to-left fields above a button row,
 * where "حفظ" calls the given save callback and "خروج" rejects the dialog.
 */
#include "SettingsDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace SettingsDialog {

void arrange(QDialog* dialog, QLayout* fields, const std::function<void()>& save)
{
    dialog->setLayoutDirection(Qt::RightToLeft);
    auto* buttons = new QDialogButtonBox;
    // With ActionRole the button box does not accept the dialog, so a save leaves the window open.
    QPushButton* saveButton = buttons->addButton(u"حفظ"_s, QDialogButtonBox::ActionRole);
    QPushButton* exitButton = buttons->addButton(u"خروج"_s, QDialogButtonBox::RejectRole);
    saveButton->setObjectName(u"Save"_s);
    exitButton->setObjectName(u"Exit"_s);
    QObject::connect(saveButton, &QPushButton::clicked, dialog, save);
    QObject::connect(exitButton, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

} // namespace SettingsDialog
