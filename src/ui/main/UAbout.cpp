/*
 * Builds the about dialog: a product name label, a version label, an OK button and a small menu
 * bar through which the two service windows are reached. serviceAction creates each service entry
 * as a QAction owned by the dialog. The entry is enabled only when the caller both allows it and
 * supplies an opener, and it is connected to that opener when one is given.
 */
#include "UAbout.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TAboutBox::TAboutBox(const ServiceWindow& maintenance, const ServiceWindow& dataTransfer,
                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u"لمحة عن المنتج"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* menuBar = new QMenuBar(this);
    // The maintenance entry has no visible menu; its shortcut works from anywhere in the box.
    addAction(serviceAction(u"AboutMaintenance"_s, u"ملف"_s,
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M), maintenance));
    // The data transfer entry sits on the visible menu bar under its own caption; its shortcut
    // follows the same enabled state as the menu entry.
    menuBar->addAction(serviceAction(u"AboutDataTransfer"_s, u"ملف2"_s,
                                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), dataTransfer));

    auto* name = new QLabel(u"Vantorixa"_s);
    name->setStyleSheet(u"font-size: 22pt; font-weight: bold; color: #006a6a;"_s);
    name->setAlignment(Qt::AlignCenter);
    auto* edition =
        new QLabel(u"نسخة صيدلية — الإصدار %1"_s.arg(QApplication::applicationVersion()));
    edition->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(u"موافق"_s, QDialogButtonBox::AcceptRole);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // setMenuBar places the bar above everything in the layout, not as one of its items.
    layout->setMenuBar(menuBar);
    layout->addWidget(name);
    layout->addWidget(edition);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

QAction* TAboutBox::serviceAction(const QString& name, const QString& caption,
                                  const QKeySequence& shortcut, const ServiceWindow& window)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // Both conditions must hold, so a user who is allowed but has no opener still gets a disabled
    // entry.
    action->setEnabled(window.allowed && window.open);
    if (window.open)
        connect(action, &QAction::triggered, this, window.open);
    return action;
}
