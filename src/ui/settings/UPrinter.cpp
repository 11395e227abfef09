/*
 * Chooses the paper layout of purchase invoices and of sale invoices, and opens the system print
 * dialog on the printer the program shares. Each combo's index is a PaperLayout value: the
 * constructor selects the stored values and save() casts the current indexes back. So the order of
 * paperLayoutChoices() must match the enum. The reports combo only shows its sizes and is neither
 * read nor saved.
 */
#include "UPrinter.h"

#include "SettingsDialog.h"
#include "core/setup/ShopSettings.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/SharedPrinter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <exception>

using namespace Qt::Literals::StringLiterals;

TPrinter_Form::TPrinter_Form(const HomeFolder& home, QWidget* parent)
    : QDialog(parent), m_home(home), m_purchase(new QComboBox), m_sale(new QComboBox)
{
    setWindowTitle(u"اعدادات الطباعة"_s);
    m_purchase->setObjectName(u"PurchasePaper"_s);
    m_sale->setObjectName(u"SalePaper"_s);
    for (QComboBox* list : {m_purchase, m_sale})
        list->addItems(ShopSettings::paperLayoutChoices());
    auto* reports = new QComboBox;
    reports->addItems({u"A4 (297*210)"_s, u"Env9 (210*100) روول"_s});
    reports->setEnabled(false);
    auto* printer = new QPushButton(u"اعدادات الطابعة"_s);
    connect(printer, &QPushButton::clicked, this, &TPrinter_Form::choosePrinter);

    auto* form = new QFormLayout;
    form->addRow(u"حجم الورق فواتير شراء"_s, m_purchase);
    form->addRow(u"حجم الورق فواتير مبيع"_s, m_sale);
    form->addRow(u"حجم الورق (التقارير)"_s, reports);
    form->addRow(QString(), printer);
    SettingsDialog::arrange(this, form, [this] { save(); });

    const ShopSettings::PrintLayout layout = ShopSettings::readPrintLayout(m_home);
    m_purchase->setCurrentIndex(static_cast<int>(layout.purchase));
    m_sale->setCurrentIndex(static_cast<int>(layout.sale));
}

void TPrinter_Form::choosePrinter()
{
    // Whatever the dialog applies goes to the shared printer itself, and its result is not
    // checked.
    QPrintDialog dialog(&SharedPrinter::printer(), this);
    dialog.exec();
}

void TPrinter_Form::save()
{
    try {
        // Any std::exception from the write ends the save with an error and no done message.
        ShopSettings::writePrintLayout(
            m_home, {static_cast<ShopSettings::PaperLayout>(m_purchase->currentIndex()),
                     static_cast<ShopSettings::PaperLayout>(m_sale->currentIndex())});
    } catch (const std::exception&) {
        ArMessages::error(u"تعذر حفظ ملف اعدادات الطباعة Printer.txt"_s);
        return;
    }
    TDone_Msg_Fm::showDone(this);
}
