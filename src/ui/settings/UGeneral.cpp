/*
 * Shows the two price options as check boxes, read once from ShopSettings when the window is
 * built. save() writes both together. Only if the write succeeds does it copy them into the shared
 * ProgramGlobals as 1 or 0, so the running program uses them without a restart. A failed write
 * leaves the globals unchanged.
 */
#include "UGeneral.h"

#include "SettingsDialog.h"
#include "core/setup/ProgramGlobals.h"
#include "core/setup/ShopSettings.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"

#include <QCheckBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TGeneral_Form::TGeneral_Form(TDataMod& dataModule, ProgramGlobals& globals, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_globals(globals),
      m_autoPublicPricesCheck(new QCheckBox(u"احتساب اسعار العموم اوتوماتيكيا"_s)),
      m_purchasePriceFollowsLastCheck(new QCheckBox(u"تعديل سعر الشراء وفق اخر سعر شراء"_s))
{
    setWindowTitle(u"اعدادات عامة"_s);
    m_autoPublicPricesCheck->setObjectName(u"CH1"_s);
    m_purchasePriceFollowsLastCheck->setObjectName(u"CH2"_s);
    auto* fields = new QVBoxLayout;
    fields->addWidget(m_autoPublicPricesCheck);
    fields->addWidget(m_purchasePriceFollowsLastCheck);
    SettingsDialog::arrange(this, fields, [this] { save(); });
    const ShopSettings::PriceOptions options = ShopSettings::readPriceOptions(m_data);
    m_autoPublicPricesCheck->setChecked(options.autoPublicPrices);
    m_purchasePriceFollowsLastCheck->setChecked(options.purchasePriceFollowsLast);
}

void TGeneral_Form::save()
{
    // The options are read from the boxes once, so the stored values and the globals set below
    // always match.
    const ShopSettings::PriceOptions options{m_autoPublicPricesCheck->isChecked(),
                                             m_purchasePriceFollowsLastCheck->isChecked()};
    if (!ArMessages::runOrReport(u"تعذر حفظ الاعدادات"_s,
                                 [&] { ShopSettings::savePriceOptions(m_data, options); }))
        return;
    m_globals.autoPublicPrices = options.autoPublicPrices ? 1 : 0;
    m_globals.purchasePriceFollowsLast = options.purchasePriceFollowsLast ? 1 : 0;
    TDone_Msg_Fm::showDone(this);
}
