#include "UConnectAccounts.h"

#include "PartyLookupBox.h"
#include "core/db/DbError.h"
#include "core/parties/PartyStore.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SupplierPickMode = 65;
constexpr int CustomerPickMode = 66;

} // namespace

TConnect_Acounts_Form::TConnect_Acounts_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"Connect_Acounts_Form"_s);
    setWindowTitle(u"ربط حساب"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_supplierNameBox = createBox(u"PName"_s, &m_supplierGuid);
    m_customerNameBox = createBox(u"PName2"_s, &m_customerGuid);
    m_link = new QPushButton(u"ربط حساب"_s);
    m_link->setObjectName(u"LinkButton"_s);
    connect(m_link, &QPushButton::clicked, this, &TConnect_Acounts_Form::linkClick);
    m_supplierBox = {m_supplierNameBox, &m_supplierGuid, PartyKind::Supplier, SupplierPickMode,
                     m_customerNameBox};
    m_customerBox = {m_customerNameBox, &m_customerGuid, PartyKind::Customer, CustomerPickMode,
                     m_link};

    auto* grid = new QGridLayout(this);
    const auto addRow = [this, grid](int row, const QString& caption, const PartyBox& box,
                                     const QString& buttonName) {
        auto* button = new QPushButton(u"..."_s);
        button->setObjectName(buttonName);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, box] { lookUp(box); });
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(box.edit, row, 1);
        grid->addWidget(button, row, 2);
    };
    addRow(0, u"اسم العميل"_s, m_supplierBox, u"SupplierButton"_s);
    addRow(1, u"اسم الزبون"_s, m_customerBox, u"CustomerButton"_s);
    grid->addWidget(m_link, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);
}

QLineEdit* TConnect_Acounts_Form::createBox(const QString& name, QString* guid)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->installEventFilter(this);
    // Any change to the text drops the party chosen before.
    connect(box, &QLineEdit::textEdited, this, [guid] { guid->clear(); });
    return box;
}

bool TConnect_Acounts_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUp(watched == m_supplierNameBox ? m_supplierBox : m_customerBox);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TConnect_Acounts_Form::lookUp(const PartyBox& box)
{
    QList<LookupRow> rows;
    if (!ArMessages::readOrReport(
            [&] { rows = PartyStore::lookup(m_data, box.kind, box.edit->text()); }))
        return;
    const LookupChoice choice = chooseLookupRow(this, rows, box.pickMode);
    if (choice.outcome == LookupChoice::Outcome::Cancelled)
        return;
    const bool picked = choice.outcome == LookupChoice::Outcome::Picked;
    box.edit->setText(!choice.chosen() ? QString()
                      : picked         ? choice.row.number + u'_' + choice.row.name
                                       : choice.row.shownAs());
    *box.guid = choice.row.guid;
    if (choice.chosen())
        box.after->setFocus();
}

void TConnect_Acounts_Form::linkClick()
{
    try {
        PartyStore::linkAccounts(m_data, m_supplierGuid, m_customerGuid);
    } catch (const PartyRefused& refusal) {
        ArMessages::information(refusal.message());
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ البيانات: "_s + e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    for (QLineEdit* box : {m_supplierNameBox, m_customerNameBox})
        box->clear();
    m_supplierGuid.clear();
    m_customerGuid.clear();
    m_supplierNameBox->setFocus();
}
