/*
 * Links a supplier account to a customer account. One lambda builds both lookup boxes, and each
 * box searches only its own party kind. Focus passes from the supplier to the customer to the link
 * button. Link passes both keys to PartyStore::linkAccounts. A PartyRefused is shown as
 * information and a DbError as an error with its message. A successful link shows the done
 * message, empties both boxes and returns the focus to the supplier.
 */
#include "UConnectAccounts.h"

#include "core/db/DbError.h"
#include "core/parties/PartyStore.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/LookupBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The supplier value is the same as in the supplier-customer report dialog.
constexpr int SupplierPickMode = 65;
constexpr int CustomerPickMode = 66;

} // namespace

TConnect_Acounts_Form::TConnect_Acounts_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"Connect_Acounts_Form"_s);
    setWindowTitle(u"ربط حساب"_s);
    setLayoutDirection(Qt::RightToLeft);

    // The kind is captured by value in the search lambda, so each box keeps searching its own kind
    // after this lambda returns.
    const auto partyBox = [this](const QString& name, PartyKind kind, int pickMode,
                                 const QString& buttonName) {
        auto* box = new LookupBox(name, pickMode, [this, kind](const QString& text) {
            return PartyStore::lookup(m_data, kind, text);
        });
        box->setCaption(LookupBox::Caption::NumberNameOrJoined);
        box->button()->setObjectName(buttonName);
        return box;
    };
    m_supplierBox =
        partyBox(u"PName"_s, PartyKind::Supplier, SupplierPickMode, u"SupplierButton"_s);
    m_customerBox =
        partyBox(u"PName2"_s, PartyKind::Customer, CustomerPickMode, u"CustomerButton"_s);
    m_link = new QPushButton(u"ربط حساب"_s);
    m_link->setObjectName(u"LinkButton"_s);
    connect(m_link, &QPushButton::clicked, this, &TConnect_Acounts_Form::linkClick);
    // Choosing a supplier moves the focus to the customer, and choosing a customer moves it to the
    // link button.
    m_supplierBox->setFocusAfter(m_customerBox);
    m_customerBox->setFocusAfter(m_link);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"اسم العميل"_s), 0, 0);
    grid->addWidget(m_supplierBox, 0, 1);
    grid->addWidget(new QLabel(u"اسم الزبون"_s), 1, 0);
    grid->addWidget(m_customerBox, 1, 1);
    grid->addWidget(m_link, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);
}

QString TConnect_Acounts_Form::supplierGuid() const
{
    return m_supplierBox->guid();
}

QString TConnect_Acounts_Form::customerGuid() const
{
    return m_customerBox->guid();
}

void TConnect_Acounts_Form::linkClick()
{
    try {
        // Either key may be empty when a box has no choice; linkAccounts receives it as is.
        PartyStore::linkAccounts(m_data, m_supplierBox->guid(), m_customerBox->guid());
    } catch (const PartyRefused& refusal) {
        ArMessages::information(refusal.message());
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ البيانات: "_s + e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    // The boxes are emptied only after a successful link; after a refusal or an error they keep
    // their choices so the user can correct them.
    m_supplierBox->clear();
    m_customerBox->clear();
    m_supplierBox->setFocus();
}
