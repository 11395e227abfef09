/*
 * Collects the filters of a movement report (item, store, an optional user and a date period) and
 * prints the report built from them in a preview. The Setup given by a subclass sets the kind, the
 * names and the lookup modes, and decides whether a user box exists at all. When it does not,
 * m_userBox stays null, so every use of it is guarded. Each show made by the program clears the
 * filters through resetRequest(). printClick() takes one request(), reads the rows, builds the
 * report and previews it.
 */
#include "MovementReportForm.h"

#include "core/documents/InvoiceLookups.h"
#include "core/users/UserStore.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"
#include "ui/kit/RequestBoxes.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

MovementReportForm::MovementReportForm(TDataMod& dataModule, const Setup& setup, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_kind(setup.kind)
{
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    setLayoutDirection(Qt::RightToLeft);

    // The date boxes are made before the filter rows because the lookup boxes name m_fromDate as
    // their next focus.
    m_fromDate = dateBox(u"FromD"_s);
    m_toDate = dateBox(u"ToD"_s);
    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &MovementReportForm::printClick);

    auto* column = new QVBoxLayout(this);
    column->addLayout(createFilterRows(setup));
    column->addLayout(periodRow(m_fromDate, m_toDate));
    column->addLayout(exitRow(this, u"ExitButton"_s, {print}));
    if (m_userBox)
        showUserFilter(false);
}

QLayout* MovementReportForm::createFilterRows(const Setup& setup)
{
    m_itemBox = new LookupBox(u"MatName"_s, setup.itemPickMode, [this](const QString& text) {
        return InvoiceLookups::findLineItems(m_data, text);
    });
    m_storeBox = new LookupBox(u"DepotName"_s, setup.storePickMode, [this](const QString& text) {
        return InvoiceLookups::findStores(m_data, text);
    });
    // Focus runs item, store, then the start date.
    m_itemBox->setFocusAfter(m_storeBox);
    m_storeBox->setFocusAfter(m_fromDate);

    auto* rows = new QGridLayout;
    const std::pair<QString, LookupBox*> boxes[] = {
        {u"اسم المادة"_s, m_itemBox},
        {u"اسم الصيدلية"_s, m_storeBox},
    };
    int row = 0;
    for (const auto& [caption, box] : boxes) {
        box->setCaption(LookupBox::Caption::Name);
        box->edit()->setMinimumWidth(280);
        rows->addWidget(new QLabel(caption), row, 0);
        rows->addWidget(box, row, 1);
        ++row;
    }
    // The user row takes the grid row after the last fixed box.
    if (setup.userPickMode) {
        addUserFilter(*setup.userPickMode);
        rows->addWidget(m_userLabel, row, 0);
        rows->addWidget(m_userBox, row, 1);
    }
    return rows;
}

void MovementReportForm::addUserFilter(int pickMode)
{
    m_userBox = new LookupBox(u"UserName"_s, pickMode, [this](const QString& text) {
        QList<LookupRow> rows;
        // Each user found becomes a lookup row of name, key and number as text.
        for (const StoredUser& user : UserStore::findUsers(m_data, text))
            rows << LookupRow{user.name, user.guid, QString::number(user.num)};
        return rows;
    });
    m_userBox->setCaption(LookupBox::Caption::Name);
    m_userBox->edit()->setMinimumWidth(280);
    m_userBox->setFocusAfter(m_fromDate);
    m_userLabel = new QLabel(u"اسم المستخدم"_s);
    m_userLabel->setObjectName(u"UserLabel"_s);

    // An entry of no visible menu: only its shortcut reaches it.
    auto* toggle = new QAction(u"ملف"_s, this);
    toggle->setObjectName(u"ToggleUserFilter"_s);
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    // The shortcut flips the box: a hidden box is shown and focused, a shown one is hidden and
    // emptied.
    connect(toggle, &QAction::triggered, this, [this] { showUserFilter(m_userBox->isHidden()); });
    // Added to the dialog, so the shortcut works while this window is active, without any menu.
    addAction(toggle);
}

void MovementReportForm::showUserFilter(bool shown)
{
    // A hidden filter filters nothing.
    if (!shown)
        m_userBox->clear();
    m_userBox->setVisible(shown);
    m_userLabel->setVisible(shown);
    if (shown)
        m_userBox->setFocus();
}

MovementReports::Request MovementReportForm::request() const
{
    MovementReports::Request request;
    request.kind = m_kind;
    request.item = m_itemBox->guid();
    request.store = m_storeBox->guid();
    // A user key is only sent when the report has a user box.
    if (m_userBox)
        request.user = m_userBox->guid();
    request.period = {m_fromDate->date(), m_toDate->date()};
    return request;
}

QString MovementReportForm::itemCaption() const
{
    // This goes by the key, not the text: text typed without a pick still gives ".".
    return m_itemBox->guid().isEmpty() ? u"."_s : m_itemBox->text();
}

void MovementReportForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring a minimized window, keep the filters; only a show
    // called by the program resets them.
    if (!event->spontaneous())
        resetRequest();
}

void MovementReportForm::resetRequest()
{
    m_itemBox->clear();
    m_storeBox->clear();
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    if (m_userBox)
        showUserFilter(false);
    m_itemBox->setFocus();
}

void MovementReportForm::printClick()
{
    // One request is taken so that the read and the printed header see the same filters.
    const MovementReports::Request asked = request();
    ReportDefinition report;
    // If the read or the build fails, no preview opens.
    if (!ArMessages::readOrReport([&] {
            report = MovementReports::build(MovementReports::read(m_data, asked), asked,
                                            itemCaption(), QDateTime::currentDateTime());
        }))
        return;
    TReportPreview preview(report, this);
    preview.exec();
}
