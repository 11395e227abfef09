/*
 * Edits the shop name, the address and two footer lines, which are kept as the print header. The
 * constructor lays out the boxes and fills them through load(). save() writes the trimmed texts;
 * only if that succeeds does it show the done message and reload, so the boxes then hold what was
 * stored.
 */
#include "UAddress.h"

#include "SettingsDialog.h"
#include "core/setup/ShopSettings.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TAddress_Form::TAddress_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_shopNameBox(new QLineEdit),
      m_addressBox(new QLineEdit), m_footerLine1Box(new QLineEdit), m_footerLine2Box(new QLineEdit)
{
    setWindowTitle(u"العناوين"_s);
    // The footer lines are stored in 200 characters.
    for (QLineEdit* footer : {m_footerLine1Box, m_footerLine2Box})
        footer->setMaxLength(200);
    auto* form = new QFormLayout;
    form->addRow(u"اسم المستودع"_s, m_shopNameBox);
    form->addRow(u"العنوان"_s, m_addressBox);
    form->addRow(u"تذييل الصفحة"_s, m_footerLine1Box);
    form->addRow(QString(), m_footerLine2Box);
    SettingsDialog::arrange(this, form, [this] { save(); });
    setMinimumWidth(520);
    load();
}

void TAddress_Form::load()
{
    // The boxes map to the header fields in order: shop name to `address`, address to `address2`,
    // and the footers to `botm` and `botm1`. save() passes the texts back in this same order.
    const ShopSettings::PrintHeader header = ShopSettings::readPrintHeader(m_data);
    m_shopNameBox->setText(header.address);
    m_addressBox->setText(header.address2);
    m_footerLine1Box->setText(header.botm);
    m_footerLine2Box->setText(header.botm1);
}

void TAddress_Form::save()
{
    // On failure the typed texts stay in the boxes.
    if (!ArMessages::runOrReport(u"تعذر حفظ العناوين"_s, [this] {
            ShopSettings::savePrintHeader(
                m_data, {m_shopNameBox->text().trimmed(), m_addressBox->text().trimmed(),
                         m_footerLine1Box->text().trimmed(), m_footerLine2Box->text().trimmed()});
        }))
        return;
    TDone_Msg_Fm::showDone(this);
    load();
}
